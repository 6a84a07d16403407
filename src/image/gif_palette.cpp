/*
 * Turns RGBA pixels into a palette and one index per pixel, in pixel order. Quantise first has
 * ExactColours try to keep the colours as they are; if there are too many, MedianCut gathers them
 * into five-bit bins, splits the occupied bins into boxes and averages each box into a palette
 * entry. Both put a placeholder index at the see-through pixels, which Quantise replaces at the
 * end, when the palette's length is final.
 */
#include "image/gif_palette.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

constexpr std::uint8_t kHalfOpaque = 128;
// The median cut works on colours cut to five bits a channel.
constexpr int kBinBits = 5;
constexpr int kBins = 1 << (3 * kBinBits);

bool IsShown(const std::uint8_t* pixel)
{
    return pixel[3] >= kHalfOpaque;
}

std::uint32_t ColourKey(const std::uint8_t* pixel)
{
    return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
}

int BinOf(const std::uint8_t* pixel)
{
    constexpr int kShift = 8 - kBinBits;
    // Packs red, green and blue from the top bits down, as Channel unpacks them: (255, 128, 0)
    // gives 31, 16 and 0, so bin 31 × 1024 + 16 × 32 = 32256.
    return (pixel[0] >> kShift) << (2 * kBinBits) | (pixel[1] >> kShift) << kBinBits | (pixel[2] >> kShift);
}

int Channel(int bin, int channel)
{
    return (bin >> ((2 - channel) * kBinBits)) & ((1 << kBinBits) - 1);
}

// The sums keep the full eight-bit values, so a box's mean is finer than the bins it is made of.
struct Bin {
    std::uint64_t count = 0;
    std::uint64_t sums[3] = {0, 0, 0};
};

// A run of the occupied bins that will become one palette colour.
struct Box {
    // A half-open range of positions in the occupied list. The boxes never overlap, so sorting one
    // box's range leaves the others as they were.
    std::size_t begin;
    std::size_t end;
    int widestChannel = 0;
    int width = 0;
};

void Measure(Box& box, const std::vector<int>& occupied)
{
    // Starting below zero lets a single bin, whose spread is 0 in each channel, still set the
    // width to 0. On a tie the earlier channel stays.
    box.width = -1;
    for (int channel = 0; channel < 3; ++channel) {
        int low = 1 << kBinBits;
        int high = -1;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, Channel(occupied[i], channel));
            high = std::max(high, Channel(occupied[i], channel));
        }
        if (high - low > box.width) {
            box.width = high - low;
            box.widestChannel = channel;
        }
    }
}

// Exact colours, or nothing when there are more than the palette holds.
std::optional<IndexedImage> ExactColours(const RgbaImage& image, std::size_t colours, bool hasTransparent)
{
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    IndexedImage indexed;
    indexed.hasTransparent = hasTransparent;
    indexed.indices.reserve(image.pixels.size() / 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const std::uint8_t* pixel = &image.pixels[i];
        if (!IsShown(pixel)) {
            indexed.indices.push_back(0); // set once the palette is known
            continue;
        }
        // With 256 colours already known, the index of one more wraps to 0, but the function gives
        // up below before that index is used.
        const auto [place, added] = indexOf.try_emplace(ColourKey(pixel), static_cast<std::uint8_t>(indexOf.size()));
        if (added) {
            if (indexed.palette.size() == colours) {
                return std::nullopt;
            }
            indexed.palette.push_back({pixel[0], pixel[1], pixel[2]});
        }
        indexed.indices.push_back(place->second);
    }
    return indexed;
}

