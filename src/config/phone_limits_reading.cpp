/*
 * Turns a folder's two limit texts into numbers, or into nothing. Both go through one range check,
 * so a zero or too large value ends up unset just as an empty one does. The limits are judged
 * apart: a bad one is logged and left unset while the other still counts.
 */
#include "config/phone_limits_reading.h"

#include "core/activity_log.h"
#include "core/number_text.h"
#include "core/system_texts.h"

#include <string_view>

namespace {

// The result lies in 1 to largest, which is what lets the callers cast it to their own types
// without loss.
std::optional<std::int64_t> PositiveUpTo(std::string_view text, std::int64_t largest)
{
    if (text.empty()) {
        return std::nullopt;
    }
    const std::int64_t value = ParseDecimal(text);
    if (value < 1 || value > largest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<PhoneLimits::Box> ParseImageBox(const std::string& value)
{
    const std::size_t x = value.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view text(value);
    const std::optional<std::int64_t> width = PositiveUpTo(text.substr(0, x), kMaxImageSide);
    // For "240x" the split is at 3 and substr(4) gives the empty end of the text without throwing;
    // the height then fails and the width is dropped with it.
    const std::optional<std::int64_t> height = PositiveUpTo(text.substr(x + 1), kMaxImageSide);
    if (!width || !height) {
        return std::nullopt;
    }
    return PhoneLimits::Box{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<std::uint64_t> ParseDataFileLimit(const std::string& value)
{
    const std::optional<std::int64_t> bytes = PositiveUpTo(value, static_cast<std::int64_t>(kMaxDataFileLimit));
    if (!bytes) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(*bytes);
}

PhoneLimits ReadPhoneLimits(const std::string& imageSizeValue, const std::string& dataFileSizeValue,
                            const std::string& logName)
{
    PhoneLimits limits;
    if (!imageSizeValue.empty()) {
        limits.maxImageSize = ParseImageBox(imageSizeValue);
        if (!limits.maxImageSize) {
            WriteLog(Text(SystemText::MaxImageSizeIgnored) + logName);
        }
    }
    if (!dataFileSizeValue.empty()) {
        limits.maxDataFileBytes = ParseDataFileLimit(dataFileSizeValue);
        if (!limits.maxDataFileBytes) {
            WriteLog(Text(SystemText::MaxDataFileSizeIgnored) + logName);
        }
    }
    return limits;
}
