#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Card paths of a model definition are CP932 texts relative to the card root,
// with backslashes between the folder names. Nothing built from them may reach
// outside the card root.

// The folder and file names of the card path, in order: the text cut at '\'
// and '/' (not at a 0x5C that is the second byte of a double-byte
// character), empty pieces skipped.
std::vector<std::string_view> CardPathPieces(std::string_view cp932);

// The native path of the card path below cardRoot. The text is cut at '\' and
// '/' (not at a 0x5C that is the second byte of a double-byte character) and
// empty pieces are skipped. nullopt when a piece could leave the card or name
// a drive: one made only of dots and blanks (".", "..", and what Windows trims
// to them), one holding ':' or a zero byte, or one CP932 cannot convert.
std::optional<std::filesystem::path> ResolveCardPath(const std::filesystem::path& cardRoot,
                                                     std::string_view cp932Relative);

// True when the last character of the CP932 text is a backslash, not the
// second byte of a double-byte character such as 表 (0x95 0x5C).
bool EndsWithBackslash(std::string_view cp932);