IndexedImage MedianCut(const RgbaImage& image, std::size_t colours, bool hasTransparent)
{
    std::vector<Bin> bins(kBins);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const std::uint8_t* pixel = &image.pixels[i];
        if (IsShown(pixel)) {
            Bin& bin = bins[static_cast<std::size_t>(BinOf(pixel))];
            ++bin.count;
            for (int channel = 0; channel < 3; ++channel) {
                bin.sums[channel] += pixel[channel];
            }
        }
    }
    std::vector<int> occupied;
    for (int bin = 0; bin < kBins; ++bin) {
        if (bins[static_cast<std::size_t>(bin)].count > 0) {
            occupied.push_back(bin);
        }
    }
    std::vector<Box> boxes{{0, occupied.size()}};
    Measure(boxes.front(), occupied);
    while (boxes.size() < colours) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.width < b.width; });
        // Many exact colours can share one bin, so the boxes may run out of splits before the
        // palette is full.
        if (widest->width <= 0) {
            break; // every box is a single bin
        }
        // This reference into the vector is good only until push_back below, which may move the
        // boxes; the lower half must be finished before that.
        Box& box = *widest;
        const int channel = box.widestChannel;
        const auto first = occupied.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = occupied.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [channel](int a, int b) { return Channel(a, channel) < Channel(b, channel); });
        // Split where half the box's pixels lie on either side, never leaving a side empty.
        std::uint64_t total = 0;
        for (auto it = first; it != last; ++it) {
            total += bins[static_cast<std::size_t>(*it)].count;
        }
        std::uint64_t below = 0;
        std::size_t split = box.begin + 1;
        // The loop stops short of the last bin to keep the upper side filled. Counts of 1, 1 and 6
        // split after the second bin, though only 2 of 8 pixels lie below; counts of 5, 1, 1 and 1
        // split after the first.
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += bins[static_cast<std::size_t>(occupied[i])].count;
            split = i + 1;
            if (below * 2 >= total) {
                break;
            }
        }
        Box upper{split, box.end};
        box.end = split;
        Measure(box, occupied);
        Measure(upper, occupied);
        boxes.push_back(upper);
    }
    IndexedImage indexed;
    indexed.hasTransparent = hasTransparent;
    std::vector<std::uint8_t> indexOfBin(kBins, 0);
    for (const Box& box : boxes) {
        Bin mean;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const Bin& bin = bins[static_cast<std::size_t>(occupied[i])];
            mean.count += bin.count;
            for (int channel = 0; channel < 3; ++channel) {
                mean.sums[channel] += bin.sums[channel];
            }
            indexOfBin[static_cast<std::size_t>(occupied[i])] = static_cast<std::uint8_t>(indexed.palette.size());
        }
        const auto average = [&mean](int channel) {
            // Adding half the count rounds to nearest: a sum of 15 over 2 pixels gives 8. The
            // count is not zero, because MedianCut runs only after ExactColours met more colours
            // than fit, so each box holds an occupied bin.
            return static_cast<std::uint8_t>((mean.sums[channel] + mean.count / 2) / mean.count);
        };
        indexed.palette.push_back({average(0), average(1), average(2)});
    }
    indexed.indices.reserve(image.pixels.size() / 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const std::uint8_t* pixel = &image.pixels[i];
        // A pixel takes the colour of the box its bin fell in, without a search for the nearest
        // palette entry.
        indexed.indices.push_back(IsShown(pixel) ? indexOfBin[static_cast<std::size_t>(BinOf(pixel))] : 0);
    }
    return indexed;
}

} // namespace

IndexedImage Quantise(const RgbaImage& image, int maxColours)
{
    bool hasTransparent = false;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        hasTransparent = hasTransparent || image.pixels[i] < kHalfOpaque;
    }
    // Transparency uses up one index: of 256, 255 remain for colours, so the transparent index is
    // at most 255 and fits its byte.
    const auto colours = static_cast<std::size_t>(std::clamp(maxColours, 2, 256) - (hasTransparent ? 1 : 0));
    std::optional<IndexedImage> exact = ExactColours(image, colours, hasTransparent);
    IndexedImage indexed = exact ? std::move(*exact) : MedianCut(image, std::max<std::size_t>(colours, 1), hasTransparent);
    if (hasTransparent) {
        indexed.transparent = static_cast<std::uint8_t>(indexed.palette.size());
        for (std::size_t i = 0; i < indexed.indices.size(); ++i) {
            if (!IsShown(&image.pixels[i * 4])) {
                indexed.indices[i] = indexed.transparent;
            }
        }
    }
    return indexed;
}
