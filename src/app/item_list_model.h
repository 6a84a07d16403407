#pragma once

#include "ops/item_list_control.h"
#include "ops/sort_list_ctrl.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>

class QItemSelectionModel;

// The item list behind the list view: the rows live in a CSortListCtrl, and
// every change of a command reaches the view as the model's signals. Workers
// call the ItemListControl side; each call runs on the GUI thread.
//
// Appended rows reach the view together, at most every 50 ms and when
// ShowPendingRows is called: a fill appends a batch per MGR file, and a view
// update per batch would keep the GUI thread busy. The ItemListControl side
// sees every row at once; any other change first shows the pending rows, so
// the view's rows are always the list's first rows.
class ItemListModel : public QAbstractTableModel, public ItemListControl {
    Q_OBJECT
public:
    ItemListModel(const std::vector<std::string>& titles, QObject* parent);

    // The view's selection, kept the same as the list's one selected row.
    void AttachSelection(QItemSelectionModel* selection);
    // Puts the rows appended since the last time into the view, in one insertion.
    void ShowPendingRows();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int RowCount() override;
    std::string CellText(int row, int column) override;
    void SetCellText(int row, int column, const std::string& text) override;
    int InsertRow(const RowTexts& texts, int index) override;
    void AppendRows(const std::vector<RowTexts>& rows) override;
    RowTexts GetRowTexts(int row) override;
    std::vector<RowTexts> AllRowTexts() override;
    void DeleteRow(int row) override;
    void DeleteAllRows() override;
    bool IsChecked(int row) override;
    void SetChecked(int row, bool checked) override;
    void SetAllChecked(bool checked) override;
    int SelectedRow() override;
    void SelectRow(int row) override;
    bool SortByColumn(int column) override;
    bool SortByColumnAs(int column, int direction) override;
    int GetItemNumber(int row, int column) override;

private:
    template <typename Call>
    auto OnGuiThread(Call&& call);
    bool Sorted(bool sorted);
    void ShowSelectionInView();
    void TakeSelectionFromView();

    // Mutable: the interface's readers are not const, the model's are.
    mutable CSortListCtrl m_list;
    QPointer<QItemSelectionModel> m_selection;
    // The rows the view has been told of: the list's first ones.
    int m_shownRows = 0;
    QTimer m_pendingRowsTimer;
};
