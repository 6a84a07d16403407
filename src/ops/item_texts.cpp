#include "ops/item_texts.h"

#include "core/number_text.h"

#include <boost/format.hpp>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kFirstListYear = 2000;

std::string FormatLocalTime(std::time_t time, const char* format)
{
    const std::optional<std::tm> calendar = platform::LocalTime(time);
    if (!calendar) {
        return {};
    }
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &*calendar);
    return std::string(buffer, length);
}

// The local time's distance from UTC in seconds: the calendar form read as if
// it were UTC, less the time itself. strftime's %z is not written the same way
// by every C library.
long OffsetFromUtc(std::time_t time, const std::tm& local)
{
    using namespace std::chrono;
    const sys_days day = year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1))
                         / std::chrono::day(static_cast<unsigned>(local.tm_mday));
    const seconds asUtc = day.time_since_epoch() + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
    return static_cast<long>(asUtc.count() - static_cast<long long>(time));
}

} // namespace

std::string FormatListDate(std::time_t time)
{
    return FormatLocalTime(time, "%y/%m/%d %H:%M:%S");
}

std::time_t ListTime(const platform::FileTimes& times)
{
    if (!platform::kCreationTimeSettable) {
        return times.lastWrite;
    }
    const std::optional<std::tm> created = platform::LocalTime(times.creation);
    const bool creationUsable = created && created->tm_year + 1900 >= kFirstListYear;
    return creationUsable ? times.creation : times.lastWrite;
}

std::time_t UserFolderTime(const platform::FileTimes& times)
{
    return platform::kCreationTimeSettable ? times.creation : times.lastWrite;
}

std::string ItemCellText(const FolderItem& item, ItemColumn column)
{
    switch (column) {
    case ItemColumn::Name:
        return item.name;
    case ItemColumn::Number:
        return FormatNumber(item.number, 0);
    case ItemColumn::Date:
        return FormatListDate(ListTime(item.times));
    case ItemColumn::Size:
        return item.dataFile.Empty() ? std::string() : FormatKilobytes(item.size);
    }
    return {};
}

std::string FormatKilobytes(std::uintmax_t bytes)
{
    const std::string digits = std::to_string(bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped + " KB";
}

std::string ItemSortKey(const FolderItem& item, ItemColumn column)
{
    if (column != ItemColumn::Size) {
        return ItemCellText(item, column);
    }
    // Fixed-width decimal compares as bytes in the order of the numbers.
    std::string key = std::to_string(item.size);
    return std::string(20 - key.size(), '0') + key;
}

std::string UserFolderNodeText(const std::string& name, int number, const platform::FileTimes& times)
{
    return boost::str(boost::format("%1%|%2%|%3%") % name % number % FormatListDate(UserFolderTime(times)));
}

std::string FormatIsoLocalTime(std::time_t time)
{
    const std::optional<std::tm> local = platform::LocalTime(time);
    if (!local) {
        return {};
    }
    const long offset = OffsetFromUtc(time, *local);
    const long minutes = std::labs(offset) / 60;
    const auto twoDigits = [](long value) { return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10); };
    return FormatLocalTime(time, "%Y-%m-%dT%H:%M:%S") + (offset < 0 ? "-" : "+") + twoDigits(minutes / 60) + ":"
           + twoDigits(minutes % 60);
}
