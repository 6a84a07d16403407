#include "ops/list_row.h"

#include "core/number_text.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kFirstListYear = 2000;

} // namespace

std::string FormatListDate(std::time_t time)
{
    const std::optional<std::tm> calendar = platform::LocalTime(time);
    if (!calendar) {
        return {};
    }
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%y/%m/%d %H:%M:%S", &*calendar);
    return std::string(buffer, length);
}

std::time_t ListTime(const platform::FileTimes& times)
{
    const std::optional<std::tm> created = platform::LocalTime(times.creation);
    const bool creationUsable = created && created->tm_year + 1900 >= kFirstListYear;
    return creationUsable ? times.creation : times.lastWrite;
}

RowTexts MakeListRow(int itemNumber, const std::string& name, std::time_t time)
{
    return {name, FormatNumber(itemNumber, 0), FormatListDate(time)};
}

int ParseItemNumber(std::string_view text)
{
    const std::int64_t value = text.empty() ? -1 : ParseDecimal(text);
    return value > std::numeric_limits<int>::max() ? -1 : static_cast<int>(value);
}

int NextFreeNumber(ItemListControl& list)
{
    std::vector<int> numbers;
    for (const RowTexts& row : list.AllRowTexts()) {
        const int number = ParseItemNumber(row.at(ItemListControl::kNumberColumn));
        if (number >= 0) {
            numbers.push_back(number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int free = 0;
    while (free < static_cast<int>(numbers.size()) && numbers[static_cast<std::size_t>(free)] == free) {
        ++free;
    }
    return free;
}
