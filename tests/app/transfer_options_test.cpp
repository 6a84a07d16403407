/*
 * Drives the main window's two transfer check boxes and checks when they take input and what they
 * hand to a transfer. Each data row gets its own window over two fixture cards. Limits are written
 * into the window's state first, and a shuffle then makes the window show the folder again, which
 * is when the boxes follow the new limits. The second test drops a file and compares the options
 * recorded for it.
 */
#include "drop_recorder.h"
#include "fixture_state.h"
#include "two_card_window.h"

#include <QCheckBox>

// Qt's meta-type system has to know the type before addColumn and QFETCH can carry it in the test
// data.
Q_DECLARE_METATYPE(PhoneLimits)

namespace {

constexpr PhoneLimits::Box kScreen{240, 320};

// Clicks near the left edge because a check box reacts on its indicator and label only; the middle
// of a wide box could miss both. A disabled box ignores the click, which the first test relies on.
void Click(QCheckBox& box)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
}

// A command that keeps the folder as it is, so the window shows the limits given to it.
bool ShowFolderAgain(TwoCardWindow& window)
{
    QTest::mouseClick(&window.button("shuffleButton"), Qt::LeftButton);
    // True also requires the delete button to be enabled again, not just that the command has
    // ended.
    return window.waitIdle();
}

} // namespace

class TransferOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void optionsTakeInputOnlyWhereTheFolderHasLimitsAndKeepTheirTicks_data();
    void optionsTakeInputOnlyWhereTheFolderHasLimitsAndKeepTheirTicks();
    void eachTickReachesTheTransfer_data();
    void eachTickReachesTheTransfer();
};

void TransferOptionsTest::optionsTakeInputOnlyWhereTheFolderHasLimitsAndKeepTheirTicks_data()
{
    QTest::addColumn<PhoneLimits>("limits");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no limits") << PhoneLimits{} << false;
    // One limit alone, of either sort, is enough to enable both boxes.
    QTest::newRow("picture size") << PhoneLimits{kScreen, std::nullopt} << true;
    QTest::newRow("file size") << PhoneLimits{std::nullopt, 100000} << true;
}

void TransferOptionsTest::optionsTakeInputOnlyWhereTheFolderHasLimitsAndKeepTheirTicks()
{
    QFETCH(PhoneLimits, limits);
    QFETCH(bool, enabled);
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    auto& fit = window.child<QCheckBox>("fitPicturesCheck");
    auto& duplicates = window.child<QCheckBox>("allowDuplicatesCheck");
    QVERIFY(fit.isChecked());
    QVERIFY(!fit.isEnabled());
    QVERIFY(!duplicates.isChecked());
    QVERIFY(!duplicates.isEnabled());

    GiveShownFolderLimits(window.state, limits);
    QVERIFY(ShowFolderAgain(window));
    QCOMPARE(fit.isEnabled(), enabled);
    QCOMPARE(duplicates.isEnabled(), enabled);
    Click(fit);
    // With limits the click unticks the box, so enabled = true expects false; without them the
    // greyed box ignores it and stays ticked.
    QCOMPARE(fit.isChecked(), !enabled);

    // Folder B has no limits: the boxes grey and keep the ticks they had.
    window.clickNode(window.tree().topLevelItem(1));
    QVERIFY(window.waitIdle());
    QVERIFY(!fit.isEnabled());
    QCOMPARE(fit.isChecked(), !enabled);
    QVERIFY(!duplicates.isEnabled());
}

void TransferOptionsTest::eachTickReachesTheTransfer_data()
{
    QTest::addColumn<bool>("clickFit");
    QTest::addColumn<bool>("clickDuplicates");
    QTest::addColumn<bool>("fitPictures");
    QTest::addColumn<bool>("allowDuplicates");
    // The fit box starts ticked and the duplicates box unticked, so the expected values are the
    // opposite of clickFit and the same as clickDuplicates.
    QTest::newRow("as they start") << false << false << true << false;
    QTest::newRow("no fitting") << true << false << false << false;
    QTest::newRow("duplicates too") << false << true << true << true;
    QTest::newRow("both changed") << true << true << false << true;
}

void TransferOptionsTest::eachTickReachesTheTransfer()
{
    QFETCH(bool, clickFit);
    QFETCH(bool, clickDuplicates);
    QFETCH(bool, fitPictures);
    QFETCH(bool, allowDuplicates);
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    // Without a limit the boxes stay grey, and the rows that click them would change nothing.
    GiveShownFolderLimits(window.state, PhoneLimits{kScreen, std::nullopt});
    QVERIFY(ShowFolderAgain(window));
    const DropRecorder transfer;
    if (clickFit) {
        Click(window.child<QCheckBox>("fitPicturesCheck"));
    }
    if (clickDuplicates) {
        Click(window.child<QCheckBox>("allowDuplicatesCheck"));
    }
    Click(window.child<QCheckBox>("rewriteCheck"));
    const TempDir pc;

    QVERIFY(DropFiles(window.dialog, {pc.WriteFile("photo.jpg", "photo")}));
    QVERIFY(window.waitIdle());

    // A vector of one entry checks the count too: a drop that led to two transfers would fail.
    const std::vector<TransferOptions> expected = {TransferOptions{RewriteOptions{true, false, "", ""}, fitPictures, allowDuplicates}};
    QVERIFY(transfer.Options() == expected);
}

QTEST_MAIN(TransferOptionsTest)
#include "transfer_options_test.moc"
