#include "image/scaled_decode.h"

#include "image/image_scale.h"

#include <turbojpeg.h>

#include <climits>
#include <memory>

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, HandleCloser>;

// The smallest of the decoder's 1/n scales whose result still covers the
// picture fitted into atLeast.
tjscalingfactor ChooseScale(Size picture, std::optional<Size> atLeast)
{
    tjscalingfactor chosen = {1, 1};
    if (!atLeast) {
        return chosen;
    }
    const Size target = FitWithin(picture, *atLeast);
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        if (factor.num != 1 || factor.denom > 8) {
            continue;
        }
        if (TJSCALED(picture.width, factor) >= target.width && TJSCALED(picture.height, factor) >= target.height &&
            factor.denom > chosen.denom) {
            chosen = factor;
        }
    }
    return chosen;
}

} // namespace

std::optional<DecodeResult> DecodeJpegScaled(std::span<const std::uint8_t> bytes, const ImageHeader& header,
                                             std::optional<Size> atLeast)
{
    const Decompressor handle(tjInitDecompress());
    if (!handle || bytes.size() > ULONG_MAX) {
        return std::nullopt;
    }
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
        return DecodeResult{std::nullopt, DecodeFailure::Damaged};
    }
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        return std::nullopt;
    }
    // The limits were checked against the size stb read; a header read
    // differently here must not slip past them.
    if (Size{width, height} != header.size) {
        return DecodeResult{std::nullopt, DecodeFailure::Damaged};
    }
    const tjscalingfactor scale = ChooseScale(header.size, atLeast);
    const Size scaled{TJSCALED(width, scale), TJSCALED(height, scale)};
    DecodedImage decoded{{scaled, {}}, header, scale.denom};
    decoded.image.pixels.resize(static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height) * 4);
    // A warning (a truncated file, a bad marker) means pixels were made up:
    // damaged. Capping the scans keeps a crafted progressive file from taking minutes.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), data, size, decoded.image.pixels.data(), scaled.width, 0, scaled.height, TJPF_RGBA,
                      flags) != 0) {
        return DecodeResult{std::nullopt, DecodeFailure::Damaged};
    }
    return DecodeResult{std::move(decoded), DecodeFailure::Damaged};
}
