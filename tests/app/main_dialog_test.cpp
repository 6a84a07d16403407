/*
 * Starts the real main window over a temporary program folder and checks its start, its layout,
 * its ways out and its option controls. ProgramFolder lays out the ini files and the card, and
 * WindowUnderTest ties them to the state and the dialog. Most tests start that window, act on
 * controls found by object name, and read back the widgets or log.txt. Commands go through the
 * dialog's command runner, so results that depend on one are waited for. The pixel tests need no
 * window, only the control templates and DialogUnits.
 */
#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "app/main_dialog.h"
#include "app/message_box.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "platform/platform.h"
#include "quillfern_version.h"
#include "temp_dir.h"
#include "window/command_runner.h"
#include "window/main_dialog_template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <future>
#include <memory>

namespace {

// The log and the options hold CP932 bytes, so expected texts written in UTF-8 are converted
// before they are compared.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

QString Utf8(std::string_view text)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A program folder with an ini folder of the given model files, and a card folder.
struct ProgramFolder {
    TempDir dir;
    // Built from dir's path, so it must be declared after dir.
    std::filesystem::path card = dir.path() / "card";

    explicit ProgramFolder(const std::vector<std::string>& models)
    {
        std::filesystem::create_directories(dir.path() / "ini");
        std::filesystem::create_directories(card);
        // One ini file per model, whose file name without the extension is what the model list
        // shows. With no models the ini folder exists but stays empty.
        for (const std::string& model : models) {
            dir.WriteFile(std::filesystem::path("ini") / (model + ".ini"),
                          Cp932("[画像]\r\nFOLDER=\\PIC\r\nMGR_FILE=MGR%02d.DAT\r\n"));
        }
    }
    std::vector<std::string> logTexts() const { return ReadLogTexts(dir.path() / "log.txt"); }
};

// The real main window over such a program folder, its card given with --card.
struct WindowUnderTest {
    ProgramFolder folder;
    AppState state;
    // Takes the state by its constructor, so it is declared after it and destroyed before it.
    CMainDlg dialog;

    explicit WindowUnderTest(const std::vector<std::string>& models, bool withCard = true)
        : folder(models)
        , dialog(state)
    {
        // The card is put in after the dialog is constructed but before OnInitDialog runs, which
        // is when the start looks for it.
        if (withCard) {
            state.cardFolders = {folder.card};
        }
    }
    // True once the window has started and its first list is filled.
    bool start()
    {
        // When OnInitDialog refuses to start, the result is false at once and nothing is waited
        // for. Otherwise the first list is ready when the runner is no longer busy.
        return dialog.OnInitDialog(folder.dir.path())
               && QTest::qWaitFor([this] { return !dialog.commandRunner().IsBusy(); });
    }
    bool startShown()
    {
        if (!start()) {
            return false;
        }
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }
};

} // namespace

class MainDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheModelsAndTheCard();
    void templateControlsLandOnTheirPixels_data();
    void templateControlsLandOnTheirPixels();
    void wideCaptionsWidenTheUnits();
    void everyControlShowsWholeAndApart();
    void everyExitGestureSavesAndExits_data();
    void everyExitGestureSavesAndExits();
    void closeBoxAndEscapeWaitWhileACommandRuns();
    void optionControlsFollowTheRewriteCheckBox();
    void versionBoxOpensFromTheWindowMenu();
    void emptyIniFolderEndsTheProgram();
    void noCardEndsTheProgram();
};

void MainDialogTest::startsWithTheModelsAndTheCard()
{
    WindowUnderTest window({"QF-A", "QF-B"});
    QVERIFY(window.start());
    auto& [folder, state, dialog] = window;

    auto* models = dialog.findChild<QComboBox*>("modelList");
    QCOMPARE(models->count(), 2);
    QCOMPARE(models->itemText(0), QString("QF-A"));
    QCOMPARE(models->itemText(1), QString("QF-B"));
    QCOMPARE(models->currentIndex(), 0);
    QVERIFY(state.modelDef != nullptr);

    auto* drives = dialog.findChild<QComboBox*>("driveList");
    // findText gives -1 for a text that is not in the list.
    QVERIFY(drives->findText(QString::fromStdString(folder.card.string())) >= 0);
    QVERIFY(dialog.findChild<QLabel*>("freeSpaceText")->text().endsWith(Utf8("MB空き")));

    const std::vector<std::string> texts = folder.logTexts();
    // Checked first, so that the fixed positions read below exist.
    QVERIFY(texts.size() >= 3);
    QCOMPARE(texts[0], Text(SystemText::AppStart));
    // Appending an empty path adds the trailing separator that the logged folder ends with.
    QCOMPARE(texts[1], Text(SystemText::CurrentFolder) + (folder.dir.path() / "").string());
    // Searched for in the whole log, as only the first two lines have a fixed place.
    QVERIFY(std::find(texts.begin(), texts.end(), Cp932("ドライブが見つかりました -> ") + folder.card.string())
            != texts.end());
}

