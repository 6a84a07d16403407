#include "image/gif_encode.h"

#include "image/gif_palette.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kCodeLimit = 1 << kMaxCodeBits;

void AppendLittleEndian16(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

// Codes packed least significant bit first into sub-blocks of up to 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<std::uint8_t>& out)
        : m_out(out)
    {
    }

    void Write(int code, int bits)
    {
        m_bits |= static_cast<std::uint32_t>(code) << m_bitCount;
        m_bitCount += bits;
        while (m_bitCount >= 8) {
            PutByte(static_cast<std::uint8_t>(m_bits & 0xff));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    // Writes the last bits and the empty sub-block that ends the data.
    void Finish()
    {
        if (m_bitCount > 0) {
            PutByte(static_cast<std::uint8_t>(m_bits & 0xff));
        }
        FlushBlock();
        m_out.push_back(0);
    }

private:
    void PutByte(std::uint8_t byte)
    {
        m_block[m_blockSize++] = byte;
        if (m_blockSize == m_block.size()) {
            FlushBlock();
        }
    }

    void FlushBlock()
    {
        if (m_blockSize == 0) {
            return;
        }
        m_out.push_back(static_cast<std::uint8_t>(m_blockSize));
        m_out.insert(m_out.end(), m_block.begin(), m_block.begin() + static_cast<std::ptrdiff_t>(m_blockSize));
        m_blockSize = 0;
    }

    std::vector<std::uint8_t>& m_out;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    std::array<std::uint8_t, 255> m_block{};
    std::size_t m_blockSize = 0;
};

// The LZW table: which code a known string followed by one more index has,
// in an open-addressed hash of (code, index) pairs.
class StringTable {
public:
    StringTable() { Clear(); }

    void Clear() { m_slots.fill(kEmpty); }

    int Find(int prefix, std::uint8_t index) const
    {
        const std::uint32_t key = Key(prefix, index);
        for (std::size_t slot = Hash(key);; slot = (slot + 1) & kMask) {
            if (m_slots[slot] == kEmpty) {
                return -1;
            }
            if (m_slots[slot] >> 12 == key) {
                return static_cast<int>(m_slots[slot] & 0xfff);
            }
        }
    }

    void Add(int prefix, std::uint8_t index, int code)
    {
        const std::uint32_t key = Key(prefix, index);
        std::size_t slot = Hash(key);
        while (m_slots[slot] != kEmpty) {
            slot = (slot + 1) & kMask;
        }
        m_slots[slot] = key << 12 | static_cast<std::uint32_t>(code);
    }

private:
    static constexpr std::uint32_t kEmpty = 0xffffffff;
    // Twice the codes there can be, so probes stay short.
    static constexpr std::size_t kSlots = 2 * kCodeLimit;
    static constexpr std::size_t kMask = kSlots - 1;

    static std::uint32_t Key(int prefix, std::uint8_t index) { return static_cast<std::uint32_t>(prefix) << 8 | index; }
    static std::size_t Hash(std::uint32_t key) { return (key * 2654435761u >> 8) & kMask; }

    std::array<std::uint32_t, kSlots> m_slots;
};

void CompressIndices(std::span<const std::uint8_t> indices, int minimumCodeBits, std::vector<std::uint8_t>& out)
{
    const int clearCode = 1 << minimumCodeBits;
    const int endCode = clearCode + 1;
    out.push_back(static_cast<std::uint8_t>(minimumCodeBits));
    CodeWriter writer(out);
    auto table = std::make_unique<StringTable>();
    int codeBits = minimumCodeBits + 1;
    int nextCode = clearCode + 2;
    writer.Write(clearCode, codeBits);
    int prefix = -1;
    for (const std::uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const int known = table->Find(prefix, index);
        if (known >= 0) {
            prefix = known;
            continue;
        }
        writer.Write(prefix, codeBits);
        if (nextCode == kCodeLimit) {
            // The table is full: start a new one, which the reader does on the clear code.
            writer.Write(clearCode, codeBits);
            table->Clear();
            codeBits = minimumCodeBits + 1;
            nextCode = clearCode + 2;
        } else {
            table->Add(prefix, index, nextCode++);
            // The reader adds each code one step later, so it widens when
            // the code after the new one no longer fits.
            if (nextCode > (1 << codeBits) && codeBits < kMaxCodeBits) {
                ++codeBits;
            }
        }
        prefix = index;
    }
    if (prefix >= 0) {
        writer.Write(prefix, codeBits);
    }
    writer.Write(endCode, codeBits);
    writer.Finish();
}

} // namespace

std::vector<std::uint8_t> EncodeGif(const RgbaImage& image)
{
    if (!image.IsWhole() || image.size.width > 0xffff || image.size.height > 0xffff) {
        return {};
    }
    const IndexedImage indexed = Quantise(image, 256);
    const std::size_t entries = indexed.palette.size() + (indexed.hasTransparent ? 1 : 0);
    // The colour table has 2^bits entries, at least two.
    int tableBits = 1;
    while ((std::size_t{1} << tableBits) < entries) {
        ++tableBits;
    }
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    AppendLittleEndian16(gif, image.size.width);
    AppendLittleEndian16(gif, image.size.height);
    // A global colour table of 2^tableBits entries, eight bits a channel.
    gif.push_back(static_cast<std::uint8_t>(0x80 | 0x70 | (tableBits - 1)));
    gif.push_back(0); // background colour
    gif.push_back(0); // pixel aspect ratio unstated
    for (std::size_t i = 0; i < (std::size_t{1} << tableBits); ++i) {
        const Rgb colour = i < indexed.palette.size() ? indexed.palette[i] : Rgb{};
        gif.insert(gif.end(), {colour.red, colour.green, colour.blue});
    }
    if (indexed.hasTransparent) {
        // A graphic control extension naming the transparent index.
        gif.insert(gif.end(), {0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, indexed.transparent, 0x00});
    }
    gif.push_back(0x2c);
    AppendLittleEndian16(gif, 0);
    AppendLittleEndian16(gif, 0);
    AppendLittleEndian16(gif, image.size.width);
    AppendLittleEndian16(gif, image.size.height);
    gif.push_back(0); // no local colour table, not interlaced
    CompressIndices(indexed.indices, std::max(tableBits, 2), gif);
    gif.push_back(0x3b);
    return gif;
}
