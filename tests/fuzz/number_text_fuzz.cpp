// Number texts against the standard library: the parser accepts exactly the
// decimal texts that fit, and the formatter writes what printf writes.
#include "fuzz_check.h"

#include "core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::optional<std::int64_t> StandardDecimal(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void CheckParser(std::string_view text)
{
    if (!text.empty()) {
        FUZZ_CHECK(ParseDecimal(text) == StandardDecimal(text).value_or(-1));
    }
}

// The first eight bytes are the value, the ninth the width (within what a
// display or a file name could ask for).
void CheckFormat(const std::uint8_t* data, std::size_t size)
{
    std::int64_t value = 0;
    if (size < sizeof value + 1) {
        return;
    }
    std::memcpy(&value, data, sizeof value);
    const int width = data[sizeof value] % 32;
    const std::string text = FormatNumber(value, width);

    char expected[64];
    const int length = std::snprintf(expected, sizeof expected, "%0*lld", width, static_cast<long long>(value));
    FUZZ_CHECK(length > 0 && text == std::string_view(expected, static_cast<std::size_t>(length)));
    if (value >= 0) {
        FUZZ_CHECK(ParseDecimal(text) == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckParser(FuzzText(data, size));
    CheckFormat(data, size);
    return 0;
}
