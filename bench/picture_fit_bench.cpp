// Fitting 100 photos of 12 MP (JPEGs, the ones thumbnail_bench makes) into a
// phone's 240 × 320 as JPEGs, one after another, against ImageMagick's
// `convert -resize 240x320 IN OUT.jpg` on the same files in the same run; the
// ratio is ours over convert's. Without convert on the PATH the ratio is left
// out and the bench says so.
#include "image/picture_fit.h"

#include "bench_photo_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 100;
constexpr Size kPhoneBox{240, 320};

// The even numbers are the folder's JPEGs.
fs::path Photo(int index)
{
    return BenchPhotoPath(index * 2);
}

class OutputFolder {
public:
    OutputFolder()
        : m_path(BenchDiskFolder() / ("quillfern-fit-bench-" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(m_path);
    }
    ~OutputFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    fs::path File(int index) const { return m_path / ("F" + std::to_string(index) + ".jpg"); }

private:
    fs::path m_path;
};

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Every photo fitted and written; false when one was refused.
bool FitAll(const OutputFolder& out)
{
    for (int i = 0; i < kPhotos; ++i) {
        const FitResult result = FitPicture(Photo(i), ImageFormat::Jpeg, {kPhoneBox, std::nullopt});
        if (result.kind != FitResult::Kind::Converted) {
            return false;
        }
        std::ofstream(out.File(i), std::ios::binary)
            .write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
    }
    return true;
}

bool HasConvert()
{
    return std::system("command -v convert > /dev/null 2>&1") == 0;
}

bool ConvertAll(const OutputFolder& out)
{
    for (int i = 0; i < kPhotos; ++i) {
        const std::string command =
            "convert -resize 240x320 '" + Photo(i).string() + "' '" + out.File(i).string() + "'";
        if (std::system(command.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

void BM_FitHundredPhotos(benchmark::State& state)
{
    if (!MakeBenchPhotosOnce()) {
        state.SkipWithError("the photos could not be made");
        return;
    }
    const bool convert = HasConvert();
    if (!convert) {
        std::fprintf(stderr, "convert (ImageMagick) is not installed: no ratio\n");
    }
    OutputFolder out;
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!FitAll(out)) {
            state.SkipWithError("a photo was refused");
            return;
        }
        const auto fitted = std::chrono::steady_clock::now();
        ours += Seconds(fitted - start);
        if (convert) {
            state.PauseTiming();
            const auto convertStart = std::chrono::steady_clock::now();
            if (!ConvertAll(out)) {
                state.SkipWithError("convert failed");
                return;
            }
            theirs += Seconds(std::chrono::steady_clock::now() - convertStart);
            state.ResumeTiming();
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_s"] = ours / iterations;
    state.counters["ms_per_photo"] = ours / iterations / kPhotos * 1000.0;
    if (convert) {
        state.counters["convert_s"] = theirs / iterations;
        state.counters["ratio"] = ours / theirs;
    }
}

} // namespace

BENCHMARK(BM_FitHundredPhotos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
