#include "image/picture_file.h"

#include "platform/platform.h"

#include <fstream>

PictureFileBytes ReadPictureFile(const std::filesystem::path& path, const DecodeLimits& limits)
{
    if (platform::EntryKindOf(path) != platform::EntryKind::File) {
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
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return {{}, DecodeFailure::Unreadable};
    }
    return {std::move(bytes), std::nullopt};
}
