/*
 * Writes an image as a PNG with stb and splices text chunks into the finished bytes; reads such
 * texts back by walking the chunks. Both sides agree on the tEXt layout: keyword, a zero byte,
 * text. Encoding reports failure as an empty vector, while reading returns nothing for broken
 * bytes and an empty list for a PNG without texts.
 */
#include "image/png_encode.h"

#include "image/png_chunks.h"
#include "image/stb_write_sink.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>

namespace {

// The keyword rules of PNG: 1 to 79 printable Latin-1 bytes, no leading,
// trailing or double spaces.
bool IsValidKeyword(const std::string& keyword)
{
    // Emptiness is tested first, since front and back need a character.
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ' ||
        keyword.find("  ") != std::string::npos) {
        return false;
    }
    return std::all_of(keyword.begin(), keyword.end(), [](char c) {
        // char may be signed, so a Latin-1 byte such as 0xe9 would compare as negative without the
        // cast.
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 32 && byte <= 126) || byte >= 161;
    });
}

} // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image, const std::vector<PngText>& texts)
{
    // Keeps the row stride, width × 4, within an int.
    if (!image.IsWhole() || image.size.width > INT_MAX / 4) {
        return {};
    }
    if (!std::all_of(texts.begin(), texts.end(), [](const PngText& text) { return IsValidKeyword(text.keyword); })) {
        return {};
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(AppendToByteVector, &png, image.size.width, image.size.height, 4, image.pixels.data(),
                                image.size.width * 4)) {
        return {};
    }
    std::vector<std::uint8_t> chunks;
    for (const PngText& text : texts) {
        std::vector<std::uint8_t> data(text.keyword.begin(), text.keyword.end());
        data.push_back(0);
        data.insert(data.end(), text.text.begin(), text.text.end());
        AppendPngChunk(chunks, "tEXt", data);
    }
    // After the header chunk, which comes first, and before the image data.
    const std::size_t afterHeader = kPngSignatureSize + kPngChunkOverhead + kPngHeaderDataSize;
    // The offset is 8 + 12 + 13 = 33 bytes.
    if (png.size() < afterHeader) {
        return {};
    }
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunks.begin(), chunks.end());
    return png;
}

std::optional<std::vector<PngText>> ReadPngTexts(std::span<const std::uint8_t> bytes)
{
    std::vector<PngText> texts;
    const bool whole = ForEachPngChunk(bytes, [&texts](std::string_view type, std::span<const std::uint8_t> data) {
        if (type == "IDAT") {
            // The walk ends here with success; the chunks after this one are not read.
            return false;
        }
        if (type == "tEXt") {
            const auto separator = std::find(data.begin(), data.end(), std::uint8_t{0});
            // A chunk without the zero byte is skipped, and the walk goes on.
            if (separator != data.end()) {
                texts.push_back({std::string(data.begin(), separator), std::string(separator + 1, data.end())});
            }
        }
        return true;
    });
    if (!whole) {
        return std::nullopt;
    }
    return texts;
}
