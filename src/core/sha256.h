#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 over bytes given piece by piece, so a large file is hashed without
// being held whole.
class Sha256 {
public:
    void Update(std::span<const std::uint8_t> bytes);
    // The digest of everything given; the hash takes nothing more after it.
    Sha256Digest Finish();

private:
    void ProcessBlock(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_totalBytes = 0;
};

Sha256Digest Sha256Of(std::string_view bytes);
