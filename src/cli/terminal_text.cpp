/*
 * Converts text and paths between the terminal's UTF-8 and the CP932 or native forms.
 */
#include "cli/terminal_text.h"

#include "core/cp932.h"

std::optional<std::string> ArgumentToCp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8);
}

std::string Cp932ToTerminal(std::string_view cp932)
{
    return Cp932ToUtf8Lossy(cp932);
}

std::filesystem::path ArgumentToPath(std::string_view utf8)
{
    // The char8_t string makes the path read these bytes as UTF-8, not in the native narrow
    // encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToTerminal(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}