void MainDialogTest::templateControlsLandOnTheirPixels_data()
{
    // With an average character of 6 pixels and lines of 16, as Windows rounds dialog units.
    QTest::addColumn<QString>("control");
    // A unit is a quarter of the average character width and an eighth of the line height, here
    // 1.5 pixels across and 2 down: 50 units wide by 16 high gives the button's 75 by 32. An odd
    // number of units across ends on half a pixel, as 7 units make 10.5, so the rounding decides
    // the last pixel.
    QTest::addColumn<QRect>("expected");
    QTest::newRow("rename button") << "renameButton" << QRect(515, 46, 75, 32);
    QTest::newRow("item list") << "itemList" << QRect(132, 14, 381, 288);
    QTest::newRow("instruction text") << "instructionText" << QRect(11, 400, 579, 66);
    QTest::newRow("backup check box") << "backupCheck" << QRect(29, 350, 141, 20);
    QTest::newRow("fit check box") << "fitPicturesCheck" << QRect(17, 372, 120, 20);
    QTest::newRow("duplicates check box") << "allowDuplicatesCheck" << QRect(174, 372, 150, 20);
}

void MainDialogTest::templateControlsLandOnTheirPixels()
{
    QFETCH(QString, control);
    QFETCH(QRect, expected);
    const auto found = std::find_if(kMainDialogControls.begin(), kMainDialogControls.end(),
                                    [&](const ControlTemplate& entry) { return control == entry.objectName; });
    QVERIFY(found != kMainDialogControls.end());
    QWidget parent;
    // The control is made on a bare widget and placed with fixed units, so the fonts of the
    // machine running the test do not change the result.
    QWidget* widget = CreateControl(*found, &parent);

    PlaceControl(widget, *found, DialogUnits(6, 16));

    QCOMPARE(widget->geometry(), expected);
}

void MainDialogTest::wideCaptionsWidenTheUnits()
{
    const DialogUnits units(6, 16);
    // At 6 pixels a character, 80 units are 120 pixels. A caption of 160 needs more, so the units
    // grow until 80 of them make 160; one of 100 already fits and changes nothing.
    QCOMPARE(units.widenedToFit(160, 80).toPixelsX(80), 160);
    QCOMPARE(units.widenedToFit(100, 80).toPixelsX(80), 120);
}

void MainDialogTest::everyControlShowsWholeAndApart()
{
    WindowUnderTest window({"QF-A"});
    QVERIFY(window.startShown());
    auto& [folder, state, dialog] = window;

    QCOMPARE(dialog.windowTitle(), QString("Quillfern Ver" QUILLFERN_VERSION));
    QVERIFY(!dialog.windowIcon().pixmap(32).isNull());
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);

    std::vector<QWidget*> controls;
    for (const ControlTemplate& control : kMainDialogControls) {
        auto* widget = dialog.findChild<QWidget*>(control.objectName);
        QVERIFY2(widget != nullptr, control.objectName);
        QVERIFY2(dialog.rect().contains(widget->geometry()), control.objectName);
        // Buttons and labels are held to the width their text asks for, since a narrower one would
        // cut its caption. Control 1009 is exempt.
        if (control.id != 1009 && (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget))) {
            QVERIFY2(widget->sizeHint().width() <= widget->width(), control.objectName);
        }
        // Every control the user works with has a name a screen reader can say, a caption or its own.
        if (control.id != -1) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(), control.objectName);
        }
        controls.push_back(widget);
    }
    // Controls meet only where a group box holds the controls drawn inside it.
    for (QWidget* first : controls) {
        for (QWidget* second : controls) {
            const bool grouped = (qobject_cast<QGroupBox*>(first) && first->geometry().contains(second->geometry()))
                                 || (qobject_cast<QGroupBox*>(second) && second->geometry().contains(first->geometry()));
            QVERIFY2(first == second || grouped || !first->geometry().intersects(second->geometry()),
                     qPrintable(first->objectName() + " / " + second->objectName()));
        }
    }
    QCOMPARE(dialog.findChild<QPushButton*>("saveToPcButton")->text(), Utf8("PCへデータ保存"));
    QVERIFY(dialog.findChild<QPushButton*>("saveAndExitButton")->isDefault());
    QVERIFY(dialog.findChild<QLabel*>("instructionText")->text().split('\n').size() == 4);

    auto* list = dialog.findChild<QTableView*>("itemList");
    const QAbstractItemModel& columns = *list->model();
    QCOMPARE(columns.headerData(0, Qt::Horizontal).toString(), Utf8("名前"));
    QCOMPARE(columns.headerData(1, Qt::Horizontal).toString(), Utf8("管理番号"));
    QCOMPARE(columns.headerData(2, Qt::Horizontal).toString(), Utf8("日付(表示順)"));
    for (int column = 0; column < 3; ++column) {
        // The header's own hint is the width its title needs, so no title is cut off.
        QVERIFY(list->columnWidth(column) >= list->horizontalHeader()->sectionSizeHint(column));
    }
    QVERIFY(list->columnWidth(1) >= 40);
    QVERIFY(list->columnWidth(2) > list->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00 00:00:00")));
    QVERIFY(list->columnWidth(0) >= 200);
    // The columns fill the list: no empty band to the right of the date.
    QCOMPARE(list->horizontalHeader()->length(), list->viewport()->width());
}

