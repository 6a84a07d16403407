#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The command line speaks UTF-8 (platform::Utf8Arguments, platform::UseUtf8Console);
// the card speaks CP932. These convert at that boundary.

// Nothing when CP932 cannot hold the text.
std::optional<std::string> ArgumentToCp932(std::string_view utf8);
std::string Cp932ToTerminal(std::string_view cp932);
std::filesystem::path ArgumentToPath(std::string_view utf8);
std::string PathToTerminal(const std::filesystem::path& path);
