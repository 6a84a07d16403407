#include "ops/sort_list_ctrl.h"

#include "ops/list_row.h"

#include <algorithm>
#include <utility>

namespace {

// std::char_traits<char> compares bytes as unsigned char, as strcmp does, so
// CP932 lead bytes (0x81 and up) and half-width katakana sort after ASCII and
// a text sorts before every longer text it is a prefix of. Reduced to its
// sign so that multiplying by the sort's sign cannot overflow.
int CompareBytes(const std::string& left, const std::string& right)
{
    const int order = left.compare(right);
    return (order > 0) - (order < 0);
}

} // namespace

void CSortListCtrl::SetColumns(std::vector<std::string> titles)
{
    m_rows.clear();
    m_titles = std::move(titles);
    m_directions.assign(m_titles.size(), +1);
}

int CSortListCtrl::RowCount()
{
    return static_cast<int>(m_rows.size());
}

std::string CSortListCtrl::CellText(int row, int column)
{
    if (!HasRow(row) || !HasColumn(column)) {
        return {};
    }
    return m_rows[row].texts[column];
}

void CSortListCtrl::SetCellText(int row, int column, const std::string& text)
{
    if (HasRow(row) && HasColumn(column)) {
        m_rows[row].texts[column] = text;
    }
}

int CSortListCtrl::InsertRow(const RowTexts& texts, int index)
{
    if (texts.size() != m_titles.size()) {
        return -1;
    }
    const int position = (index < 0 || index > RowCount()) ? RowCount() : index;
    m_rows.insert(m_rows.begin() + position, Row{texts});
    return position;
}

void CSortListCtrl::AppendRows(const std::vector<RowTexts>& rows)
{
    for (const RowTexts& texts : rows) {
        InsertRow(texts, -1);
    }
}

RowTexts CSortListCtrl::GetRowTexts(int row)
{
    if (!HasRow(row)) {
        return {};
    }
    return m_rows[row].texts;
}

std::vector<RowTexts> CSortListCtrl::AllRowTexts()
{
    std::vector<RowTexts> all;
    all.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        all.push_back(row.texts);
    }
    return all;
}

void CSortListCtrl::DeleteRow(int row)
{
    if (HasRow(row)) {
        m_rows.erase(m_rows.begin() + row);
    }
}

void CSortListCtrl::DeleteAllRows()
{
    m_rows.clear();
}

bool CSortListCtrl::IsChecked(int row)
{
    return HasRow(row) && m_rows[row].checked;
}

void CSortListCtrl::SetChecked(int row, bool checked)
{
    if (HasRow(row)) {
        m_rows[row].checked = checked;
    }
}

void CSortListCtrl::SetAllChecked(bool checked)
{
    for (Row& row : m_rows) {
        row.checked = checked;
    }
}

int CSortListCtrl::SelectedRow()
{
    const auto selected = std::find_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.selected; });
    return selected == m_rows.end() ? -1 : static_cast<int>(selected - m_rows.begin());
}

void CSortListCtrl::SelectRow(int row)
{
    if (!HasRow(row)) {
        return;
    }
    ClearSelection();
    m_rows[row].selected = true;
}

void CSortListCtrl::ClearSelection()
{
    for (Row& row : m_rows) {
        row.selected = false;
    }
}

bool CSortListCtrl::SortByColumn(int column)
{
    if (!HasColumn(column)) {
        return false;
    }
    // The direction flips even when there is nothing to sort, as a header
    // click on an empty list does.
    m_directions[column] = -m_directions[column];
    const int sign = m_directions[column];
    // Each row carries its own texts, so the comparison always sees the texts
    // as they stood before the sort, whatever order the rows pass through.
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, sign](const Row& first, const Row& second) {
        return CompareBytes(second.texts[column], first.texts[column]) * sign < 0;
    });
    return true;
}

bool CSortListCtrl::SortByColumnAs(int column, int direction)
{
    if (!HasColumn(column) || direction == 0) {
        return false;
    }
    // Stored negated because SortByColumn flips it back before sorting.
    m_directions[column] = direction < 0 ? +1 : -1;
    return SortByColumn(column);
}

int CSortListCtrl::GetItemNumber(int row, int column)
{
    return ParseItemNumber(CellText(row, column));
}

bool CSortListCtrl::HasRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rows.size());
}

bool CSortListCtrl::HasColumn(int column) const
{
    return column >= 0 && column < ColumnCount();
}