void MainDialogTest::everyExitGestureSavesAndExits_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("escape") << "escape";
    QTest::newRow("enter in an edit field") << "enter";
    QTest::newRow("close box") << "close";
    QTest::newRow("save-and-exit button") << "button";
}

// Each way out has to end alike: the window is hidden, the last log line is the end of the
// program, and the exit button stays disabled.
void MainDialogTest::everyExitGestureSavesAndExits()
{
    QFETCH(QString, gesture);
    WindowUnderTest window({"QF-A"});
    QVERIFY(window.startShown());
    auto& [folder, state, dialog] = window;

    if (gesture == "escape") {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else if (gesture == "enter") {
        // The edit field is disabled until this box is ticked, and a disabled field takes no focus
        // and no key.
        auto* rewrite = dialog.findChild<QCheckBox*>("rewriteCheck");
        // Aims 5 pixels from the left edge, at the box itself, so the click does not depend on how
        // far the caption reaches.
        QTest::mouseClick(rewrite, Qt::LeftButton, {}, QPoint(5, rewrite->height() / 2));
        auto* edit = dialog.findChild<QLineEdit*>("replaceEdit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (gesture == "close") {
        dialog.close();
    } else {
        QTest::mouseClick(dialog.findChild<QPushButton*>("saveAndExitButton"), Qt::LeftButton);
    }

    // The window may still be showing when the gesture returns, so its hiding is waited for.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(folder.logTexts().back(), Text(SystemText::AppEnd));
    QVERIFY(!dialog.findChild<QPushButton*>("saveAndExitButton")->isEnabled());
}

// Keeps a command running until the promise is fulfilled, and tries to leave the window in the
// meantime.
void MainDialogTest::closeBoxAndEscapeWaitWhileACommandRuns()
{
    WindowUnderTest window({"QF-A"});
    QVERIFY(window.startShown());
    auto& [folder, state, dialog] = window;

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    dialog.commandRunner().RunDisabling([released] { released.wait(); });

    auto* saveButton = dialog.findChild<QPushButton*>("saveAndExitButton");
    auto* models = dialog.findChild<QComboBox*>("modelList");
    auto* tree = dialog.findChild<QTreeWidget*>("folderTree");
    // Read without waiting: the controls must already be disabled when RunDisabling returns.
    QVERIFY(!saveButton->isEnabled());
    QVERIFY(!models->isEnabled());
    QVERIFY(!tree->isEnabled());
    QVERIFY(dialog.findChild<QLabel*>("instructionText")->isEnabled());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    // Escape and the close box are ignored while the command runs. That they are not kept for
    // later shows below, where the exit button becomes enabled again.
    QVERIFY(dialog.isVisible());

    release.set_value();
    QTRY_VERIFY(saveButton->isEnabled());
    QVERIFY(models->isEnabled());
    QVERIFY(tree->isEnabled());
    // The end of a command does not enable everything: this field still follows the rewrite box,
    // which is unticked.
    QVERIFY(!dialog.findChild<QLineEdit*>("findEdit")->isEnabled());

    dialog.close();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(folder.logTexts().back(), Text(SystemText::AppEnd));
}

void MainDialogTest::optionControlsFollowTheRewriteCheckBox()
{
    WindowUnderTest window({"QF-A"});
    QVERIFY(window.startShown());
    auto& [folder, state, dialog] = window;

    auto* rewrite = dialog.findChild<QCheckBox*>("rewriteCheck");
    auto* backup = dialog.findChild<QCheckBox*>("backupCheck");
    auto* find = dialog.findChild<QLineEdit*>("findEdit");
    auto* replace = dialog.findChild<QLineEdit*>("replaceEdit");
    // The box starts unticked, so the first click ticks it and the second unticks it, and the
    // three controls must follow both times.
    for (bool checked : {true, false}) {
        QTest::mouseClick(rewrite, Qt::LeftButton, {}, QPoint(5, rewrite->height() / 2));
        QCOMPARE(rewrite->isChecked(), checked);
        QCOMPARE(backup->isEnabled(), checked);
        QCOMPARE(find->isEnabled(), checked);
        QCOMPARE(replace->isEnabled(), checked);
    }

    // What CP932 cannot hold never gets into the fields.
    QTest::mouseClick(rewrite, Qt::LeftButton, {}, QPoint(5, rewrite->height() / 2));
    for (const char* typed : {"あ", "😀", "A"}) {
        // Text is committed the way an input method does it. The character that is refused comes
        // second, so the A after it shows that typing goes on normally.
        QInputMethodEvent input;
        input.setCommitString(QString::fromUtf8(typed));
        QApplication::sendEvent(find, &input);
    }
    QCOMPARE(find->text(), Utf8("あA"));
    // The option holds the CP932 bytes of what the field shows, without the refused character.
    QCOMPARE(dialog.Options().rewrite.find, Cp932("あA"));
    // The one refused is named under the field.
    QCOMPARE(QToolTip::text(), Utf8("次の文字はminiSDカードに保存できないため、入力できません: 「😀」(U+1F600)"));
}

// The menu and the version box each run an event loop of their own, so sendEvent comes back only
// after both are closed. Whatever has to act on them is therefore queued beforehand with zero
// timers: the first finds the open menu, the second reads and closes the box.
void MainDialogTest::versionBoxOpensFromTheWindowMenu()
{
    WindowUnderTest window({"QF-A"});
    QVERIFY(window.startShown());
    auto& [folder, state, dialog] = window;

    QString menuText;
    QString caption;
    QString version;
    const auto readAndCloseAbout = [&] {
        auto* about = dialog.findChild<QDialog*>("aboutDialog");
        // A failed check here leaves only the lambda. The texts then stay empty and the
        // comparisons at the end fail.
        QVERIFY(about != nullptr);
        caption = about->windowTitle();
        version = about->findChild<QLabel*>("aboutVersionText")->text();
        QTest::mouseClick(about->findChild<QPushButton*>("aboutOkButton"), Qt::LeftButton);
    };
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        menuText = menu->actions().last()->text();
        // Queued before trigger, which does not return until the version box has been closed.
        QTimer::singleShot(0, readAndCloseAbout);
        menu->actions().last()->trigger();
        menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), dialog.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&dialog, &request);

    QCOMPARE(menuText, Utf8("バージョン情報 Quillfern(&A)..."));
    QCOMPARE(caption, Utf8("バージョン情報 Quillfern"));
    QCOMPARE(version, QString("Quillfern Version " QUILLFERN_VERSION));
}

