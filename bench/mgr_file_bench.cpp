#include "card/mgr_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// A folder of its own for one benchmark run, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
        : m_path(std::filesystem::temp_directory_path()
                 / ("quillfern-mgr-bench-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// One pass of the item list over one MGR file: read it, rename an item, and
// let the object write the file back when it goes away.
void BM_LoadRenameWriteBack(benchmark::State& state)
{
    const BenchFolder folder;
    const std::filesystem::path mgrPath = folder.path() / "MGR00.MGR";
    if (!CMgrFile::CreateFresh(0, std::vector<std::uint8_t>(32, 0x20)).Write(mgrPath)) {
        state.SkipWithError("cannot write the starting MGR file");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        CMgrFile file = CMgrFile::Load(mgrPath, 0);
        file.SetInUse(round % 100);
        file.SetName(round % 100, "item " + std::to_string(round), 36);
        ++round;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kMgrImageSize));
}
BENCHMARK(BM_LoadRenameWriteBack);

} // namespace
