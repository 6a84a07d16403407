// The folder fill against the physical floor of what it must ask the system:
// one listing of the folder, one statx per data file relative to the open
// folder, and the MGR files' bytes. The fill is what the item list is made
// from: the typed items and the MGR files' digests the commit compares with, without the window.
#include "card/mgr_file.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/file_tests.h"
#include "ops/folder_reading.h"
#include "platform/platform.h"

#include "bench_card_folder.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where the synthetic cards lie: the normal disk, and a memory file system.
enum class Place { Disk, Memory };

fs::path BaseOf(Place place)
{
    if (place == Place::Memory) {
        return "/dev/shm";
    }
    return BenchDiskFolder();
}

// A card with one picture folder of itemCount items: full MGR files and one
// 1 KiB data file per item. Made once per size and place, removed when the
// program ends.
class SyntheticCard {
public:
    SyntheticCard(int itemCount, Place place)
        : m_root(BaseOf(place) / ("quillfern-fill-bench-" + std::to_string(std::random_device{}()))),
          m_folder(PictureFolderModel(), kBenchSection, m_root, -1)
    {
        fs::create_directories(m_folder.GetFolderPath());
        const std::string data(1024, 'd');
        for (int index = 0; index * kBenchSlotsPerMgrFile < itemCount; ++index) {
            CMgrFile mgr = CMgrFile::CreateFresh(index, m_folder.m_header);
            for (int slot = 0; slot < kBenchSlotsPerMgrFile; ++slot) {
                const int number = index * kBenchSlotsPerMgrFile + slot;
                mgr.SetInUse(slot);
                mgr.SetName(slot, "item " + std::to_string(number), m_folder.m_maxNameLength);
                std::ofstream(m_folder.GetDataFilePath("jpg", number), std::ios::binary) << data;
            }
            const fs::path mgrPath = m_folder.GetMgrFilePath(index);
            m_ready = mgr.Write(mgrPath) && m_ready;
            m_mgrNames.push_back(mgrPath.filename().native());
        }
    }
    ~SyntheticCard()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    SyntheticCard(const SyntheticCard&) = delete;
    SyntheticCard& operator=(const SyntheticCard&) = delete;

    const CFolderDef& folder() const { return m_folder; }
    const std::vector<std::string>& mgrNames() const { return m_mgrNames; }
    bool ready() const { return m_ready; }

private:
    fs::path m_root;
    CFolderDef m_folder;
    std::vector<std::string> m_mgrNames;
    bool m_ready = true;
};

const SyntheticCard& CardOf(int itemCount, Place place)
{
    static std::map<std::pair<int, Place>, std::unique_ptr<SyntheticCard>> cards;
    std::unique_ptr<SyntheticCard>& card = cards[{itemCount, place}];
    if (!card) {
        card = std::make_unique<SyntheticCard>(itemCount, place);
    }
    return *card;
}

// The floor: what no fill can do without. Gives the number of files it timed.
std::int64_t Floor(const SyntheticCard& card)
{
    DIR* listing = ::opendir(card.folder().GetFolderPath().c_str());
    if (listing == nullptr) {
        return -1;
    }
    const int folder = ::dirfd(listing);
    std::int64_t files = 0;
    while (const dirent* entry = ::readdir(listing)) {
        // Data files only: the MGR files are read below, which is their share.
        if (entry->d_type == DT_DIR || entry->d_name[0] != 'P') {
            continue;
        }
        struct statx status {};
        if (::statx(folder, entry->d_name, AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME, &status) == 0) {
            benchmark::DoNotOptimize(status.stx_mtime.tv_sec);
            ++files;
        }
    }
    std::vector<std::uint8_t> image(kMgrImageSize);
    for (const std::string& name : card.mgrNames()) {
        const int mgr = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
        if (mgr >= 0) {
            benchmark::DoNotOptimize(::read(mgr, image.data(), image.size()));
            ::close(mgr);
        }
    }
    ::closedir(listing);
    return files;
}

std::int64_t Fill(const SyntheticCard& card)
{
    std::map<int, MgrImageDigest> digests;
    const FolderReading reading = ReadFolderItems(card.folder(), &digests);
    benchmark::DoNotOptimize(reading.items.data());
    return static_cast<std::int64_t>(reading.items.size());
}

double ThreadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const SyntheticCard* ReadyCard(benchmark::State& state)
{
    const SyntheticCard& card = CardOf(static_cast<int>(state.range(0)), static_cast<Place>(state.range(1)));
    if (!card.ready()) {
        state.SkipWithError("cannot write the synthetic card");
        return nullptr;
    }
    state.SetLabel(BaseOf(static_cast<Place>(state.range(1))).string());
    return &card;
}

void BM_Floor(benchmark::State& state)
{
    const SyntheticCard* card = ReadyCard(state);
    if (card == nullptr) {
        return;
    }
    for (auto _ : state) {
        if (Floor(*card) != state.range(0)) {
            state.SkipWithError("the floor did not see every data file");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each iteration also runs the floor, outside the timing, so that the ratio
// compares runs under the same load of the machine.
void BM_Fill(benchmark::State& state)
{
    const SyntheticCard* card = ReadyCard(state);
    if (card == nullptr) {
        return;
    }
    Clock::duration fillTime{};
    Clock::duration floorTime{};
    double fillCpu = 0;
    double floorCpu = 0;
    for (auto _ : state) {
        const double fillCpuStart = ThreadCpuSeconds();
        const auto fillStart = Clock::now();
        const std::int64_t rows = Fill(*card);
        fillTime += Clock::now() - fillStart;
        fillCpu += ThreadCpuSeconds() - fillCpuStart;
        state.PauseTiming();
        const double floorCpuStart = ThreadCpuSeconds();
        const auto floorStart = Clock::now();
        const bool floorSawAll = Floor(*card) == state.range(0);
        floorTime += Clock::now() - floorStart;
        floorCpu += ThreadCpuSeconds() - floorCpuStart;
        state.ResumeTiming();
        if (rows != state.range(0) || !floorSawAll) {
            state.SkipWithError("the fill or the floor did not see every item");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // With warm caches both are work of this thread; its time is what other
    // programs running meanwhile disturb least.
    state.counters["ratio"] = floorCpu > 0 ? fillCpu / floorCpu : 0.0;
    state.counters["wall_ratio"] = floorTime.count() > 0
        ? static_cast<double>(fillTime.count()) / static_cast<double>(floorTime.count())
        : 0.0;
}

// The fill as it once was: one "*" lookup, and so one folder read, per item.
void BM_FillPerItem(benchmark::State& state)
{
    const SyntheticCard* card = ReadyCard(state);
    if (card == nullptr) {
        return;
    }
    const CFolderDef& folder = card->folder();
    for (auto _ : state) {
        std::int64_t items = 0;
        for (int index = 0; index < kBenchSlotsPerMgrFile && PathExists(folder.GetMgrFilePath(index)); ++index) {
            const CMgrFile mgr = CMgrFile::Load(folder.GetMgrFilePath(index), index);
            for (int slot = 0; mgr.IsLoaded() && slot < kBenchSlotsPerMgrFile; ++slot) {
                if (mgr.IsInUse(slot)) {
                    const fs::path dataFile = folder.GetDataFilePath("*", index * kBenchSlotsPerMgrFile + slot);
                    benchmark::DoNotOptimize(platform::GetFileTimes(dataFile));
                    benchmark::DoNotOptimize(mgr.GetName(slot));
                    ++items;
                }
            }
        }
        if (items != state.range(0)) {
            state.SkipWithError("the fill did not see every item");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr auto kDisk = static_cast<std::int64_t>(Place::Disk);
constexpr auto kMemory = static_cast<std::int64_t>(Place::Memory);

BENCHMARK(BM_Floor)->ArgsProduct({{1000, 10000}, {kDisk, kMemory}})->ArgNames({"items", "tmpfs"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill)->ArgsProduct({{1000, 10000}, {kDisk, kMemory}})->ArgNames({"items", "tmpfs"})
    ->Unit(benchmark::kMillisecond);
// Reading a 10 000-entry folder once per item takes many seconds: one pass is enough.
BENCHMARK(BM_FillPerItem)->Args({1000, kDisk})->ArgNames({"items", "tmpfs"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPerItem)->Args({10000, kDisk})->ArgNames({"items", "tmpfs"})->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
