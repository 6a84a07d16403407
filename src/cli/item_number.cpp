#include "cli/item_number.h"

#include "core/number_text.h"

std::optional<int> ParseItemNumber(std::string_view text)
{
    constexpr std::int64_t kLargestNumber = 9999;
    // ParseDecimal takes only non-empty texts; too many digits give -1, as non-digits do.
    const std::int64_t value = text.empty() ? -1 : ParseDecimal(text);
    if (value < 0 || value > kLargestNumber) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}
