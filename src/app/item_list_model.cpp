/*
 * Puts one list, m_list, before both a Qt view and the commands. The commands' methods run on the
 * GUI thread while the caller waits, so the list needs no lock. m_shownRows is the number of rows
 * the view has been told of; it falls behind the list only after AppendRows, until the timer or
 * the next changing call announces the rest. The selection is kept in step both ways between the
 * list and the view's selection model.
 */
#include "app/item_list_model.h"

#include "app/gui_thread.h"
#include "app/qt_text.h"

#include <QItemSelectionModel>

#include <algorithm>

ItemListModel::ItemListModel(const std::vector<std::string>& titles, QObject* parent)
    : QAbstractTableModel(parent)
{
    m_list.SetColumns(titles);
    m_pendingRowsTimer.setSingleShot(true);
    m_pendingRowsTimer.setInterval(50);
    connect(&m_pendingRowsTimer, &QTimer::timeout, this, &ItemListModel::ShowPendingRows);
}

// The return type is deduced from the body, so this definition must stand before the first call.
template <typename Call>
auto ItemListModel::OnGuiThread(Call&& call)
{
    return RunOnGuiThread(this, std::forward<Call>(call));
}

void ItemListModel::AttachSelection(QItemSelectionModel* selection)
{
    m_selection = selection;
    // Changes made by ShowSelectionInView come back through this signal too; they merely store the
    // same row in the list again.
    connect(selection, &QItemSelectionModel::selectionChanged, this, &ItemListModel::TakeSelectionFromView);
}

void ItemListModel::ShowPendingRows()
{
    OnGuiThread([this] {
        m_pendingRowsTimer.stop();
        const int count = m_list.RowCount();
        // With nothing pending this does nothing, so the other methods can call it without
        // checking first.
        if (count <= m_shownRows) {
            return;
        }
        // With 10 rows shown and 25 in the list, rows 10 to 24 are announced. m_shownRows may
        // change only between the begin and end calls, as rowCount reports it.
        beginInsertRows(QModelIndex(), m_shownRows, count - 1);
        m_shownRows = count;
        endInsertRows();
    });
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    // The view must not see appended rows before they are announced, hence m_shownRows and not the
    // list's own count. Items of a table have no children, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : m_shownRows;
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list.ColumnCount();
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return FromCp932(m_list.CellText(index.row(), index.column()));
    }
    if (role == Qt::CheckStateRole && index.column() == kNameColumn) {
        return m_list.IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

bool ItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != kNameColumn) {
        return false;
    }
    // Only Checked ticks the row; a partially checked value counts as unchecked.
    m_list.SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_list.ColumnCount()) {
        return {};
    }
    return FromCp932(m_list.Titles()[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags itemFlags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kNameColumn) {
        itemFlags |= Qt::ItemIsUserCheckable;
    }
    return itemFlags;
}

int ItemListModel::RowCount()
{
    return OnGuiThread([this] { return m_list.RowCount(); });
}

std::string ItemListModel::CellText(int row, int column)
{
    return OnGuiThread([&] { return m_list.CellText(row, column); });
}

void ItemListModel::SetCellText(int row, int column, const std::string& text)
{
    OnGuiThread([&] {
        // A row still pending lies beyond rowCount, and index() would return an invalid index for
        // it.
        ShowPendingRows();
        m_list.SetCellText(row, column, text);
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    });
}

int ItemListModel::InsertRow(const RowTexts& texts, int index)
{
    return OnGuiThread([&] {
        // Refused before beginInsertRows, because an announced insertion must then take place.
        if (static_cast<int>(texts.size()) != m_list.ColumnCount()) {
            return -1;
        }
        ShowPendingRows();
        const int count = m_list.RowCount();
        // The view has to hear the position before the row exists. With 5 rows, both -1 and 9 mean
        // position 5. This must agree with where m_list.InsertRow puts the row for the same index.
        const int position = index < 0 || index > count ? count : index;
        beginInsertRows(QModelIndex(), position, position);
        const int inserted = m_list.InsertRow(texts, index);
        m_shownRows = m_list.RowCount();
        endInsertRows();
        return inserted;
    });
}

void ItemListModel::AppendRows(const std::vector<RowTexts>& rows)
{
    OnGuiThread([&] {
        m_list.AppendRows(rows);
        // The rows are in the list at once, so RowCount and the text getters already include them.
        // A running timer is not restarted; otherwise a steady stream of appends could put off the
        // display for as long as it lasts.
        if (m_list.RowCount() > m_shownRows && !m_pendingRowsTimer.isActive()) {
            m_pendingRowsTimer.start();
        }
    });
}

