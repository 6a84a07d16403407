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

// Paths below one folder, made as folder / name makes them but from one text:
// the folder's path is not copied and parsed again for each name, and a path
// that is only looked for need not be made at all, which counts where a card
// folder of thousands of files is read.
class FolderPathJoiner {
public:
    using Text = std::filesystem::path::string_type;
    using NameView = std::basic_string_view<std::filesystem::path::value_type>;

    explicit FolderPathJoiner(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    // folder / name, for one name that holds no separator and no drive.
    std::filesystem::path Join(NameView name) const;
    // What ResolveCardPath(folder, cp932Relative) gives, as the path's native text.
    std::optional<Text> ResolveText(std::string_view cp932Relative) const;
    // The name that a text ResolveText gave has directly in the folder;
    // nothing for the folder itself or a path deeper down.
    std::optional<NameView> NameInFolder(const Text& resolved) const;

private:
    std::filesystem::path m_folder;
    // The folder's path as joining a name to it begins.
    Text m_prefix;
};

// True when the last character of the CP932 text is a backslash, not the
// second byte of a double-byte character such as 表 (0x95 0x5C).
bool EndsWithBackslash(std::string_view cp932);
