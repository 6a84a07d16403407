/*
 * Checks that a card locked by another holder is shown but left unwritten, and is written once
 * that lock is gone and the card is chosen again. The test drives a window over two fixture cards,
 * with one CardLock playing the other copy and a second probing which card the window holds.
 * Answers to message boxes are set before the step that raises them, and waitIdle comes before
 * results are read.
 */
#include "app/message_box.h"
#include "app/qt_text.h"
#include "core/system_texts.h"
#include "platform/platform.h"
#include "two_card_window.h"

#include <QComboBox>

#include <filesystem>
#include <optional>

class CardInUseTest : public QObject {
    Q_OBJECT

private slots:
    void aCardAnotherCopyWritesToIsShownButNotWrittenUntilChosenAgain();
};

// Another copy of the program (here: this test's own lock, held from no
// program folder) writes to the first card when the window starts on it.
void CardInUseTest::aCardAnotherCopyWritesToIsShownButNotWrittenUntilChosenAgain()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    const std::filesystem::path data = cards.first.WriteDataFile(a, 1);
    // Held in an optional so that reset() can release the lock halfway through the test.
    std::optional<platform::CardLock> other(std::in_place);
    QCOMPARE(other->TryLock(cards.first.root()), platform::CardLock::Result::Taken);
    const QString inUse = FromCp932(Text(SystemText::CardInUse) + NativePathToCp932Lossy(cards.first.root()));
    TwoCardWindow window(cards);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(window.startShown());
    QCOMPARE(MessageBox::lastText(), inUse);
    QCOMPARE(window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QAbstractItemModel& model = *window.list().model();
    // Row 1 is "alpha", the item whose data file was written above; the delete button works on
    // ticked items.
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(&window.button("deleteButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(MessageBox::lastText(), inUse);
    // The refusal must leave both the file and its row in place.
    QVERIFY(std::filesystem::exists(data));
    QCOMPARE(window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));

    // The window holds the card it shows, and only that one.
    auto& drives = window.child<QComboBox>("driveList");
    // Changing cards has to move the window's lock along, which the probe sees as a refusal on the
    // second card.
    drives.setCurrentIndex(drives.findText(FromCp932(NativePathToCp932Lossy(cards.second.root()))));
    QVERIFY(window.waitIdle());
    platform::CardLock probe;
    QCOMPARE(probe.TryLock(cards.second.root()), platform::CardLock::Result::HeldByAnother);

    // The other copy ends; the first card, chosen again, is written.
    other.reset();
    drives.setCurrentIndex(drives.findText(FromCp932(NativePathToCp932Lossy(cards.first.root()))));
    QVERIFY(window.waitIdle());
    // The probe can take the second card only if the window let go of it on the way back to the
    // first.
    QCOMPARE(probe.TryLock(cards.second.root()), platform::CardLock::Result::Taken);
    QCOMPARE(probe.TryLock(cards.first.root()), platform::CardLock::Result::HeldByAnother);
    // The same tick and click as before, now with no other lock in the way, so the file and the
    // row must go.
    window.list().model()->setData(window.list().model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(&window.button("deleteButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QVERIFY(!std::filesystem::exists(data));
    QCOMPARE(window.column(0), QStringList({"delta", "charlie", "bravo"}));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(CardInUseTest)
#include "card_in_use_test.moc"
