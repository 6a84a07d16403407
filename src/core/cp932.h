#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Conversions between CP932 (Shift-JIS) texts, which the core keeps everywhere,
// UTF-8, and native file system paths. The only module that knows the code page.

// UTF-8 to CP932. Unicode look-alikes that CP932 maps differently (wave dash,
// double vertical line, minus sign, cent, pound, not sign, em dash) are first
// normalised to the characters CP932 holds; anything else outside CP932 fails.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
// The same, but every character outside CP932 becomes the replacement text "〓".
// Only for making display names.
std::string Utf8ToCp932Lossy(std::string_view utf8);
// The characters of a UTF-8 text that CP932 cannot hold, each once, in the
// order they first come (UTF-8; a malformed byte counts as one character).
std::vector<std::string> Utf8CharactersOutsideCp932(std::string_view utf8);
// CP932 to UTF-8; nullopt when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);
// CP932 to UTF-8 for showing: invalid bytes become U+FFFD.
std::string Cp932ToUtf8Lossy(std::string_view cp932);

// A text the C library wrote in its current locale's encoding (strftime), as CP932;
// nullopt when it holds characters outside CP932.
std::optional<std::string> LocaleTextToCp932(std::string_view text);

// One CP932 text (a file or folder name, a card root) as a native path.
std::optional<std::filesystem::path> Cp932ToNativePath(std::string_view cp932);
// A native path as CP932; nullopt when it holds characters outside CP932.
std::optional<std::string> NativePathToCp932(const std::filesystem::path& path);
// A native path as CP932 for a log line or a display name: never fails.
std::string NativePathToCp932Lossy(const std::filesystem::path& path);

// True for the first byte of a double-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
