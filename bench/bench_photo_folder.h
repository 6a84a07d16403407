#pragma once

#include "image/jpeg_encode.h"
#include "image/png_encode.h"

#include "bench_card_folder.h"
#include "bench_photo.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// 1 000 photos of 12 MP, even numbers JPEGs and odd ones PNGs, as a folder of
// mixed pictures has them, named as a card's data files. They are made once
// into a folder that outlives the run, since making them takes minutes; the
// rest of the 1 000 are hard links to a few distinct photos, which is what a
// decoder sees anyway.
inline constexpr int kBenchPhotoCount = 1000;

inline std::filesystem::path BenchPhotoFolder()
{
    return BenchDiskFolder() / "quillfern-thumbnail-bench-photos";
}

inline std::filesystem::path BenchPhotoPath(int number)
{
    const std::string digits = std::to_string(10000 + number).substr(1);
    return BenchPhotoFolder() / ("P" + digits + (number % 2 == 0 ? ".jpg" : ".png"));
}

namespace bench_photo_detail {

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool MakePhotos()
{
    namespace fs = std::filesystem;
    constexpr int kDistinctPhotos = 4;
    constexpr Size kPhotoSize{4000, 3000};
    const fs::path folder = BenchPhotoFolder();
    const fs::path ready = folder / "ready";
    if (fs::exists(ready)) {
        return true;
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int number = 0; number < kBenchPhotoCount; ++number) {
        if (number < 2 * kDistinctPhotos) {
            const RgbaImage photo = PhotoLike(kPhotoSize, static_cast<unsigned>(number + 1));
            WriteBytes(BenchPhotoPath(number), number % 2 == 0 ? EncodeJpeg(photo, 90) : EncodePng(photo));
        } else {
            fs::create_hard_link(BenchPhotoPath(number % (2 * kDistinctPhotos)), BenchPhotoPath(number));
        }
    }
    std::ofstream(ready) << "made\n";
    return fs::exists(ready);
}

} // namespace bench_photo_detail

// In a child process, so that making them counts in no peak memory of the bench's.
inline bool MakeBenchPhotosOnce()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(bench_photo_detail::MakePhotos() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
