/*
 * Writes and walks the chunk layout of PNG. Both directions share the big-endian helpers and
 * PngCrc, so a chunk appended here passes the walker's check. The walker hands out views into the
 * caller's bytes, without copying, and vets each chunk's length and CRC before visit sees it.
 */
#include "image/png_chunks.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::uint8_t, kPngSignatureSize> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

const std::array<std::uint32_t, 256>& CrcTable()
{
    // Built once, on the first call; C++ makes other threads wait until the initialisation is
    // done.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> values{};
        for (std::uint32_t n = 0; n < values.size(); ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            values[n] = c;
        }
        return values;
    }();
    return table;
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t ReadBigEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

} // namespace

std::uint32_t PngCrc(std::span<const std::uint8_t> bytes)
{
    const std::array<std::uint32_t, 256>& table = CrcTable();
    // Starting from all ones and inverting at the end is part of this CRC; an empty input gives 0.
    std::uint32_t c = 0xffffffffu;
    for (const std::uint8_t byte : bytes) {
        c = table[(c ^ byte) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xffffffffu;
}

void AppendPngChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data)
{
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts can move the vector's storage. The CRC
    // starts here, past the length field, which it does not cover.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, PngCrc(std::span(out).subspan(typeStart)));
}

bool ForEachPngChunk(std::span<const std::uint8_t> bytes,
                     const std::function<bool(std::string_view type, std::span<const std::uint8_t> data)>& visit)
{
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return false;
    }
    std::size_t offset = kSignature.size();
    while (offset < bytes.size()) {
        if (bytes.size() - offset < kPngChunkOverhead) {
            return false;
        }
        const std::uint32_t length = ReadBigEndian(bytes.data() + offset);
        // At least 12 bytes remain here, so the subtraction cannot wrap. With 20 left, a length up
        // to 8 passes.
        if (length > bytes.size() - offset - kPngChunkOverhead) {
            return false;
        }
        const std::span<const std::uint8_t> typeAndData = bytes.subspan(offset + 4, 4 + length);
        if (PngCrc(typeAndData) != ReadBigEndian(typeAndData.data() + typeAndData.size())) {
            return false;
        }
        const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), 4);
        if (!visit(type, typeAndData.subspan(4))) {
            // A stop asked for by visit counts as success; later chunks stay unchecked.
            return true;
        }
        offset += kPngChunkOverhead + length;
    }
    return true;
}
