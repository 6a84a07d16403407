/*
 * Lowers ASCII letters in a copy, stepping over double-byte characters.
 */
#include "config/ascii_case.h"

#include "core/cp932.h"

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (std::size_t pos = 0; pos < lower.size(); ++pos) {
        const char byte = lower[pos];
        if (IsCp932LeadByte(static_cast<unsigned char>(byte))) {
            // Skips the trail byte; after a lead byte at the very end, the loop simply ends.
            ++pos;
        } else if (byte >= 'A' && byte <= 'Z') {
            lower[pos] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return lower;
}
