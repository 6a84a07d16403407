// Thumbnails of a card folder of 1 000 photos (12 MP, half JPEG, half PNG) on
// two worker threads, as a window makes them: from a cold thumbnail cache,
// for the first screenful and for the whole folder, and from a warm one.
// Peak memory is the process's maximum resident size.
#include "image/thumbnail_cache.h"

#include "bench_card_folder.h"
#include "bench_photo_folder.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kScreenful = 24;
constexpr int kThreads = 2;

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
                const ThumbnailRequest request{BenchPhotoPath(number)};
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
    if (!MakeBenchPhotosOnce()) {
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
    ColdCache(state, kBenchPhotoCount);
}

void BM_WarmCacheFolder(benchmark::State& state)
{
    if (!MakeBenchPhotosOnce()) {
        state.SkipWithError("the photos could not be made");
        return;
    }
    BenchCache cache;
    ThumbnailsOnWorkers(cache.cache(), kBenchPhotoCount, false);
    int found = 0;
    for (auto _ : state) {
        found = ThumbnailsOnWorkers(cache.cache(), kBenchPhotoCount, true);
    }
    if (found != kBenchPhotoCount) {
        state.SkipWithError("a cached thumbnail was not found");
    }
    state.counters["thumbnails"] = found;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_ColdCacheScreenful)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ColdCacheFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WarmCacheFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
