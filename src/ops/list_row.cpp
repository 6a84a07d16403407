/*
 * Converts between item data and the texts of a list row. Times become local date texts and are
 * read back from them, and number cells become integers, with -1 for unusable ones. Finding a free
 * number builds on that parsing and skips such cells.
 */
#include "ops/list_row.h"

#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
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
    if (!platform::kCreationTimeSettable) {
        return times.lastWrite;
    }
    const std::optional<std::tm> created = platform::LocalTime(times.creation);
    // tm_year counts from 1900: a creation in 1999 has 99, falls below 2000 and gives way to the
    // last write time, as does one without a local form.
    const bool creationUsable = created && created->tm_year + 1900 >= kFirstListYear;
    return creationUsable ? times.creation : times.lastWrite;
}

std::time_t UserFolderTime(const platform::FileTimes& times)
{
    return platform::kCreationTimeSettable ? times.creation : times.lastWrite;
}

namespace {

// A decimal number after any white space, leading zeros allowed.
std::optional<int> ReadNumber(std::string_view text, std::size_t& position)
{
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    const std::size_t start = position;
    int value = 0;
    // Nine digits at most, so the value cannot overflow an int; a tenth digit is left for the next
    // read.
    while (position < text.size() && text[position] >= '0' && text[position] <= '9' && position - start < 9) {
        value = value * 10 + (text[position] - '0');
        ++position;
    }
    return position > start ? std::optional<int>(value) : std::nullopt;
}

// The next character that is not white space, whatever it is.
bool SkipSeparator(std::string_view text, std::size_t& position)
{
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    // Steps past the separator; false when the text has ended.
    return position++ < text.size();
}

} // namespace

std::optional<std::time_t> ParseListDate(std::string_view text)
{
    std::array<int, 6> fields{};
    std::size_t position = 0;
    // "24/03/05 07:08:09" gives 24, 3, 5, 7, 8, 9. Anything after the sixth number is not looked
    // at.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The day and the hour are parted by a blank, which the number's reading skips.
        if (i != 0 && i != 3 && !SkipSeparator(text, position)) {
            return std::nullopt;
        }
        const std::optional<int> number = ReadNumber(text, position);
        if (!number) {
            return std::nullopt;
        }
        fields[i] = *number;
    }
    std::tm calendar{};
    // Year 24 becomes 124, as tm_year counts from 1900; months count from 0.
    calendar.tm_year = 2000 + fields[0] - 1900;
    calendar.tm_mon = fields[1] - 1;
    calendar.tm_mday = fields[2];
    calendar.tm_hour = fields[3];
    calendar.tm_min = fields[4];
    calendar.tm_sec = fields[5];
    // Lets mktime work out whether daylight saving time applies at that date.
    calendar.tm_isdst = -1;
    // Values out of range are carried over, not refused: month 13 of year 24 becomes January 2025.
    const std::time_t time = std::mktime(&calendar);
    return time == static_cast<std::time_t>(-1) ? std::nullopt : std::optional<std::time_t>(time);
}

RowTexts MakeListRow(int itemNumber, const std::string& name, std::time_t time)
{
    return {name, FormatNumber(itemNumber, 0), FormatListDate(time)};
}

int ParseItemNumber(std::string_view text)
{
    const std::int64_t value = text.empty() ? -1 : ParseDecimal(text);
    // Compared while still 64 bits wide, since narrowing first would hide a number too large for
    // an int.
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
    // The search below expects each number at its own index, which duplicates would shift: 0, 1,
    // 1, 2 would give 2 although it is used. Without them 0, 1, 3 gives 2, and an empty list gives
    // 0.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int free = 0;
    while (free < static_cast<int>(numbers.size()) && numbers[static_cast<std::size_t>(free)] == free) {
        ++free;
    }
    return free;
}
