// A pattern that passes the check formats safely and exactly as printf would;
// one that fails it never reaches printf.
#include "fuzz_check.h"

#include "config/name_pattern.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view pattern = FuzzText(data, size);
    const bool safe = IsSafeIntegerPattern(pattern);
    for (const int value : {0, 1, -1, 99, 12345, INT_MAX, INT_MIN}) {
        const std::optional<std::string> name = FormatIntegerPattern(pattern, value);
        if (!safe) {
            FUZZ_CHECK(!name);
            continue;
        }
        if (!name) {
            continue;
        }
        FUZZ_CHECK(name->size() < 256);
        // Room for the whole result whatever it is: the pattern's own bytes plus one short field.
        const std::string format(pattern);
        std::vector<char> buffer(format.size() + 512);
        const int written = std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
        FUZZ_CHECK(written >= 0 && static_cast<std::size_t>(written) == name->size());
        FUZZ_CHECK(std::string_view(buffer.data(), name->size()) == *name);
    }
    return 0;
}
