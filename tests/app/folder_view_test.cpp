/*
 * Checks how the folder tree, the item list and the drive list follow each other and the state.
 * Clicks on nodes, headers and buttons start commands on the worker, so the tests wait for idle
 * before reading the widgets. Some tests change the state directly to stand for a user's edit,
 * then leave the folder or card and look at what was written, kept or dropped. The first card
 * supplies folders A and B and the user folders Trip and Work; the second serves as the place to
 * switch to.
 */
#include "app/message_box.h"
#include "card/mgr_writer.h"
#include "app/new_name_dialog.h"
#include "core/system_texts.h"
#include "two_card_window.h"

#include <QComboBox>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class FolderViewTest : public QObject {
    Q_OBJECT

private slots:
    void treeShowsTheModelsFoldersAndTheCardsUserFolders();
    void theWindowIsUpBeforeItsFirstListIsRead();
    void clickingNodesFillsTheList();
    void headersSortAndCheckMarksStay();
    void checkAllAndUncheckAll();
    void driveChangeCommitsToTheCardShownThenShowsTheOther();
    void theTreeFollowingTheStateStartsNoCommand();
    void aChangeThatCannotBeWrittenAsksWhetherToStay();
    void theTreeShowsUserFoldersMadeAndDeletedAtOnce();
};

void FolderViewTest::treeShowsTheModelsFoldersAndTheCardsUserFolders()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.start());
    QTreeWidget& tree = window.tree();

    QCOMPARE(tree.topLevelItemCount(), 3);
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("A"));
    QCOMPARE(tree.topLevelItem(1)->text(0), QString("B"));
    QTreeWidgetItem* userFolders = tree.topLevelItem(2);
    QCOMPARE(userFolders->text(0), Utf8("ﾕｰｻﾞｰﾌｫﾙﾀﾞ"));
    QCOMPARE(userFolders->childCount(), 2);
    // Only the name and the number are compared; what follows the second bar is left open.
    QVERIFY(userFolders->child(0)->text(0).startsWith("Trip|0|"));
    QVERIFY(userFolders->child(1)->text(0).startsWith("Work|5|"));
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
    // The first list comes in the order of the numbers in column 1, not by name: delta is 0 and
    // bravo is 10.
    QCOMPARE(window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QCOMPARE(window.column(1), QStringList({"0", "1", "2", "10"}));
}

void FolderViewTest::theWindowIsUpBeforeItsFirstListIsRead()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    // Called directly, without turning the event loop, to look at the window between its setup and
    // its first list.
    QVERIFY(window.dialog.OnInitDialog(cards.programDir.path()));

    // The worker reads the list through this thread, which has served none of its calls yet.
    QCOMPARE(window.tree().currentItem(), window.tree().topLevelItem(0));
    QCOMPARE(window.list().model()->rowCount(), 0);
    QVERIFY(!window.list().isEnabled());
    QVERIFY(!window.tree().isEnabled());

    // Waiting lets this thread serve the worker, and only then do the rows arrive and the controls
    // come back.
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QVERIFY(window.list().isEnabled());
    QVERIFY(window.tree().isEnabled());
}

void FolderViewTest::clickingNodesFillsTheList()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QTreeWidget& tree = window.tree();

    window.clickNode(tree.topLevelItem(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"in B"}));
    QCOMPARE(window.button("openButton").text(), Utf8("開く"));

    window.clickNode(tree.topLevelItem(2));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"Trip", "Work"}));
    // One button serves two purposes: it opens items inside a folder, and makes a new folder while
    // the list shows the user folders themselves.
    QCOMPARE(window.button("openButton").text(), Utf8("フォルダ作成"));

    window.clickNode(tree.topLevelItem(2)->child(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"meeting"}));
    QCOMPARE(window.button("openButton").text(), Utf8("開く"));
}

void FolderViewTest::headersSortAndCheckMarksStay()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    window.list().model()->setData(window.list().model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // Row 1, just ticked, is alpha, and the selected row 2 is charlie.
    window.list().selectRow(2);

    QVERIFY(window.clickHeader(0));
    QCOMPARE(window.column(0), QStringList({"alpha", "bravo", "charlie", "delta"}));
    // The tick moves with its item: alpha is now row 0, and row 3 once the order is reversed
    // below. Charlie is in row 2 in all three orders, so the selection stays there.
    QCOMPARE(window.checks(), QList<bool>({true, false, false, false}));
    QCOMPARE(window.list().selectionModel()->selectedRows().front().row(), 2);
    QCOMPARE(window.state.items.Selected(), std::optional<int>(2));

    QVERIFY(window.clickHeader(0));
    QCOMPARE(window.column(0), QStringList({"delta", "charlie", "bravo", "alpha"}));
    QCOMPARE(window.checks(), QList<bool>({false, false, false, true}));

    QVERIFY(window.clickHeader(1));
    // The column sorts as text, so 10 comes before 2.
    QCOMPARE(window.column(1), QStringList({"0", "1", "10", "2"}));
}

