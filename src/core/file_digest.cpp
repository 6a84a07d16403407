#include "core/file_digest.h"

#include "core/binary_file.h"

#include <array>

std::optional<Sha256Digest> Sha256OfFile(const std::filesystem::path& path, platform::Links links)
{
    CBinaryFile file(path, "rbS", links);
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    const std::int64_t length = file.GetLength();
    Sha256 hash;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    std::int64_t read = 0;
    while (const std::size_t count = file.Read(chunk.data(), chunk.size())) {
        hash.Update({chunk.data(), count});
        read += static_cast<std::int64_t>(count);
    }
    // A read error ends the loop as the end would; only the whole file has its digest.
    if (length < 0 || read != length) {
        return std::nullopt;
    }
    return hash.Finish();
}
