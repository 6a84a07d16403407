#include "card/card_items.h"
#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "card/mgr_image.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"

#include "bench_card_folder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// The commit of a whole item list against the least any durable replace of
// the same MGR files costs: per file, a new staging file written with one
// call and synced, then renamed over the old one; after the last file the
// folder synced once. Both run in turn in one process, so the ratio holds
// under whatever else the machine does, on a disk (QUILLFERN_BENCH_DIR,
// /var/tmp when unset) and on tmpfs (/dev/shm), where syncs cost nothing
// and what is left is the work around them.
namespace {

namespace fs = std::filesystem;

class BenchCard {
public:
    explicit BenchCard(const fs::path& place)
        : m_root(place / ("quillfern-commit-bench-" + std::to_string(std::random_device{}())))
        , m_folder(PictureFolderModel(), kBenchSection, m_root, -1)
    {
        fs::create_directories(m_folder.GetFolderPath());
    }
    ~BenchCard()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    BenchCard(const BenchCard&) = delete;
    BenchCard& operator=(const BenchCard&) = delete;

    const fs::path& root() const { return m_root; }
    const CFolderDef& folder() const { return m_folder; }

private:
    fs::path m_root;
    CFolderDef m_folder;
};

// Every row renamed between two rounds, so that every MGR file differs from the card's.
std::vector<ItemRecord> Rows(int itemCount, int round)
{
    std::vector<ItemRecord> rows;
    rows.reserve(static_cast<std::size_t>(itemCount));
    const std::string prefix = round % 2 == 0 ? "item " : "ITEM ";
    for (int number = 0; number < itemCount; ++number) {
        rows.push_back({number, prefix + std::to_string(number)});
    }
    return rows;
}

bool FloorReplace(const fs::path& folder, int fileCount, int round)
{
    const int folderHandle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderHandle < 0) {
        return false;
    }
    std::string image(kMgrImageSize, static_cast<char>(round));
    bool replaced = true;
    for (int index = 0; index < fileCount && replaced; ++index) {
        // Files of their own, so the commit always finds its own files as it left them.
        const std::string name = "F" + std::to_string(index) + ".mgr";
        const int file = ::openat(folderHandle, kMgrStagingFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        replaced = file >= 0 && ::write(file, image.data(), image.size()) == static_cast<ssize_t>(image.size())
                && ::fsync(file) == 0;
        replaced = (file < 0 || ::close(file) == 0) && replaced;
        replaced = replaced && ::renameat(folderHandle, kMgrStagingFileName, folderHandle, name.c_str()) == 0;
    }
    replaced = replaced && ::fsync(folderHandle) == 0;
    ::close(folderHandle);
    return replaced;
}

// The disk of the card benchmarks (argument 0) or memory (1).
fs::path Place(std::int64_t which)
{
    return which == 0 ? BenchDiskFolder() : fs::path("/dev/shm");
}

void BM_CommitAgainstFloor(benchmark::State& state)
{
    const int itemCount = static_cast<int>(state.range(0));
    const int fileCount = itemCount / kBenchSlotsPerMgrFile;
    const BenchCard card(Place(state.range(1)));
    state.SetLabel(state.range(1) == 0 ? "disk" : "tmpfs");
    // One copy of the folder per run, as the program makes it; the first round pays for it.
    MgrBackups backups(card.root() / "backups");
    std::set<int> filesWithRows;
    int round = 0;
    if (!WriteFolderItems(card.folder(), Rows(itemCount, round++), filesWithRows, backups).written) {
        state.SkipWithError("cannot write the starting MGR files");
        return;
    }
    // What the program keeps of the fill that showed the rows.
    KnownMgrFiles known;
    ReadCardItems(card.folder(), IncompleteMgrFile::Skip, [](CardItem&&) {}, &known.digests);
    std::chrono::duration<double> commit{};
    std::chrono::duration<double> floor{};
    for (auto _ : state) {
        std::vector<ItemRecord> rows = Rows(itemCount, round);
        const auto start = std::chrono::steady_clock::now();
        const FolderCommitResult result =
            WriteFolderItems(card.folder(), std::move(rows), filesWithRows, backups, known);
        const auto committed = std::chrono::steady_clock::now();
        const bool floorDone = FloorReplace(card.folder().GetFolderPath(), fileCount, round);
        const auto floored = std::chrono::steady_clock::now();
        if (!result.written || !floorDone) {
            state.SkipWithError("a replace failed");
            return;
        }
        filesWithRows = result.filesWithRecords;
        commit += committed - start;
        floor += floored - committed;
        state.SetIterationTime(std::chrono::duration<double>(committed - start).count());
        ++round;
    }
    state.counters["floor_ms"] = 1000.0 * floor.count() / static_cast<double>(state.iterations());
    state.counters["ratio"] = commit.count() / floor.count();
}

// The floor alone, for its own figure in milliseconds.
void BM_CommitFloor(benchmark::State& state)
{
    const int fileCount = static_cast<int>(state.range(0)) / kBenchSlotsPerMgrFile;
    const BenchCard card(Place(state.range(1)));
    state.SetLabel(state.range(1) == 0 ? "disk" : "tmpfs");
    int round = 0;
    for (auto _ : state) {
        if (!FloorReplace(card.folder().GetFolderPath(), fileCount, round++)) {
            state.SkipWithError("a replace failed");
            return;
        }
    }
}

// Rows, then the disk (0) or tmpfs (1).
BENCHMARK(BM_CommitFloor)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
// fsync times vary from call to call; a few seconds of rounds even them out.
BENCHMARK(BM_CommitAgainstFloor)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->MinTime(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
