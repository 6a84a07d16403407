// Thumbnails of a card folder of 1 000 photos (12 MP, half JPEG, half PNG) on
// two worker threads, as a window makes them: from a cold thumbnail cache,
// for the first screenful and for the whole folder, and from a warm one. The
// photos are made once into a folder that outlives the run (in a child
// process, so that making them does not count in the peak memory); the rest
// of the 1 000 are hard links to a few distinct photos, which is what the
// decoder sees anyway. Peak memory is the process's maximum resident size.
#include "image/image_scale.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"
#include "image/thumbnail_cache.h"

#include "bench_card_folder.h"
#include "bench_photo.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 1000;
constexpr int kScreenful = 24;
constexpr int kDistinctPhotos = 4;
constexpr int kThreads = 2;
constexpr Size kPhotoSize{4000, 3000};

fs::path PictureFolder()
{
    return BenchDiskFolder() / "quillfern-thumbnail-bench-photos";
}

// Even numbers are JPEGs, odd ones PNGs, as a folder of mixed pictures has them.
fs::path PicturePath(int number)
{
    const std::string digits = std::to_string(10000 + number).substr(1);
    return PictureFolder() / ("P" + digits + (number % 2 == 0 ? ".jpg" : ".png"));
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

bool MakePhotos()
{
    const fs::path folder = PictureFolder();
    const fs::path ready = folder / "ready";
    if (fs::exists(ready)) {
        return true;
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int number = 0; number < kPictures; ++number) {
        if (number < 2 * kDistinctPhotos) {
            const RgbaImage photo = PhotoLike(kPhotoSize, static_cast<unsigned>(number + 1));
            WriteBytes(PicturePath(number), number % 2 == 0 ? EncodeJpeg(photo, 90) : EncodePng(photo));
        } else {
            fs::create_hard_link(PicturePath(number % (2 * kDistinctPhotos)), PicturePath(number));
        }
    }
    std::ofstream(ready) << "made\n";
    return fs::exists(ready);
}

bool MakePhotosOnceInAChild()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(MakePhotos() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A cache of the run's own, empty at first.
class BenchCache {
public:
    BenchCache()
        : m_root(BenchDiskFolder() / ("quillfern-thumbnail-bench-cache-" + std::to_string(std::random_device{}())))
    {
    }
    ~BenchCache()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    BenchCache(const BenchCache&) = delete;
    BenchCache& operator=(const BenchCache&) = delete;

    void Empty()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    const ThumbnailCache& cache() const { return m_cache; }

private:
    fs::path m_root;
    ThumbnailCache m_cache{m_root};
};

// The pictures 0 .. count-1 shared out to the worker threads as a window's queue does.
int ThumbnailsOnWorkers(const ThumbnailCache& cache, int count, bool cachedOnly)
{
    std::atomic<int> next{0};
    std::atomic<int> made{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int number; (number = next++) < count;) {
                const ThumbnailRequest request{PicturePath(number)};
                const bool got = cachedOnly ? cache.Cached(request).has_value() : cache.Get(request).thumbnail.has_value();
                made += got ? 1 : 0;
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return made;
}

void ColdCache(benchmark::State& state, int count)
{
    if (!MakePhotosOnceInAChild()) {
        state.SkipWithError("the photos could not be made");
        return;
    }
    BenchCache cache;
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.Empty();
        state.ResumeTiming();
        made = ThumbnailsOnWorkers(cache.cache(), count, false);
    }
    if (made != count) {
        state.SkipWithError("a photo got a placeholder");
    }
    state.counters["thumbnails"] = made;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_ColdCacheScreenful(benchmark::State& state)
{
    ColdCache(state, kScreenful);
}

void BM_ColdCacheFolder(benchmark::State& state)
{
    ColdCache(state, kPictures);
}

void BM_WarmCacheFolder(benchmark::State& state)
{
    if (!MakePhotosOnceInAChild()) {
        state.SkipWithError("the photos could not be made");
        return;
    }
    BenchCache cache;
    ThumbnailsOnWorkers(cache.cache(), kPictures, false);
    int found = 0;
    for (auto _ : state) {
        found = ThumbnailsOnWorkers(cache.cache(), kPictures, true);
    }
    if (found != kPictures) {
        state.SkipWithError("a cached thumbnail was not found");
    }
    state.counters["thumbnails"] = found;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_ColdCacheScreenful)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ColdCacheFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WarmCacheFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
