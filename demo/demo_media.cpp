/*
 * Paints two-colour pictures and encodes pictures and tones as complete PNG and WAV files held in
 * strings. PaintPicture fills an RgbImage pixel by pixel; EncodePng puts a filter byte before each
 * row, wraps the rows as zlib data and frames them in checksummed chunks. EncodeWavTone gathers
 * the samples first, because its header needs their count. Byte order differs: PNG numbers are
 * big-endian, WAV numbers and deflate block lengths little-endian.
 */
#include "demo_media.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

constexpr int kPatternCell = 8;
constexpr int kSampleRate = 8000;
// Around the midpoint 128 this keeps samples within 28 to 228, inside an unsigned byte.
constexpr double kToneAmplitude = 100.0;
constexpr std::uint8_t kSilence = 128;
constexpr std::size_t kStoredBlockLimit = 65535;

void AppendBigEndian32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int byteCount)
{
    for (int index = 0; index < byteCount; ++index) {
        out.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    }
}

std::uint32_t Crc32(std::string_view bytes)
{
    // Built once, on the first call. Each entry holds the result of eight bit steps, so the loop
    // below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t value = 0; value < entries.size(); ++value) {
            std::uint32_t crc = value;
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
            }
            entries[value] = crc;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::string_view bytes)
{
    // Reducing after each byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result. The bytes 0, 255, 0, 0 give low 256 and high 769, which is 0x03010100.
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : bytes) {
        low = (low + static_cast<std::uint8_t>(byte)) % kModulus;
        high = (high + low) % kModulus;
    }
    return (high << 16) | low;
}

// The CRC covers the chunk type and data, not the length.
void AppendPngChunk(std::string& png, std::string_view type, std::string_view data)
{
    AppendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = png.size();
    png.append(type);
    png.append(data);
    AppendBigEndian32(png, Crc32(std::string_view(png).substr(typeStart)));
}

// Stored blocks are a valid deflate stream of any data, so no compressor is needed.
std::string StoredZlibStream(std::string_view data)
{
    std::string stream{'\x78', '\x01'};
    std::size_t offset = 0;
    // The body runs at least once, so empty data still gets its final block. 70000 bytes become a
    // block of 65535 and a last one of 4465.
    do {
        const std::size_t length = std::min(kStoredBlockLimit, data.size() - offset);
        const bool last = offset + length == data.size();
        stream.push_back(last ? '\x01' : '\x00');
        AppendLittleEndian(stream, static_cast<std::uint32_t>(length), 2);
        // The format wants the length repeated with its bits inverted: 4 is 04 00, then FB FF.
        AppendLittleEndian(stream, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
        stream.append(data.substr(offset, length));
        offset += length;
    } while (offset < data.size());
    AppendBigEndian32(stream, Adler32(data));
    return stream;
}

std::uint8_t Blend(std::uint8_t from, std::uint8_t to, int step, int steps)
{
    // The difference is an int and may be negative: from 200 to 100, step 1 of 4 gives 175. A
    // picture one row high has 0 steps, which max raises to 1 to avoid dividing by zero.
    return static_cast<std::uint8_t>(from + (to - from) * step / std::max(steps, 1));
}

Rgb PixelOf(PicturePattern pattern, Rgb first, Rgb second, int x, int y, int height)
{
    switch (pattern) {
    case PicturePattern::Stripes:
        return ((x + y) / kPatternCell) % 2 == 0 ? first : second;
    case PicturePattern::Checks:
        // Each coordinate is divided before adding, so whole squares alternate: (7, 7) is first,
        // (8, 7) second, (8, 8) first again.
        return (x / kPatternCell + y / kPatternCell) % 2 == 0 ? first : second;
    case PicturePattern::Gradient:
        break;
    }
    return {Blend(first.red, second.red, y, height - 1), Blend(first.green, second.green, y, height - 1),
            Blend(first.blue, second.blue, y, height - 1)};
}

} // namespace

RgbImage PaintPicture(PicturePattern pattern, Rgb first, Rgb second, int width, int height)
{
    RgbImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb pixel = PixelOf(pattern, first, second, x, y, height);
            image.pixels.insert(image.pixels.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    return image;
}

// The pixels must hold width * height * 3 bytes, as PaintPicture leaves them, because rows are
// copied by offset alone.
std::string EncodePng(const RgbImage& image)
{
    std::string header;
    AppendBigEndian32(header, static_cast<std::uint32_t>(image.width));
    AppendBigEndian32(header, static_cast<std::uint32_t>(image.height));
    // Bit depth 8, truecolour, deflate, adaptive filtering, no interlace.
    header.append({'\x08', '\x02', '\x00', '\x00', '\x00'});

    // Every row is preceded by filter type 0 (none).
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    std::string rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back('\x00');
        const auto rowStart = image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        rows.append(rowStart, rowStart + static_cast<std::ptrdiff_t>(rowBytes));
    }

    std::string png("\x89PNG\r\n\x1A\n", 8);
    AppendPngChunk(png, "IHDR", header);
    AppendPngChunk(png, "IDAT", StoredZlibStream(rows));
    AppendPngChunk(png, "IEND", {});
    return png;
}

std::string EncodeWavTone(const std::vector<ToneNote>& notes)
{
    std::string samples;
    for (const ToneNote& note : notes) {
        // Multiplying first keeps notes shorter than a second: 8000 * 10 / 1000 is 80. A note of 0
        // ms gives no samples, so the division by count below is not reached.
        const int count = kSampleRate * note.milliseconds / 1000;
        for (int index = 0; index < count; ++index) {
            // Falls from 1 towards 0, so a note ends near the midpoint, where the sine of the next
            // one starts.
            const double fade = 1.0 - static_cast<double>(index) / count;
            const double phase = 2.0 * std::numbers::pi * note.frequencyHz * index / kSampleRate;
            samples.push_back(static_cast<char>(kSilence + std::lround(kToneAmplitude * fade * std::sin(phase))));
        }
    }
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    std::string wav("RIFF");
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36.
    AppendLittleEndian(wav, 36 + dataSize, 4);
    wav.append("WAVEfmt ");
    AppendLittleEndian(wav, 16, 4);          // format chunk size
    AppendLittleEndian(wav, 1, 2);           // PCM
    AppendLittleEndian(wav, 1, 2);           // mono
    AppendLittleEndian(wav, kSampleRate, 4); // samples per second
    AppendLittleEndian(wav, kSampleRate, 4); // bytes per second
    AppendLittleEndian(wav, 1, 2);           // bytes per sample frame
    AppendLittleEndian(wav, 8, 2);           // bits per sample
    wav.append("data");
    AppendLittleEndian(wav, dataSize, 4);
    wav.append(samples);
    return wav;
}