RowTexts ItemListModel::GetRowTexts(int row)
{
    return OnGuiThread([&] { return m_list.GetRowTexts(row); });
}

std::vector<RowTexts> ItemListModel::AllRowTexts()
{
    return OnGuiThread([this] { return m_list.AllRowTexts(); });
}

void ItemListModel::DeleteRow(int row)
{
    OnGuiThread([&] {
        if (row < 0 || row >= m_list.RowCount()) {
            return;
        }
        // The row to be removed may itself be pending, and the view can only remove rows it knows
        // of.
        ShowPendingRows();
        beginRemoveRows(QModelIndex(), row, row);
        m_list.DeleteRow(row);
        m_shownRows = m_list.RowCount();
        endRemoveRows();
    });
}

void ItemListModel::DeleteAllRows()
{
    OnGuiThread([this] {
        // A reset makes the view forget all its rows, so pending ones need no announcement first;
        // the timer is stopped because nothing is left for it to show.
        beginResetModel();
        m_pendingRowsTimer.stop();
        m_list.DeleteAllRows();
        m_shownRows = 0;
        endResetModel();
    });
}

bool ItemListModel::IsChecked(int row)
{
    return OnGuiThread([&] { return m_list.IsChecked(row); });
}

void ItemListModel::SetChecked(int row, bool checked)
{
    OnGuiThread([&] {
        // setData rejects an invalid index, so without this the tick for a pending row would be
        // lost. A row out of range is ignored the same way.
        ShowPendingRows();
        setData(index(row, kNameColumn), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    });
}

void ItemListModel::SetAllChecked(bool checked)
{
    OnGuiThread([&] {
        ShowPendingRows();
        m_list.SetAllChecked(checked);
        // An empty list has no last row to name in the signal.
        if (m_list.RowCount() > 0) {
            emit dataChanged(index(0, kNameColumn), index(m_list.RowCount() - 1, kNameColumn), {Qt::CheckStateRole});
        }
    });
}

int ItemListModel::SelectedRow()
{
    return OnGuiThread([this] { return m_list.SelectedRow(); });
}

void ItemListModel::SelectRow(int row)
{
    OnGuiThread([&] {
        ShowPendingRows();
        m_list.SelectRow(row);
        ShowSelectionInView();
    });
}

bool ItemListModel::SortByColumn(int column)
{
    return OnGuiThread([&] {
        // Pending rows are announced first because a layout change may reorder rows but not add
        // any.
        ShowPendingRows();
        emit layoutAboutToBeChanged();
        // The argument is evaluated first, so the sort falls between layoutAboutToBeChanged and
        // the layoutChanged that Sorted emits.
        return Sorted(m_list.SortByColumn(column));
    });
}

bool ItemListModel::SortByColumnAs(int column, int direction)
{
    return OnGuiThread([&] {
        ShowPendingRows();
        emit layoutAboutToBeChanged();
        return Sorted(m_list.SortByColumnAs(column, direction));
    });
}

bool ItemListModel::Sorted(bool sorted)
{
    // Emitted even when the sort reports false, to complete the pair. Persistent indexes are not
    // remapped, so the view's selection would otherwise stay at the old row number.
    emit layoutChanged();
    // The list moved the selected row with its texts; the view follows it there.
    ShowSelectionInView();
    return sorted;
}

int ItemListModel::GetItemNumber(int row, int column)
{
    return OnGuiThread([&] { return m_list.GetItemNumber(row, column); });
}

void ItemListModel::ShowSelectionInView()
{
    // Without an attached selection model the list still keeps its own selected row.
    if (!m_selection) {
        return;
    }
    const int row = m_list.SelectedRow();
    if (row < 0) {
        // Unlike clearSelection, clear also drops the current index.
        m_selection->clear();
        return;
    }
    const QModelIndex cell = index(row, kNameColumn);
    // The whole row is selected, since selectedRows in TakeSelectionFromView reports only rows
    // selected in every column.
    m_selection->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ItemListModel::TakeSelectionFromView()
{
    const QModelIndexList rows = m_selection->selectedRows();
    if (rows.isEmpty()) {
        m_list.ClearSelection();
    } else {
        // The list holds one selected row, so only the first is taken.
        m_list.SelectRow(rows.front().row());
    }
}
