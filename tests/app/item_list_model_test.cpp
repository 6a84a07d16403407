/*
 * Checks a list model that keeps its rows in two stages: the list that commands read is up to date
 * at once, while the view learns of appended rows later, in one insertion. Any other change must
 * bring the view up to date first, or its row numbers would point at rows the view does not have.
 * The tests use the same object through ItemListControl, as commands do, and through the Qt model,
 * as a view does.
 */
#include "app/item_list_model.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

namespace {

const std::vector<RowTexts> kRows = {{"c", "1", "d1"}, {"a", "2", "d2"}, {"b", "3", "d3"}};

// Whether the view's rows, texts, ticks and selection are the list's.
bool ViewMatchesList(ItemListModel& model, const QItemSelectionModel& selection)
{
    ItemListControl& list = model;
    if (model.rowCount() != list.RowCount()) {
        return false;
    }
    // The row counts are equal by now, so each index used here exists on both sides.
    for (int row = 0; row < list.RowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (model.index(row, column).data().toString().toStdString() != list.CellText(row, column)) {
                return false;
            }
        }
        const bool ticked = model.index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        if (ticked != list.IsChecked(row)) {
            return false;
        }
    }
    const QModelIndexList selected = selection.selectedRows();
    // A negative SelectedRow means no selection, and the view must then have none. Otherwise
    // exactly one row may be selected, and it must be the same one.
    return list.SelectedRow() < 0 ? selected.isEmpty() : selected.size() == 1 && selected.front().row() == list.SelectedRow();
}

} // namespace

class ItemListModelTest : public QObject {
    Q_OBJECT

private slots:
    void appendedBatchesReachTheViewInOneInsertion();
    void anyOtherChangeFirstShowsThePendingRows();
    void aClearedListShowsNoneOfItsEarlierRows();
};

void ItemListModelTest::appendedBatchesReachTheViewInOneInsertion()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    ItemListControl& list = model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    list.AppendRows({kRows[0], kRows[1]});
    list.AppendRows({kRows[2]});

    // Commands read the list as it is; only the view waits.
    QCOMPARE(list.RowCount(), 3);
    QCOMPARE(list.CellText(2, 0), "b");
    QCOMPARE(model.rowCount(), 0);
    // The insertion comes from the event loop, so the check is repeated until it has run. Two
    // batches of two and one rows give a single rowsInserted signal.
    QTRY_COMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("c"));
    QCOMPARE(model.index(2, 0).data().toString(), QString("b"));
}

void ItemListModelTest::anyOtherChangeFirstShowsThePendingRows()
{
    const struct {
        const char* change;
        std::function<void(ItemListControl&)> make;
    } changes[] = {
        {"sort", [](ItemListControl& list) { list.SortByColumn(0); }},
        {"sort as", [](ItemListControl& list) { list.SortByColumnAs(0, 1); }},
        {"tick", [](ItemListControl& list) { list.SetChecked(2, true); }},
        {"tick all", [](ItemListControl& list) { list.SetAllChecked(true); }},
        {"select", [](ItemListControl& list) { list.SelectRow(2); }},
        {"insert", [](ItemListControl& list) { list.InsertRow({"new", "9", "d9"}, 1); }},
        {"delete", [](ItemListControl& list) { list.DeleteRow(1); }},
        {"rename", [](ItemListControl& list) { list.SetCellText(2, 0, "renamed"); }},
    };
    for (const auto& [change, make] : changes) {
        ItemListModel model({"name", "number", "date"}, nullptr);
        QItemSelectionModel selection(&model);
        model.AttachSelection(&selection);
        // No event is processed between this append and the change, so all three rows are still
        // pending when the change arrives.
        model.AppendRows(kRows);

        make(model);

        // The name of the change is the failure message, which tells which entry of the table
        // broke.
        QVERIFY2(ViewMatchesList(model, selection), change);
    }
}

void ItemListModelTest::aClearedListShowsNoneOfItsEarlierRows()
{
    ItemListModel model({"name", "number", "date"}, nullptr);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.AppendRows(kRows);

    // The three rows are cleared while still pending. Their delayed insertion must not bring them
    // back or add to the one row appended afterwards.
    model.DeleteAllRows();
    model.AppendRows({kRows[1]});

    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("a"));
    // This gives a leftover insertion time to arrive; the counts would then show extra rows or a
    // second signal.
    QTest::qWait(100);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(inserted.count(), 1);
}

QTEST_MAIN(ItemListModelTest)
#include "item_list_model_test.moc"
