#pragma once

#include "ops/item_list_control.h"

#include <string>
#include <vector>

// The item list held in memory: rows of CP932 texts with a check mark, one
// selected row and a sort direction per column. The window's list view shows
// it, and the command tests drive it directly. Not thread-safe: every call
// comes from one thread (the GUI thread in the application).
//
// Choices where the list control's own behaviour is loose:
// - InsertRow with an index past the last row appends the row.
// - Positions that do not exist are ignored by the setters, SelectRow
//   included; ClearSelection is the way to select nothing.
// - Rows that compare equal keep their relative order when sorted.
// - SortByColumnAs takes any negative direction as ascending and any
//   positive one as descending; 0 names no direction and is refused, since
//   a stored 0 would leave the column unsortable from then on.
class CSortListCtrl : public ItemListControl {
public:
    // Replaces the columns; removes every row and resets every direction so
    // that each column's first sort is ascending.
    void SetColumns(std::vector<std::string> titles);
    const std::vector<std::string>& Titles() const { return m_titles; }
    int ColumnCount() const { return static_cast<int>(m_titles.size()); }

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
    void ClearSelection();

    bool SortByColumn(int column) override;
    bool SortByColumnAs(int column, int direction) override;
    int GetItemNumber(int row, int column) override;

private:
    struct Row {
        RowTexts texts;
        bool checked = false;
        // Kept on the row itself so the selection follows it through sorts,
        // inserts and deletes without any bookkeeping.
        bool selected = false;
    };

    bool HasRow(int row) const;
    bool HasColumn(int column) const;

    std::vector<std::string> m_titles;
    // The sign of each column's last sort: -1 ascending, +1 descending.
    std::vector<int> m_directions;
    std::vector<Row> m_rows;
};