void FolderViewTest::checkAllAndUncheckAll()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.start());
    // One item is ticked beforehand, so a button that merely flipped each tick would leave this
    // one off and fail.
    window.list().model()->setData(window.list().model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);

    QTest::mouseClick(&window.button("checkAllButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.checks(), QList<bool>({true, true, true, true}));

    QTest::mouseClick(&window.button("uncheckAllButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.checks(), QList<bool>({false, false, false, false}));
}

void FolderViewTest::driveChangeCommitsToTheCardShownThenShowsTheOther()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.start());
    // What a rename leaves behind: a changed item and the items marked changed.
    window.state.items.Find(0)->name = "renamed";
    // The name was changed directly in the state, so the flag that goes with a change has to be
    // set by hand as well.
    window.state.listChanged = true;

    auto* drives = window.dialog.findChild<QComboBox*>("driveList");
    // Setting the index emits the combo box's change signal, which starts the switch just as a
    // user's choice does.
    drives->setCurrentIndex(drives->findText(QString::fromStdString(cards.second.root().string())));
    QVERIFY(window.waitIdle());

    QCOMPARE(window.column(0), QStringList({"on the second card"}));
    const CFolderDef firstA = cards.first.Folder("A");
    // Read back from the file on the first card, as the window already shows the second one and
    // could not tell whether the rename was written.
    const FixtureCard::Slots written = SlotsInMgrBytes(ReadFileBytes(firstA.GetMgrFilePath(0)));
    QCOMPARE(written.front().second, std::string("renamed"));
    // All four items are in the file, not just the renamed one.
    QCOMPARE(written.size(), std::size_t{4});
}

void FolderViewTest::theTreeFollowingTheStateStartsNoCommand()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.start());
    // The controls start disabled so that the last check can tell: a finished command would have
    // switched them on again.
    window.dialog.EnableControls(false);

    // The tree's selection made to show the state is no click of the user's.
    window.state.tree.selected = FolderRef{"B", std::nullopt};
    window.dialog.Finish(Outcome{});

    // The tree has moved to B while the list still shows A's items, because following the state
    // reads no list.
    QCOMPARE(window.tree().currentItem(), window.tree().topLevelItem(1));
    QVERIFY(!window.dialog.commandRunner().IsBusy());
    QCOMPARE(window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QVERIFY(!window.button("deleteButton").isEnabled());
}

void FolderViewTest::aChangeThatCannotBeWrittenAsksWhetherToStay()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QTreeWidget& tree = window.tree();
    window.state.items.Find(0)->name = "renamed";
    window.state.listChanged = true;
    const CFolderDef a = cards.first.Folder("A");
    // A folder where the MGR files are staged: no write can replace them.
    std::filesystem::create_directories(a.GetMgrFilePath(0).parent_path() / kMgrStagingFileName / "inside");

    // No means staying: the write fails, and the click on B has to be undone.
    MessageBox::setNextAnswer(QMessageBox::No);
    window.clickNode(tree.topLevelItem(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(MessageBox::lastText(), Utf8(std::string_view(
        "変更をminiSDカードに書き込めませんでした。"
        "カードが書き込み禁止になっていないか、空き容量が足りているかを確認してください。\n\n"
        "変更を破棄して続けますか？\n"
        "「いいえ」を選ぶと、変更を一覧に残したまま元の表示に戻ります。")));
    // The tree is back on A, and the changed name and its flag are kept, so the change can still
    // be written later.
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
    QCOMPARE(window.column(0).front(), QString("renamed"));
    QVERIFY(window.state.listChanged);

    // The obstacle is still in place, so the same click fails and asks again; this time the change
    // is given up.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    window.clickNode(tree.topLevelItem(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(tree.currentItem(), tree.topLevelItem(1));
    QCOMPARE(window.column(0), QStringList({"in B"}));
    // Discarding has to clear the flag too, or leaving B would try to write a change that no
    // longer exists.
    QVERIFY(!window.state.listChanged);
}

void FolderViewTest::theTreeShowsUserFoldersMadeAndDeletedAtOnce()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QTreeWidget& tree = window.tree();
    window.clickNode(tree.topLevelItem(2));
    QVERIFY(window.waitIdle());

    // Trip (0) goes; the folder made next takes its number, the lowest free one.
    window.list().model()->setData(window.list().model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(&window.button("deleteButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(tree.topLevelItem(2)->childCount(), 1);
    QVERIFY(tree.topLevelItem(2)->child(0)->text(0).startsWith("Work|5|"));
    // Deleting a child leaves the user folders' own node current, which is where the new folder is
    // made next.
    QCOMPARE(tree.currentItem(), tree.topLevelItem(2));

    // Queued before the click, because the command asks for the name as it runs.
    CNewNameDlg::queueAnswer(std::string("Home"));
    QTest::mouseClick(&window.button("openButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(tree.topLevelItem(2)->childCount(), 2);
    QVERIFY(tree.topLevelItem(2)->child(0)->text(0).startsWith("Home|0|"));
    QVERIFY(tree.topLevelItem(2)->child(1)->text(0).startsWith("Work|5|"));
    // The tree orders the folders by number, so Home with 0 stands before Work with 5; the list
    // puts the new folder at the end.
    QCOMPARE(window.column(0), QStringList({"Work", "Home"}));

    // The new folder opens at once, before any restart.
    window.clickNode(tree.topLevelItem(2)->child(0));
    QVERIFY(window.waitIdle());
    // An empty list alone could mean the click did nothing, but the button's text shows that the
    // view has moved into the folder.
    QCOMPARE(window.column(0), QStringList());
    QCOMPARE(window.button("openButton").text(), Utf8("開く"));
}

QTEST_MAIN(FolderViewTest)
#include "folder_view_test.moc"