void MainDialogTest::emptyIniFolderEndsTheProgram()
{
    WindowUnderTest window({});
    // Set before the start, so that the message box is answered without a user.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(!window.start());

    QCOMPARE(MessageBox::lastText(), Utf8("機種定義ファイルが見つかりませんでした"));
    const std::vector<std::string> texts = window.folder.logTexts();
    // The three lines are the program start, the current folder and the message; nothing is logged
    // after the failure.
    QCOMPARE(texts.size(), std::size_t(3));
    QCOMPARE(texts[0], Text(SystemText::AppStart));
    QCOMPARE(texts[2], Cp932("機種定義ファイルが見つかりませんでした"));
}

void MainDialogTest::noCardEndsTheProgram()
{
    // With no card folder given, the start looks at the machine's own drives, so a real card would
    // let it succeed.
    if (!platform::RemovableCardRoots().empty()) {
        QSKIP("this machine has a removable card drive of its own");
    }
    // The false leaves state.cardFolders unset, although the folder for the card exists on disk.
    WindowUnderTest window({"QF-A"}, false);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(!window.start());

    QCOMPARE(MessageBox::lastText(), Utf8("miniSDドライブが見つかりませんでした"));
    const std::vector<std::string> texts = window.folder.logTexts();
    QCOMPARE(texts.size(), std::size_t(3));
    // The same three lines as without ini files, with the message about the missing drive as the
    // last.
    QCOMPARE(texts[2], Cp932("miniSDドライブが見つかりませんでした"));
}

QTEST_MAIN(MainDialogTest)
#include "main_dialog_test.moc"
