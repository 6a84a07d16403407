#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The command line speaks UTF-8 (platform::Utf8Arguments, platform::StandardOutput);
// the card speaks CP932. These convert at that boundary.

// Nothing when CP932 cannot hold the text.
std::optional<std::string> ArgumentToCp932(std::string_view utf8);
std::filesystem::path ArgumentToPath(std::string_view utf8);
// The path's bytes as UTF-8 where the system gives it so; on POSIX a name
// may hold any bytes, so this need not be valid UTF-8.
std::string PathToUtf8(const std::filesystem::path& path);

// A text as a line of text output shows it: bytes that are not UTF-8
// become U+FFFD, and each control character (C0, DEL and C1) becomes "\x"
// and two lowercase hex digits of its code point ("\x0a", "\x1b", "\x85"),
// so that a name on a card can neither break a line nor drive the
// terminal. Backslashes stay as they are, as Windows paths hold them: the
// form is for reading, not for undoing. Showing a shown text again changes
// nothing.
std::string TerminalText(std::string_view utf8);
// CP932 and paths as TerminalText shows them.
std::string Cp932ToTerminal(std::string_view cp932);
std::string PathToTerminal(const std::filesystem::path& path);
