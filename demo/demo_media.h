#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small but valid media files for the demo card, made without any codec
// library so the generator needs nothing beyond the core.

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Pixels row by row from the top, three bytes each.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

enum class PicturePattern { Stripes, Checks, Gradient };

// Two colours laid out by the pattern, so every demo picture looks different.
RgbImage PaintPicture(PicturePattern pattern, Rgb first, Rgb second, int width, int height);

// A truecolour PNG whose image data is zlib with stored (uncompressed) blocks.
std::string EncodePng(const RgbImage& image);

struct ToneNote {
    int frequencyHz;
    int milliseconds;
};

// 8-bit mono PCM at 8000 Hz: the notes one after the other, each fading out.
std::string EncodeWavTone(const std::vector<ToneNote>& notes);
