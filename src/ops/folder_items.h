#pragma once

#include "ops/folder_item.h"

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

// The items of the folder shown, in the order the list shows them, with the
// check marks, the one selected item and each column's sort direction. The
// commands change it on the command worker; a front end shows a copy.
class FolderItems {
public:
    struct Sort {
        ItemColumn column;
        bool ascending;
        bool operator==(const Sort&) const = default;
    };

    const std::vector<FolderItem>& All() const { return m_items; }
    bool Empty() const { return m_items.empty(); }
    std::size_t Size() const { return m_items.size(); }

    // Replaces the items; the sort directions stay, as they do for the whole run.
    void Assign(std::vector<FolderItem> items);
    void Append(std::vector<FolderItem> items);
    void Clear();

    // The item at the position; numbers must stay as they are.
    FolderItem& At(std::size_t position) { return m_items.at(position); }
    const FolderItem* Find(int number) const;
    FolderItem* Find(int number);
    std::optional<std::size_t> PositionOf(int number) const;
    // Removes the items; the selection goes with a removed item.
    void Remove(const std::set<int>& numbers);

    // False when no item has the number.
    bool SetChecked(int number, bool checked);
    void SetAllChecked(bool checked);
    // The numbers of the checked items, top to bottom.
    std::vector<int> CheckedNumbers() const;
    std::vector<int> Numbers() const;

    std::optional<int> Selected() const { return m_selected; }
    // The selected item; none when nothing is selected.
    const FolderItem* SelectedItem() const { return m_selected ? Find(*m_selected) : nullptr; }
    // Selecting a number no item has selects nothing.
    void Select(std::optional<int> number);

    // Exchanges the items at two positions; both lose their check marks, as
    // rows taken out of the list and put back do.
    void ExchangePositions(std::size_t first, std::size_t second);

    // Sorts by the column: ascending on its first sort, the other way on each
    // further one. Names compare as CP932 bytes, numbers and dates as the
    // texts the list shows them by (so 10 sorts before 9), sizes by their
    // bytes, and equal items keep their order.
    void SortBy(ItemColumn column);
    // direction < 0 ascending, > 0 descending; the column's next SortBy goes the other way.
    void SortByAs(ItemColumn column, int direction);

    // The column of the last sort and its direction, for the list's header
    // to show; none once the items are in another order (read again, added
    // to, moved).
    std::optional<Sort> Sorted() const { return m_sorted; }

    // The lowest number no item has.
    int NextFreeNumber() const;

    bool operator==(const FolderItems&) const = default;

private:
    std::vector<FolderItem> m_items;
    std::optional<int> m_selected;
    // The sign of each column's last sort: -1 ascending, +1 descending.
    std::array<int, kItemColumnCount> m_directions{+1, +1, +1, +1};
    std::optional<Sort> m_sorted;
};
