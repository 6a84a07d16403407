#include "card/folder_items.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/file_tests.h"
#include "core/ini_file.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSlotsPerMgrFile = 100;
const std::string kSection = "Pic";

CIniFile PictureFolderModel()
{
    CIniFile model;
    model.SetString(kSection, "FOLDER", "PIC");
    model.SetString(kSection, "MGR_FILE", "M%02d.mgr");
    model.SetString(kSection, "EXTENTION", "jpg");
    model.SetString(kSection, "DATA_FILE", "P%04d.jpg");
    model.SetString(kSection, "MGR_HEADER", std::string(64, '0'));
    return model;
}

// A card with one picture folder of itemCount items: full MGR files and one
// data file per item. Made once per size and removed when the program ends.
class SyntheticCard {
public:
    explicit SyntheticCard(int itemCount)
        : m_root(fs::temp_directory_path()
                 / ("quillfern-fill-bench-" + std::to_string(std::random_device{}()))),
          m_folder(PictureFolderModel(), kSection, m_root, -1)
    {
        fs::create_directories(m_folder.GetFolderPath());
        for (int index = 0; index * kSlotsPerMgrFile < itemCount; ++index) {
            CMgrFile mgr = CMgrFile::CreateFresh(index, m_folder.m_header);
            for (int slot = 0; slot < kSlotsPerMgrFile; ++slot) {
                const int number = index * kSlotsPerMgrFile + slot;
                mgr.SetInUse(slot);
                mgr.SetName(slot, "item " + std::to_string(number), m_folder.m_maxNameLength);
                std::ofstream(m_folder.GetDataFilePath("jpg", number), std::ios::binary) << "data";
            }
            m_ready = mgr.Write(m_folder.GetMgrFilePath(index)) && m_ready;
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
    bool ready() const { return m_ready; }

private:
    fs::path m_root;
    CFolderDef m_folder;
    bool m_ready = true;
};

const SyntheticCard& CardOf(int itemCount)
{
    static std::map<int, std::unique_ptr<SyntheticCard>> cards;
    std::unique_ptr<SyntheticCard>& card = cards[itemCount];
    if (!card) {
        card = std::make_unique<SyntheticCard>(itemCount);
    }
    return *card;
}

// The fill as it was: one "*" lookup, and so one folder read, per item.
std::int64_t FillPerItem(const CFolderDef& folder)
{
    std::int64_t items = 0;
    for (int index = 0; index < kSlotsPerMgrFile && PathExists(folder.GetMgrFilePath(index)); ++index) {
        const CMgrFile mgr = CMgrFile::Load(folder.GetMgrFilePath(index), index);
        if (!mgr.IsLoaded()) {
            continue;
        }
        for (int slot = 0; slot < kSlotsPerMgrFile; ++slot) {
            if (!mgr.IsInUse(slot)) {
                continue;
            }
            const fs::path dataFile = folder.GetDataFilePath("*", index * kSlotsPerMgrFile + slot);
            benchmark::DoNotOptimize(platform::GetFileTimes(dataFile));
            benchmark::DoNotOptimize(mgr.GetName(slot));
            ++items;
        }
    }
    return items;
}

std::int64_t FillIndexed(const CFolderDef& folder)
{
    std::int64_t items = 0;
    ReadFolderItems(folder, IncompleteMgrFile::Skip, [&](std::vector<FolderItem>&& batch) {
        items += static_cast<std::int64_t>(batch.size());
        benchmark::DoNotOptimize(batch.data());
    });
    return items;
}

enum class Way { PerItem, Indexed };

// Mean seconds of one fill, by item count and way, so that whichever way runs
// second can report how many times faster the index is.
std::map<std::pair<int, Way>, double>& MeanSeconds()
{
    static std::map<std::pair<int, Way>, double> seconds;
    return seconds;
}

void RunFill(benchmark::State& state, Way way)
{
    const int itemCount = static_cast<int>(state.range(0));
    const SyntheticCard& card = CardOf(itemCount);
    if (!card.ready()) {
        state.SkipWithError("cannot write the synthetic card");
        return;
    }
    const auto fill = way == Way::PerItem ? FillPerItem : FillIndexed;
    std::chrono::duration<double> total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (fill(card.folder()) != itemCount) {
            state.SkipWithError("the fill did not see every item");
            return;
        }
        total += std::chrono::steady_clock::now() - start;
    }
    state.SetItemsProcessed(state.iterations() * itemCount);

    auto& seconds = MeanSeconds();
    seconds[{itemCount, way}] = total.count() / static_cast<double>(state.iterations());
    const auto perItem = seconds.find({itemCount, Way::PerItem});
    const auto indexed = seconds.find({itemCount, Way::Indexed});
    if (perItem != seconds.end() && indexed != seconds.end() && indexed->second > 0) {
        state.counters["indexed_times_faster"] = perItem->second / indexed->second;
    }
}

void BM_FillPerItem(benchmark::State& state)
{
    RunFill(state, Way::PerItem);
}

void BM_FillIndexed(benchmark::State& state)
{
    RunFill(state, Way::Indexed);
}

// Reading a 10 000-entry folder once per item takes many seconds: one pass is enough.
BENCHMARK(BM_FillPerItem)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPerItem)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillIndexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
