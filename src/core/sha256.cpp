/*
 * Computes SHA-256 incrementally. Update gathers input in a 64-byte buffer and runs ProcessBlock
 * each time it fills, so the pieces may be cut anywhere without changing the digest. Finish pads
 * what is left in the buffer, processes it and writes the state out high byte first. Sha256Of
 * wraps the two calls for bytes already in memory.
 */
#include "core/sha256.h"

#include <algorithm>
#include <bit>

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

std::uint32_t BigEndianWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

} // namespace

// Expands the block's 16 words to 64, runs 64 rounds on a copy of the state and adds the copy
// back, so each block's result depends on all blocks before it. Additions wrap at 32 bits as the
// algorithm requires.
void Sha256::ProcessBlock(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> words{};
    for (std::size_t i = 0; i < 16; ++i) {
        words[i] = BigEndianWord(block + 4 * i);
    }
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(words[i - 15], 7) ^ std::rotr(words[i - 15], 18) ^ (words[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(words[i - 2], 17) ^ std::rotr(words[i - 2], 19) ^ (words[i - 2] >> 10);
        words[i] = words[i - 16] + s0 + words[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = m_state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t first = v[7] + s1 + choice + kRoundConstants[i] + words[i];
        const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t second = s0 + majority;
        // Moves each working word up one place; copying from the back keeps the overlapping ranges
        // intact. Afterwards v[4] holds the old v[3], ready for the addition, and the stale v[0]
        // is overwritten. Both sums must be computed before this shift.
        std::copy_backward(v.begin(), v.end() - 1, v.end());
        v[4] += first;
        v[0] = first + second;
    }
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        m_state[i] += v[i];
    }
}

void Sha256::Update(std::span<const std::uint8_t> bytes)
{
    m_totalBytes += bytes.size();
    while (!bytes.empty()) {
        // Takes no more than the buffer has room for: 100 bytes into an empty buffer go as 64,
        // which are processed, and 36, which wait for the next call.
        const std::size_t taken = std::min(bytes.size(), m_block.size() - m_blockUsed);
        std::copy_n(bytes.begin(), taken, m_block.begin() + static_cast<std::ptrdiff_t>(m_blockUsed));
        m_blockUsed += taken;
        bytes = bytes.subspan(taken);
        if (m_blockUsed == m_block.size()) {
            ProcessBlock(m_block.data());
            m_blockUsed = 0;
        }
    }
}

Sha256Digest Sha256::Finish()
{
    // A 1 bit, zeros up to 56 bytes of a block, and the length in bits, big-endian.
    const std::uint64_t bits = m_totalBytes * 8;
    // There is always room for this byte, because Update empties the buffer as soon as it is full.
    m_block[m_blockUsed++] = 0x80;
    // The length needs the last 8 bytes. With 55 waiting bytes m_blockUsed is now 56 and one block
    // is enough; with 56 it is 57, so this block is filled with zeros and processed, and the
    // length goes into another.
    if (m_blockUsed > 56) {
        std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_blockUsed), m_block.end(), 0);
        ProcessBlock(m_block.data());
        m_blockUsed = 0;
    }
    std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_blockUsed), m_block.begin() + 56, 0);
    for (int i = 0; i < 8; ++i) {
        m_block[56 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    ProcessBlock(m_block.data());
    Sha256Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // High byte first: digest[5] is bits 16 to 23 of m_state[1].
        digest[i] = static_cast<std::uint8_t>(m_state[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
}

Sha256Digest Sha256Of(std::string_view bytes)
{
    Sha256 hash;
    hash.Update({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return hash.Finish();
}

