/*
 * Reads a picture file into memory after checking its kind and size, in that order, so nothing is
 * allocated for a file that is refused. A set failure comes with no bytes.
 */
#include "image/picture_file.h"

#include "platform/platform.h"

#include <cstdint>

PictureFileBytes ReadPictureFile(const std::filesystem::path& path, const DecodeLimits& limits, platform::Links links)
{
    if (platform::EntryKindOf(path, links) != platform::EntryKind::File) {
        return {{}, DecodeFailure::Unreadable};
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return {{}, DecodeFailure::Unreadable};
    }
    if (size > limits.maxFileBytes) {
        return {{}, DecodeFailure::TooLarge};
    }
    // Opened as it was asked: what stands there now may no longer be that file.
    platform::InputFile in(path, links);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A count that differs from the size asked for above, as when the file shrank meanwhile, fails
    // the read rather than passing on a partly filled buffer.
    if (!in.IsOpen() || in.Read(bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size())) {
        return {{}, DecodeFailure::Unreadable};
    }
    return {std::move(bytes), std::nullopt};
}
