// Any text parses into a store that survives being written out and read back.
#include "fuzz_check.h"

#include "core/ini_file.h"

#include <algorithm>

namespace {

// What a line of INI text can never produce as a key: the parser took such a
// line for a comment, a header or a split at the first '='.
bool CouldBeParsedAsKey(const std::string& key)
{
    return !key.starts_with("//") && !key.starts_with("[") && key.find('=') == std::string::npos &&
           key.find('\n') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CIniFile ini;
    ini.Parse(FuzzText(data, size));

    FUZZ_CHECK(std::is_sorted(ini.sectionNames.begin(), ini.sectionNames.end()));
    FUZZ_CHECK(std::adjacent_find(ini.sectionNames.begin(), ini.sectionNames.end()) == ini.sectionNames.end());
    for (const auto& [section, keys] : ini.sections) {
        // Keys before the first header land in the unnamed section, which has no header.
        FUZZ_CHECK(section.empty() || std::binary_search(ini.sectionNames.begin(), ini.sectionNames.end(), section));
        FUZZ_CHECK(section.find('\n') == std::string::npos);
        for (const auto& [key, value] : keys) {
            FUZZ_CHECK(CouldBeParsedAsKey(key));
            FUZZ_CHECK(value.find('\n') == std::string::npos);
            FUZZ_CHECK(&ini.GetString(section, key) == &value);
        }
    }

    const std::string text = ini.ToText();
    CIniFile reread;
    reread.Parse(text);
    FUZZ_CHECK(reread.sections == ini.sections);
    FUZZ_CHECK(reread.ToText() == text);
    return 0;
}
