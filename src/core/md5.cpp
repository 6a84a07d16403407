/*
 * Computes MD5 digests of byte strings held whole in memory. Md5 runs ProcessBlock over the full
 * 64-byte blocks in place, then over a padded copy of the remainder, with four state words
 * carrying the result from block to block. Those words, written out low byte first, form the
 * digest, which Md5Hex passes to LowerHex for text.
 */
#include "core/md5.h"

#include "core/hex_text.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr std::array<int, 64> kShifts = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(|sin(i + 1)| * 2^32), the constants the algorithm is defined with.
const std::array<std::uint32_t, 64>& SineTable()
{
    // Built on the first call and shared by later ones; the initialisation of a local static is
    // thread-safe.
    static const std::array<std::uint32_t, 64> table = [] {
        std::array<std::uint32_t, 64> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
        }
        return values;
    }();
    return table;
}

// Assembles the word by shifts, so the result depends neither on the machine's byte order nor on
// the alignment of the input.
std::uint32_t LittleEndianWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void ProcessBlock(std::array<std::uint32_t, 4>& state, const std::uint8_t* block)
{
    const std::array<std::uint32_t, 64>& sines = SineTable();
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = LittleEndianWord(block + 4 * i);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t i = 0; i < 64; ++i) {
        std::uint32_t mixed = 0;
        std::uint32_t word = 0;
        if (i < 16) {
            mixed = (b & c) | (~b & d);
            word = i;
        } else if (i < 32) {
            mixed = (d & b) | (~d & c);
            // Each round reads the sixteen words in another order: here i = 16 takes word 1 and i
            // = 17 takes word 6.
            word = (5 * i + 1) % 16;
        } else if (i < 48) {
            mixed = b ^ c ^ d;
            word = (3 * i + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * i) % 16;
        }
        // The sums are meant to wrap at 32 bits, which unsigned arithmetic guarantees.
        const std::uint32_t rotated = std::rotl(a + mixed + sines[i] + words[word], kShifts[i]);
        // The order matters: each variable is read before it is overwritten, and b still holds its
        // old value when the rotated sum is added.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

std::array<std::uint8_t, 16> Md5(std::string_view bytes)
{
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Rounded down to full blocks: 130 bytes give 128 here and a rest of 2.
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t offset = 0; offset < whole; offset += 64) {
        ProcessBlock(state, data + offset);
    }
    // The rest, a 1 bit, zeros up to 56 bytes of a block, and the length in bits.
    std::array<std::uint8_t, 128> tail{};
    const std::size_t rest = bytes.size() - whole;
    std::copy(data + whole, data + bytes.size(), tail.begin());
    tail[rest] = 0x80;
    // The 0x80 byte and the 8 length bytes need 9 bytes after the rest: a rest of 55 just fills
    // 64, a rest of 56 takes a second block.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i) {
        tail[tailSize - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    for (std::size_t offset = 0; offset < tailSize; offset += 64) {
        ProcessBlock(state, tail.data() + offset);
    }
    std::array<std::uint8_t, 16> digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // Low byte first: digest[5] is bits 8 to 15 of state[1].
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (8 * (i % 4)));
    }
    return digest;
}

std::string Md5Hex(std::string_view bytes)
{
    return LowerHex(Md5(bytes));
}
