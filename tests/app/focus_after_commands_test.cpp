/*
 * Runs the command of each main button except SaveAndExit twice, once clicked with the mouse and
 * once triggered while the list has the focus, and checks that the focus is back where it was when
 * the command ends. Each round gets a window of its own, so changes made by one command do not
 * reach the next.
 */
#include "app/folder_chooser.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "two_card_window.h"
#include "window/main_dialog_template.h"

#include <QApplication>
#include <QDesktopServices>

// Takes the desktop's open requests for files in place of the desktop.
class IgnoredUrls : public QObject {
    Q_OBJECT

public slots:
    // Does nothing, so no other program opens and takes the focus away.
    void open(const QUrl&) {}
};

class FocusAfterCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theFocusComesBackAfterEveryButtonsCommand();
};

void FocusAfterCommandsTest::theFocusComesBackAfterEveryButtonsCommand()
{
    IgnoredUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    for (std::size_t index = 0; index < kMainButtonNames.size(); ++index) {
        if (static_cast<MainButton>(index) == MainButton::SaveAndExit) {
            continue;
        }
        // Clicked, the button holds the focus; from the list's keys or menu, the list does.
        for (const bool fromTheList : {false, true}) {
            const QString name = QString::fromLatin1(kMainButtonNames[index]) + (fromTheList ? " from the list" : "");
            FolderAWindow fixture({0, 1, 2, 10});
            TwoCardWindow& window = fixture.window;
            QVERIFY(window.startShown());
            window.dialog.activateWindow();
            // QApplication reports a focus widget only for an active window, so the check depends
            // on this.
            QVERIFY(QTest::qWaitForWindowActive(&window.dialog));
            fixture.tick(1);
            QVERIFY(window.waitIdle());
            QAbstractItemModel& model = *window.list().model();
            QTest::mouseClick(window.list().viewport(), Qt::LeftButton, {},
                              window.list().visualRect(model.index(1, 1)).center());
            QVERIFY(window.waitIdle());
            const TempDir pc;
            // Answers for all three dialogs are prepared, whichever of them the command opens.
            CNewNameDlg::queueAnswer(std::string("renamed"));
            FolderChooser::setNextAnswer(pc.path());
            MessageBox::setNextAnswer(QMessageBox::No);

            QPushButton& button = window.button(kMainButtonNames[index]);
            QWidget& focused = fromTheList ? static_cast<QWidget&>(window.list()) : button;
            focused.setFocus();
            // click() triggers the button without moving the focus, as a key or menu entry would;
            // the mouse click goes to the button itself.
            if (fromTheList) {
                button.click();
            } else {
                QTest::mouseClick(&button, Qt::LeftButton);
            }
            QVERIFY2(window.waitIdle(), qPrintable(name));

            QVERIFY2(QApplication::focusWidget() == &focused, qPrintable(name));
            // These hooks are shared by all rounds, and a command that asked nothing has left its
            // answers unused.
            CNewNameDlg::queueAnswer(std::nullopt);
            CNewNameDlg::takeAskedNames();
            MessageBox::setNextAnswer(QMessageBox::NoButton);
        }
    }
    // The handler object is local to this test, so it has to be unregistered before it goes.
    QDesktopServices::unsetUrlHandler("file");
}

QTEST_MAIN(FocusAfterCommandsTest)
#include "focus_after_commands_test.moc"
