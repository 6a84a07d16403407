#pragma once

#include <string>
#include <vector>

// The texts of one row of the item list, in column order: the item's name,
// its number in plain decimal and the date of its data file. CP932.
using RowTexts = std::vector<std::string>;

// What the commands need of the item list. A worker calls these from its
// thread; the window carries each call out on its GUI thread. Rows are
// addressed by their position on screen; a position that does not exist
// reads as empty (or -1, false) and changes nothing.
class ItemListControl {
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kNumberColumn = 1;
    static constexpr int kDateColumn = 2;

    virtual ~ItemListControl() = default;

    virtual int RowCount() = 0;
    virtual std::string CellText(int row, int column) = 0;
    virtual void SetCellText(int row, int column, const std::string& text) = 0;

    // Inserts an unchecked, unselected row before the index (negative: at
    // the end). Returns the row's index, or -1 when the number of texts is
    // not the number of columns.
    virtual int InsertRow(const RowTexts& texts, int index) = 0;
    // Appends the rows in one go, as InsertRow at the end would one by one.
    virtual void AppendRows(const std::vector<RowTexts>& rows) = 0;
    // The texts of every column of the row; empty past the last row.
    virtual RowTexts GetRowTexts(int row) = 0;
    // Every row's texts, top to bottom, in one go.
    virtual std::vector<RowTexts> AllRowTexts() = 0;
    virtual void DeleteRow(int row) = 0;
    virtual void DeleteAllRows() = 0;

    virtual bool IsChecked(int row) = 0;
    virtual void SetChecked(int row, bool checked) = 0;
    virtual void SetAllChecked(bool checked) = 0;
    // The one selected row, or -1.
    virtual int SelectedRow() = 0;
    virtual void SelectRow(int row) = 0;

    // Sorts by the column's texts as CP932 bytes: ascending on a column's
    // first sort, the other way on each further one. False, and nothing
    // changes, for a column that does not exist.
    virtual bool SortByColumn(int column) = 0;
    // direction -1 ascending, +1 descending; the column's next SortByColumn
    // goes the other way.
    virtual bool SortByColumnAs(int column, int direction) = 0;
    // The cell's text as a decimal number; -1 when it holds anything but digits.
    virtual int GetItemNumber(int row, int column) = 0;
};
