#include "app/command_runner.h"
#include "app/main_dialog.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "fixture_card.h"
#include "ops/app_state.h"
#include "ops/item_list_control.h"
#include "temp_dir.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// The real window over two fixture cards, the fixture model its only model.
struct TwoCardWindow {
    TempDir programDir;
    FixtureCard cards[2];
    // The drive list is sorted: the card whose root sorts first is shown at start.
    FixtureCard& first = cards[0].root() < cards[1].root() ? cards[0] : cards[1];
    FixtureCard& second = &first == &cards[0] ? cards[1] : cards[0];
    AppState state;
    CMainDlg dialog{state};

    TwoCardWindow()
    {
        programDir.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
        first.WriteMgr(first.Folder("A"), 0, {{0, "delta"}, {1, "alpha"}, {2, "charlie"}, {10, "bravo"}});
        first.WriteMgr(first.Folder("B"), 0, {{0, "in B"}});
        const std::string userFolders = Cp932("ﾕｰｻﾞｰﾌｫﾙﾀﾞ");
        first.WriteMgr(first.Folder(userFolders), 0, {{0, "Trip"}, {5, "Work"}});
        first.WriteMgr(first.Folder(userFolders, 5), 0, {{0, "meeting"}});
        second.WriteMgr(second.Folder("A"), 0, {{0, "on the second card"}});
        state.cardFolders = {first.root(), second.root()};
    }

    QTreeWidget& tree() { return *dialog.findChild<QTreeWidget*>("folderTree"); }
    QTableView& list() { return *dialog.findChild<QTableView*>("itemList"); }
    QPushButton& button(const char* name) { return *dialog.findChild<QPushButton*>(name); }

    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return !dialog.commandRunner().IsBusy(); }) && button("deleteButton").isEnabled();
    }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            texts << list().model()->index(row, column).data().toString();
        }
        return texts;
    }
    QList<bool> checks()
    {
        QList<bool> states;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            states << (list().model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
        }
        return states;
    }
    void clickNode(QTreeWidgetItem* item)
    {
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    void clickHeader(int column)
    {
        QHeaderView& header = *list().horizontalHeader();
        const QPoint point(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, point);
    }
};

} // namespace

class FolderViewTest : public QObject {
    Q_OBJECT

private slots:
    void treeShowsTheModelsFoldersAndTheCardsUserFolders();
    void clickingNodesFillsTheList();
    void headersSortAndCheckMarksStay();
    void checkAllAndUncheckAll();
    void driveChangeCommitsToTheCardShownThenShowsTheOther();
};

void FolderViewTest::treeShowsTheModelsFoldersAndTheCardsUserFolders()
{
    TwoCardWindow window;
    QVERIFY(window.dialog.OnInitDialog(window.programDir.path()));
    QTreeWidget& tree = window.tree();

    QCOMPARE(tree.topLevelItemCount(), 3);
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("A"));
    QCOMPARE(tree.topLevelItem(1)->text(0), QString("B"));
    QTreeWidgetItem* userFolders = tree.topLevelItem(2);
    QCOMPARE(userFolders->text(0), Utf8("ﾕｰｻﾞｰﾌｫﾙﾀﾞ"));
    QCOMPARE(userFolders->childCount(), 2);
    QVERIFY(userFolders->child(0)->text(0).startsWith("Trip|0|"));
    QVERIFY(userFolders->child(1)->text(0).startsWith("Work|5|"));
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
    QCOMPARE(window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QCOMPARE(window.column(1), QStringList({"0", "1", "2", "10"}));
}

void FolderViewTest::clickingNodesFillsTheList()
{
    TwoCardWindow window;
    QVERIFY(window.dialog.OnInitDialog(window.programDir.path()));
    window.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.dialog));
    QTreeWidget& tree = window.tree();

    window.clickNode(tree.topLevelItem(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"in B"}));
    QCOMPARE(window.button("openButton").text(), Utf8("開く"));

    window.clickNode(tree.topLevelItem(2));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"Trip", "Work"}));
    QCOMPARE(window.button("openButton").text(), Utf8("フォルダ作成"));

    window.clickNode(tree.topLevelItem(2)->child(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"meeting"}));
    QCOMPARE(window.button("openButton").text(), Utf8("開く"));
}

void FolderViewTest::headersSortAndCheckMarksStay()
{
    TwoCardWindow window;
    QVERIFY(window.dialog.OnInitDialog(window.programDir.path()));
    window.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.dialog));
    window.list().model()->setData(window.list().model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    window.list().selectRow(2);

    window.clickHeader(0);
    QCOMPARE(window.column(0), QStringList({"alpha", "bravo", "charlie", "delta"}));
    QCOMPARE(window.checks(), QList<bool>({true, false, false, false}));
    QCOMPARE(window.list().selectionModel()->selectedRows().front().row(), 2);
    QCOMPARE(window.dialog.ItemList().SelectedRow(), 2);

    window.clickHeader(0);
    QCOMPARE(window.column(0), QStringList({"delta", "charlie", "bravo", "alpha"}));
    QCOMPARE(window.checks(), QList<bool>({false, false, false, true}));

    window.clickHeader(1);
    QCOMPARE(window.column(1), QStringList({"0", "1", "10", "2"}));
}

void FolderViewTest::checkAllAndUncheckAll()
{
    TwoCardWindow window;
    QVERIFY(window.dialog.OnInitDialog(window.programDir.path()));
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
    TwoCardWindow window;
    QVERIFY(window.dialog.OnInitDialog(window.programDir.path()));
    // What a rename leaves behind: a changed row and a list marked changed.
    window.dialog.ItemList().SetCellText(0, ItemListControl::kNameColumn, "renamed");
    window.state.listChanged = true;

    auto* drives = window.dialog.findChild<QComboBox*>("driveList");
    drives->setCurrentIndex(drives->findText(QString::fromStdString(window.second.root().string())));
    QVERIFY(window.waitIdle());

    QCOMPARE(window.column(0), QStringList({"on the second card"}));
    const CFolderDef firstA = window.first.Folder("A");
    const FixtureCard::Slots written = SlotsInMgrBytes(ReadFileBytes(firstA.GetMgrFilePath(0)));
    QCOMPARE(written.front().second, std::string("renamed"));
    QCOMPARE(written.size(), std::size_t{4});
}

QTEST_MAIN(FolderViewTest)
#include "folder_view_test.moc"
