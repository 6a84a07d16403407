/*
 * Deletes items through the window and takes the deletions back, by Ctrl+Z or by the window menu's
 * undo entry. The fixture gives each item a data file with bytes of its own, so a file restored
 * under the wrong number would show. Two tests take a snapshot of the whole card after the window
 * has started and compare it at the end, which covers management files as well as pictures. Each
 * step waits for the window to be idle before the list is read.
 */
#include "app/message_box.h"
#include "app/qt_text.h"
#include "core/system_texts.h"
#include "tree_bytes.h"
#include "two_card_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <fstream>

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlZPutsTheLastDeleteBack();
    void ctrlZWithNothingToUndoSaysSo();
    void theWindowMenuOffersUndoOnlyWhenThereIsSomething();
};

namespace {

// The window over the first card's folder A, whose items (delta, alpha, charlie, bravo) have files of their own bytes.
struct UndoWindow {
    // The order of these members matters: the folder and the window are built from the cards, and
    // the window is destroyed before the cards it works on.
    TwoCardSetup cards;
    CFolderDef a = cards.first.Folder("A");
    TwoCardWindow window{cards};

    UndoWindow()
    {
        // These are item numbers, not rows: bravo is in row 3 but has number 10.
        for (int number : {0, 1, 2, 10}) {
            std::ofstream(cards.first.WriteDataFile(a, number), std::ios::binary) << "picture " << number;
        }
    }
    // Deletes the row's item with the button, as the user does.
    bool deleteRow(int row)
    {
        // Rows count what the list shows now, so they shift after each deletion.
        QAbstractItemModel& model = *window.list().model();
        model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(&window.button("deleteButton"), Qt::LeftButton);
        return window.waitIdle();
    }
    // True once the key went to the list of the active window, where a shortcut hears it.
    bool pressCtrlZ()
    {
        window.dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&window.dialog)) {
            return false;
        }
        window.list().setFocus();
        QTest::keyClick(&window.list(), Qt::Key_Z, Qt::ControlModifier);
        // Says only that the key was sent; callers wait for the undo itself with waitIdle.
        return true;
    }
    // The undo entry of the window menu as it shows; triggered when asked.
    std::pair<QString, bool> undoEntry(bool trigger)
    {
        std::pair<QString, bool> entry;
        // Queued before the menu is asked for, because sendEvent returns only after the menu has
        // closed. The timer fires inside the menu's own event loop, while the locals it captures
        // by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failure here leaves only the lambda, so the caller then gets an empty text and
            // false.
            QVERIFY(menu != nullptr);
            auto* undo = menu->findChild<QAction*>("undoAction");
            QVERIFY(undo != nullptr);
            // Read before the trigger, so the caller sees the entry as it was offered, not as the
            // undo leaves it.
            entry = {undo->text(), undo->isEnabled()};
            if (trigger) {
                undo->trigger();
            }
            // Ends the menu's event loop; triggering the action from code does not close the menu.
            menu->close();
        });
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), window.dialog.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&window.dialog, &request);
        return entry;
    }
};

} // namespace

void UndoTest::ctrlZPutsTheLastDeleteBack()
{
    UndoWindow fixture;
    QVERIFY(fixture.window.startShown());
    const auto cardBytes = FilesBelow(fixture.cards.first.root());
    QVERIFY(fixture.deleteRow(1));
    // With alpha gone the rows are delta, charlie and bravo, so row 2 is now bravo.
    QVERIFY(fixture.deleteRow(2));
    QCOMPARE(fixture.window.column(0), QStringList({"delta", "charlie"}));

    QVERIFY(fixture.pressCtrlZ());
    QVERIFY(fixture.window.waitIdle());
    // The latest deletion comes back first: bravo now, alpha with the second key press.
    QCOMPARE(fixture.window.column(0), QStringList({"delta", "charlie", "bravo"}));
    QVERIFY(fixture.pressCtrlZ());
    QVERIFY(fixture.window.waitIdle());

    QCOMPARE(fixture.window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QCOMPARE(fixture.window.column(1), QStringList({"0", "1", "2", "10"}));
    QCOMPARE(DifferingPaths(FilesBelow(fixture.cards.first.root()), cardBytes), std::vector<std::string>{});
}

void UndoTest::ctrlZWithNothingToUndoSaysSo()
{
    UndoWindow fixture;
    QVERIFY(fixture.window.startShown());
    const auto cardBytes = FilesBelow(fixture.cards.first.root());
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(fixture.pressCtrlZ());
    QVERIFY(fixture.window.waitIdle());

    QCOMPARE(MessageBox::lastText(), FromCp932(Text(SystemText::NothingToUndo)));
    QCOMPARE(fixture.window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    // An undo with nothing to take back must not write to the card at all.
    QCOMPARE(DifferingPaths(FilesBelow(fixture.cards.first.root()), cardBytes), std::vector<std::string>{});
}

void UndoTest::theWindowMenuOffersUndoOnlyWhenThereIsSomething()
{
    UndoWindow fixture;
    QVERIFY(fixture.window.startShown());
    QCOMPARE(fixture.undoEntry(false), std::make_pair(QString::fromUtf8("元に戻す(&Z)"), false));
    QVERIFY(fixture.deleteRow(0));

    // Expects true although this same call performs the undo, since the state is taken before the
    // trigger.
    QCOMPARE(fixture.undoEntry(true), std::make_pair(QString::fromUtf8("元に戻す(&Z)"), true));
    QVERIFY(fixture.window.waitIdle());

    QCOMPARE(fixture.window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    // The only deletion has been taken back, so the entry must be disabled again.
    QCOMPARE(fixture.undoEntry(false).second, false);
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
