#include "config/card_path.h"

#include "core/cp932.h"

#include <algorithm>
#include <utility>

namespace {

std::size_t CharacterLength(std::string_view text, std::size_t pos)
{
    // A lead byte at the very end counts as one byte, so callers never step past the text.
    const bool doubleByte = IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size();
    return doubleByte ? 2 : 1;
}

bool IsSeparator(std::string_view text, std::size_t pos, std::size_t length)
{
    return length == 1 && (text[pos] == '\\' || text[pos] == '/');
}

// Windows drops trailing dots and blanks from a name, so "... " walks up like
// "..". Neither byte, nor ':' or a zero byte, occurs inside a double-byte
// character, so a byte test is right.
bool IsConfinedPiece(std::string_view piece)
{
    if (piece.find_first_not_of(". ") == std::string_view::npos) {
        return false;
    }
    return piece.find(':') == std::string_view::npos && piece.find('\0') == std::string_view::npos;
}

// Calls onPiece with each piece of the card path, as CardPathPieces gives
// them, until it returns false; false then.
template <typename OnPiece>
bool ForEachPiece(std::string_view cp932, OnPiece onPiece)
{
    std::size_t pieceStart = 0;
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        const std::size_t length = CharacterLength(cp932, pos);
        if (IsSeparator(cp932, pos, length)) {
            if (pos > pieceStart && !onPiece(cp932.substr(pieceStart, pos - pieceStart))) {
                return false;
            }
            pieceStart = pos + 1;
        }
        pos += length;
    }
    return pos <= pieceStart || onPiece(cp932.substr(pieceStart));
}

} // namespace

std::vector<std::string_view> CardPathPieces(std::string_view cp932)
{
    std::vector<std::string_view> pieces;
    ForEachPiece(cp932, [&](std::string_view piece) {
        pieces.push_back(piece);
        return true;
    });
    return pieces;
}

std::optional<std::filesystem::path> ResolveCardPath(const std::filesystem::path& cardRoot,
                                                     std::string_view cp932Relative)
{
    std::optional<FolderPathJoiner::Text> text = FolderPathJoiner(cardRoot).ResolveText(cp932Relative);
    if (!text) {
        return std::nullopt;
    }
    return std::filesystem::path(std::move(*text));
}

FolderPathJoiner::FolderPathJoiner(const std::filesystem::path& folder)
    : m_folder(folder), m_prefix((folder / "_").native())
{
    // What joining puts between the folder and a name (a separator, or none
    // where the folder's path ends in one or is empty) is what it puts before "_".
    m_prefix.pop_back();
}

std::filesystem::path FolderPathJoiner::Join(NameView name) const
{
    Text joined = m_prefix;
    joined += name;
    return std::filesystem::path(std::move(joined));
}

std::optional<FolderPathJoiner::Text> FolderPathJoiner::ResolveText(std::string_view cp932Relative) const
{
    Text joined = m_prefix;
    const bool confined = ForEachPiece(cp932Relative, [&](std::string_view piece) {
        if (!IsConfinedPiece(piece)) {
            return false;
        }
        // Past the first name, joining always puts the preferred separator.
        if (joined.size() > m_prefix.size()) {
            joined += std::filesystem::path::preferred_separator;
        }
        // ASCII is the same in every native encoding; names made from patterns mostly are.
        if (std::all_of(piece.begin(), piece.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
            joined.append(piece.begin(), piece.end());
            return true;
        }
        const std::optional<std::filesystem::path> name = Cp932ToNativePath(piece);
        if (name) {
            joined += name->native();
        }
        return name.has_value();
    });
    if (!confined) {
        return std::nullopt;
    }
    // No piece: the folder itself.
    return joined.size() > m_prefix.size() ? joined : m_folder.native();
}

std::optional<FolderPathJoiner::NameView> FolderPathJoiner::NameInFolder(const Text& resolved) const
{
    if (resolved.size() <= m_prefix.size() || resolved.compare(0, m_prefix.size(), m_prefix) != 0) {
        return std::nullopt;
    }
    // Pieces hold no separator, so only a second piece puts one.
    const NameView name = NameView(resolved).substr(m_prefix.size());
    if (name.find(std::filesystem::path::preferred_separator) != NameView::npos) {
        return std::nullopt;
    }
    return name;
}

bool EndsWithBackslash(std::string_view cp932)
{
    // Scanned from the start, because the last byte alone cannot tell a backslash from a trail
    // byte.
    bool lastIsBackslash = false;
    for (std::size_t pos = 0; pos < cp932.size();) {
        const std::size_t length = CharacterLength(cp932, pos);
        lastIsBackslash = length == 1 && cp932[pos] == '\\';
        pos += length;
    }
    return lastIsBackslash;
}
