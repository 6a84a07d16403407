/*
 * Checks how ItemListModel turns a FolderItems value into table rows and how changes made in the
 * view come back from it. Each test hands the model one or more lists through Show and reads the
 * result through the ordinary Qt model interface. Whether a later Show inserts, moves or resets
 * rows is judged from the signals and from persistent indexes. In the row tests the spies are
 * therefore made after the first Show, so that they count the second one alone.
 */
#include "app/item_list_model.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <vector>

// QSignalSpy keeps signal arguments as QVariant, so the optional that itemSelected carries has to
// be a known metatype before value() can take it out again.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The pairs keep their order, so a pair's position is the row the tests expect it on, while its
// first member is the item's number.
FolderItems ItemsOf(const std::vector<std::pair<int, std::string>>& numbersAndNames)
{
    std::vector<FolderItem> items;
    for (const auto& [number, name] : numbersAndNames) {
        items.push_back({number, name, {}, {}, false});
    }
    FolderItems folderItems;
    folderItems.Assign(std::move(items));
    return folderItems;
}

QString NameAt(const ItemListModel& model, int row)
{
    return model.index(row, 0).data().toString();
}

} // namespace

class ItemListModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsNamesNumbersAndTicksByRole();
    void appendedItemsAreInsertedAndTheRestKept();
    void aNewOrderMovesTheRowsWithoutAReset();
    void otherItemsReplaceTheRows();
    void theUsersTickChangesTheCopyAndIsReported();
    void theViewSelectionFollowsTheItemsAndReportsOnlyTheUsersChoice();
};

void ItemListModelTest::showsNamesNumbersAndTicksByRole()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    FolderItems items = ItemsOf({{12, "a"}});
    // Ticks are addressed by item number, here 12, and not by row 0.
    items.SetChecked(12, true);
    model.Show(items);

    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("number"));
    QCOMPARE(NameAt(model, 0), QString("a"));
    QCOMPARE(model.index(0, 1).data().toString(), QString("12"));
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // An invalid variant is what keeps a view from drawing a check box, so the number column must
    // give one.
    QVERIFY(!model.index(0, 1).data(Qt::CheckStateRole).isValid());
}

void ItemListModelTest::appendedItemsAreInsertedAndTheRestKept()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    model.Show(ItemsOf({{0, "a"}, {1, "b"}}));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.Show(ItemsOf({{0, "a"}, {1, "b"}, {5, "c"}, {6, "d"}}));

    QCOMPARE(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last. With rows 0 and 1 already there,
    // two new items arrive as one insertion of rows 2 to 3.
    QCOMPARE(inserted.front().at(1).toInt(), 2);
    QCOMPARE(inserted.front().at(2).toInt(), 3);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(NameAt(model, 3), QString("d"));
}

void ItemListModelTest::aNewOrderMovesTheRowsWithoutAReset()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    model.Show(ItemsOf({{0, "a"}, {1, "b"}, {2, "c"}}));
    const QPersistentModelIndex itemB = model.index(1, 0);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.Show(ItemsOf({{2, "c"}, {1, "b"}, {0, "a"}}));

    QCOMPARE(reset.count(), 0);
    QCOMPARE(NameAt(model, 0), QString("c"));
    QCOMPARE(itemB.row(), 1);
    // Reversing three rows left b on row 1, which proves little about the index. This order takes
    // b to row 0, and the persistent index has to follow it there.
    model.Show(ItemsOf({{1, "b"}, {2, "c"}, {0, "a"}}));
    QCOMPARE(itemB.row(), 0);
    QCOMPARE(itemB.data().toString(), QString("b"));
}

void ItemListModelTest::otherItemsReplaceTheRows()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    model.Show(ItemsOf({{0, "a"}, {1, "b"}, {2, "c"}}));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Item 7 is in neither the old rows nor their numbers, so nothing can be kept and one reset is
    // expected.
    model.Show(ItemsOf({{7, "x"}}));

    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(NameAt(model, 0), QString("x"));
}

void ItemListModelTest::theUsersTickChangesTheCopyAndIsReported()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    model.Show(ItemsOf({{3, "a"}, {8, "b"}}));
    QSignalSpy checked(&model, &ItemListModel::itemChecked);

    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    // The number column takes no tick. The refused call must also stay silent, as the count of 1
    // below covers both calls.
    QVERIFY(!model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));

    QCOMPARE(model.Items().CheckedNumbers(), std::vector<int>{8});
    QCOMPARE(checked.count(), 1);
    // The signal names the item by its number: row 1 holds item 8.
    QCOMPARE(checked.front().at(0).toInt(), 8);
    QCOMPARE(checked.front().at(1).toBool(), true);
}

void ItemListModelTest::theViewSelectionFollowsTheItemsAndReportsOnlyTheUsersChoice()
{
    qRegisterMetaType<std::optional<int>>();
    ItemListModel model({"name", "number", "date"}, nullptr);
    QItemSelectionModel selection(&model);
    model.AttachSelection(&selection);
    QSignalSpy selected(&model, &ItemListModel::itemSelected);
    FolderItems items = ItemsOf({{0, "a"}, {1, "b"}, {2, "c"}});
    items.Select(2);

    model.Show(items);
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(selection.selectedRows().front().row(), 2);
    // Show sets the view's selection itself, and that must not come back as a choice of the user.
    QCOMPARE(selected.count(), 0);

    // The selected item moves to the top: the view's selection goes with it.
    FolderItems moved = ItemsOf({{2, "c"}, {0, "a"}, {1, "b"}});
    moved.Select(2);
    model.Show(moved);
    QCOMPARE(selection.selectedRows().front().row(), 0);
    QCOMPARE(selected.count(), 0);

    // Changing the selection model directly stands for the user's click. In the moved order (2, 0,
    // 1) row 2 is item 1, so 1 is reported.
    selection.setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.front().at(0).value<std::optional<int>>(), std::optional<int>(1));
    QCOMPARE(model.Items().Selected(), std::optional<int>(1));
}

QTEST_MAIN(ItemListModelTest)
#include "item_list_model_test.moc"
