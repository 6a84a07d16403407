/*
 * Cuts CP932 card paths into names and joins them below a root, giving up at the first piece that
 * could climb out. The splitter and the backslash test both advance by whole characters, so a
 * trail byte of 0x5C is not taken for a separator. The pieces are views into the caller's text,
 * which must outlive them.
 */
#include "config/card_path.h"

#include "core/cp932.h"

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

} // namespace

std::vector<std::string_view> CardPathPieces(std::string_view cp932)
{
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        const std::size_t length = CharacterLength(cp932, pos);
        if (IsSeparator(cp932, pos, length)) {
            // Equal positions mean a leading or doubled separator: \a\\b gives only a and b.
            if (pos > pieceStart) {
                pieces.push_back(cp932.substr(pieceStart, pos - pieceStart));
            }
            pieceStart = pos + 1;
        }
        pos += length;
    }
    if (pos > pieceStart) {
        pieces.push_back(cp932.substr(pieceStart));
    }
    return pieces;
}

std::optional<std::filesystem::path> ResolveCardPath(const std::filesystem::path& cardRoot,
                                                     std::string_view cp932Relative)
{
    std::filesystem::path resolved = cardRoot;
    for (const std::string_view piece : CardPathPieces(cp932Relative)) {
        if (!IsConfinedPiece(piece)) {
            return std::nullopt;
        }
        const std::optional<std::filesystem::path> name = Cp932ToNativePath(piece);
        if (!name) {
            return std::nullopt;
        }
        // The checked piece holds no separator or colon, so /= appends it instead of replacing the
        // path.
        resolved /= *name;
    }
    return resolved;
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
