/*
 * Decodes a PNG row by row into block averages, so that only one full-width row is held besides
 * what the average and libpng keep. DecodePngScaled picks the block size and owns the libpng
 * structs and buffers; ReadRows makes the calls that can jump out on an error. Nothing is returned
 * when the general decoder should take over, and a Damaged result when reading fails.
 */
#include "image/scaled_decode.h"

#include "image/block_average.h"
#include "image/image_scale.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace {

struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // The offset never passes the end, so the difference cannot wrap. png_error does not return,
    // which keeps the copy below within the bytes.
    if (count > reader->bytes.size() - reader->offset) {
        png_error(png, "cut off");
    }
    std::copy_n(reader->bytes.data() + reader->offset, count, out);
    reader->offset += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

void Fail(png_structp png, png_const_charp)
{
    // libpng's error handler must not return; this lands in the setjmp of ReadRows, which then
    // returns false.
    png_longjmp(png, 1);
}

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// Everything between setjmp and a libpng error's longjmp holds only plain
// values, so the jump skips no destructor. False for any failure; an
// interlaced picture sets interlaced and reads no rows.
bool ReadRows(ReadState& state, Size expected, std::uint8_t* row, BlockAverage& average, bool& interlaced)
{
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    // The row buffer and the average were sized from expected, so a differing header must stop
    // here.
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(expected.width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(expected.height)) {
        return false;
    }
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        interlaced = true;
        return false;
    }
    // Whatever the colour type and depth, rows of 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // The buffer has 4 bytes per pixel; a longer row would be written past its end.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(expected.width) * 4) {
        return false;
    }
    for (int y = 0; y < expected.height; ++y) {
        png_read_row(png, row, nullptr);
        average.AddRow(row);
    }
    return true;
}

} // namespace

std::optional<DecodeResult> DecodePngScaled(std::span<const std::uint8_t> bytes, const ImageHeader& header,
                                            std::optional<Size> atLeast)
{
    if (!atLeast) {
        return std::nullopt;
    }
    const Size target = FitWithin(header.size, *atLeast);
    // The smaller ratio keeps both sides covering the target: 4000 × 3000 for 256 × 192 gives
    // min(15, 15) = 15. The inner max avoids a division by zero.
    const int factor = std::max(1, std::min(header.size.width / std::max(target.width, 1),
                                            header.size.height / std::max(target.height, 1)));
    if (factor < 2) {
        return std::nullopt;
    }
    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    if (!state.info) {
        png_destroy_read_struct(state.png ? &state.png : nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    // The header was checked against the limits; libpng refuses anything else.
    png_set_user_limits(state.png, static_cast<png_uint_32>(header.size.width), static_cast<png_uint_32>(header.size.height));
    MemoryReader reader{bytes};
    png_set_read_fn(state.png, &reader, ReadFromMemory);

    // Made before ReadRows, because a jump inside it must not skip their destructors.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(header.size.width) * 4);
    BlockAverage average(header.size, factor);
    bool interlaced = false;
    const bool read = ReadRows(state, header.size, row.data(), average, interlaced);
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    // Tested first, since ReadRows returns false for an interlaced picture too.
    if (interlaced) {
        return std::nullopt;
    }
    if (!read) {
        return DecodeResult{std::nullopt, DecodeFailure::Damaged};
    }
    return DecodeResult{DecodedImage{average.Take(), header, factor}, DecodeFailure::Damaged};
}
