/*
 * Holds the folder's items in list order and finds them by number with a linear search. The
 * selection is kept as a number, not a position, so it survives sorting and moving without any
 * update. m_sorted describes the present order and is dropped by changes that may break it, while
 * m_directions outlives them and decides which way the next SortBy goes.
 */
#include "ops/folder_items.h"

#include "ops/item_texts.h"

#include <algorithm>
#include <utility>

void FolderItems::Assign(std::vector<FolderItem> items)
{
    m_items = std::move(items);
    m_selected.reset();
    m_sorted.reset();
}

void FolderItems::Append(std::vector<FolderItem> items)
{
    // Adding nothing leaves the order as it was, so the header's sort mark may stay.
    if (!items.empty()) {
        m_sorted.reset();
    }
    m_items.insert(m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

void FolderItems::Clear()
{
    Assign({});
}

const FolderItem* FolderItems::Find(int number) const
{
    const std::optional<std::size_t> position = PositionOf(number);
    return position ? &m_items[*position] : nullptr;
}

FolderItem* FolderItems::Find(int number)
{
    const std::optional<std::size_t> position = PositionOf(number);
    return position ? &m_items[*position] : nullptr;
}

std::optional<std::size_t> FolderItems::PositionOf(int number) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [number](const FolderItem& item) { return item.number == number; });
    return found == m_items.end() ? std::nullopt : std::optional<std::size_t>(found - m_items.begin());
}

void FolderItems::Remove(const std::set<int>& numbers)
{
    // Taking items out keeps the rest in their order, so m_sorted still holds.
    std::erase_if(m_items, [&](const FolderItem& item) { return numbers.contains(item.number); });
    if (m_selected && numbers.contains(*m_selected)) {
        m_selected.reset();
    }
}

bool FolderItems::SetChecked(int number, bool checked)
{
    FolderItem* item = Find(number);
    if (item != nullptr) {
        item->checked = checked;
    }
    return item != nullptr;
}

void FolderItems::SetAllChecked(bool checked)
{
    for (FolderItem& item : m_items) {
        item.checked = checked;
    }
}

std::vector<int> FolderItems::CheckedNumbers() const
{
    std::vector<int> numbers;
    for (const FolderItem& item : m_items) {
        if (item.checked) {
            numbers.push_back(item.number);
        }
    }
    return numbers;
}

std::vector<int> FolderItems::Numbers() const
{
    std::vector<int> numbers;
    numbers.reserve(m_items.size());
    for (const FolderItem& item : m_items) {
        numbers.push_back(item.number);
    }
    return numbers;
}

void FolderItems::Select(std::optional<int> number)
{
    m_selected = number && Find(*number) != nullptr ? number : std::nullopt;
}

void FolderItems::ExchangePositions(std::size_t first, std::size_t second)
{
    // at() throws for a position outside the list before anything has changed, so the plain
    // indexing below stays in range.
    std::swap(m_items.at(first), m_items.at(second));
    m_sorted.reset();
    m_items[first].checked = false;
    m_items[second].checked = false;
}

void FolderItems::SortBy(ItemColumn column)
{
    // Directions start at +1, so the first flip gives -1, which is ascending.
    int& direction = m_directions[static_cast<std::size_t>(column)];
    // The direction flips even when there is nothing to sort, as a header click on an empty list does.
    direction = -direction;
    // The keys are made once: a date text costs a time-zone conversion.
    std::vector<std::pair<std::string, FolderItem>> keyed;
    keyed.reserve(m_items.size());
    for (FolderItem& item : m_items) {
        // The key has to be made before the item is moved from on the next line.
        std::string key = ItemSortKey(item, column);
        keyed.emplace_back(std::move(key), std::move(item));
    }
    // std::string compares bytes as unsigned char, as strcmp does, so CP932
    // lead bytes and half-width katakana sort after ASCII.
    const int sign = direction;
    m_sorted = Sort{column, direction < 0};
    std::stable_sort(keyed.begin(), keyed.end(), [sign](const auto& first, const auto& second) {
        // The comparison runs from second to first: for "a" and "b" order is positive, and times
        // the ascending sign -1 it is below 0, so "a" goes first. Equal keys give 0 both ways, and
        // the stable sort leaves them as they stood.
        const int order = second.first.compare(first.first);
        return ((order > 0) - (order < 0)) * sign < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        m_items[i] = std::move(keyed[i].second);
    }
}

void FolderItems::SortByAs(ItemColumn column, int direction)
{
    if (direction == 0) {
        return;
    }
    // Stored negated because SortBy flips it back before sorting.
    m_directions[static_cast<std::size_t>(column)] = direction < 0 ? +1 : -1;
    SortBy(column);
}

int FolderItems::NextFreeNumber() const
{
    std::vector<int> numbers = Numbers();
    std::sort(numbers.begin(), numbers.end());
    // Duplicates would stop the count below too early: 0, 0, 1 would give 1, which is taken.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int free = 0;
    // In the sorted numbers each value equals its index until the first gap: 0, 1, 3 stops at
    // index 2 and gives 2. An empty list gives 0, and one without gaps its size.
    while (static_cast<std::size_t>(free) < numbers.size() && numbers[static_cast<std::size_t>(free)] == free) {
        ++free;
    }
    return free;
}
