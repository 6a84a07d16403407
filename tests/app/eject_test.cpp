/*
 * Presses the eject button with a fake ejector that gives a preset result, once for success and
 * once for a busy card, and checks the message, the list, the drive list and the state. The fake
 * must be installed before the click, and the answer to the message box must be set by then too.
 */
#include "app/message_box.h"
#include "app/qt_text.h"
#include "core/system_texts.h"
#include "fake_card_ejector.h"
#include "two_card_window.h"
#include "window/card_ejection.h"

#include <QComboBox>

#include <boost/format.hpp>

// The eject button on the window, with a stand-in for the system's ejector.
class EjectTest : public QObject {
    Q_OBJECT

private slots:
    void ejectedCardLeavesTheWindowAndTheDriveList();
    void cardTheSystemKeepsIsShownAgainWithTheReason();

private:
    // Fills the path and the reason into the system text. Format errors are switched off, so a
    // text with fewer than two placeholders does not throw over the spare argument.
    static QString Message(SystemText id, const std::filesystem::path& card, const std::string& reason)
    {
        boost::format format(Text(id));
        format.exceptions(boost::io::no_error_bits);
        return FromCp932(boost::str(format % NativePathToCp932Lossy(card) % reason));
    }
};

void EjectTest::ejectedCardLeavesTheWindowAndTheDriveList()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    auto ejector = std::make_unique<FakeCardEjector>(platform::EjectResult{platform::EjectStatus::Ejected, {}});
    // Taken before the ejector is moved away, as the test has no other way to see what was asked
    // of it.
    const auto record = ejector->record();
    UseCardEjector(std::move(ejector));
    QCOMPARE(window.child<QComboBox>("driveList").count(), 2);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(&window.button("ejectButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());

    QCOMPARE(record->asked, std::vector<std::filesystem::path>{cards.first.root()});
    QCOMPARE(MessageBox::lastText(), Message(SystemText::CardEjected, cards.first.root(), ""));
    QCOMPARE(window.list().model()->rowCount(), 0);
    QComboBox& drives = window.child<QComboBox>("driveList");
    QCOMPARE(drives.count(), 1);
    // The other card is still listed but not chosen in its place: the window shows no card until
    // the user picks one.
    QCOMPARE(drives.currentIndex(), -1);
    QVERIFY(window.state.card.path.empty());
}

void EjectTest::cardTheSystemKeepsIsShownAgainWithTheReason()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    const QStringList names = window.column(0);
    QVERIFY(!names.isEmpty());
    UseCardEjector(std::make_unique<FakeCardEjector>(
        platform::EjectResult{platform::EjectStatus::Busy, "target is busy"}));

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(&window.button("ejectButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());

    QCOMPARE(MessageBox::lastText(), Message(SystemText::EjectBusy, cards.first.root(), "target is busy"));
    // After a refusal the same card is back, with its list, its entry among the drives and its
    // path in the state.
    QCOMPARE(window.column(0), names);
    QCOMPARE(window.child<QComboBox>("driveList").count(), 2);
    QCOMPARE(window.state.card.path, cards.first.root());
}

QTEST_MAIN(EjectTest)
#include "eject_test.moc"
