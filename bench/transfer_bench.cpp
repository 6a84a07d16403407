// The copier against the plainest durable copy: std::filesystem::copy_file
// followed by an fsync of the new file and of its folder. Both put every file
// on the device before the next one starts, so the disk under the folder
// decides the figures: run it on the disk the data will meet, not on tmpfs.
// QUILLFERN_BENCH_DIR chooses the folder (default /var/tmp). The two compare
// fairly within one run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// Runs to be compared with each other need some minutes between them on ext4
// without a journal, which passes over inodes freed in the last few minutes
// when it makes a file; the previous run's cleanup frees thousands.
#include "core/file_copier.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/vfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class NoProgress final : public CopyProgress {
public:
    void Start(std::uint64_t, std::size_t) override {}
    void FileStarted(std::size_t, const fs::path&) override {}
    void BytesCopied(std::uint64_t) override {}
    bool CancelRequested() override { return false; }
    void Finished() override {}
};

// The benchmark's folder on the disk under test, removed at exit: the source
// files of each size, made once, and a fresh destination folder per round.
// Small files are not deleted until the end: a growing pile of freshly freed
// inodes would slow whichever benchmark runs later (see above).
class Workspace {
public:
    static Workspace& Get()
    {
        static Workspace workspace;
        return workspace;
    }
    ~Workspace()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // count files of size bytes each, to be copied into a new folder.
    std::vector<CopyRequest> NewRound(int count, std::size_t size)
    {
        const fs::path sources = m_root / ("pc-" + std::to_string(count) + "x" + std::to_string(size));
        const fs::path destination = m_root / ("card" + std::to_string(m_rounds++));
        if (!fs::exists(sources)) {
            fs::create_directories(sources);
            std::string bytes(size, '\0');
            for (std::size_t i = 0; i < size; ++i) {
                bytes[i] = static_cast<char>(i * 131 + i / 4093);
            }
            for (int i = 0; i < count; ++i) {
                std::ofstream(sources / Name(i), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
            }
        }
        std::vector<CopyRequest> requests;
        for (int i = 0; i < count; ++i) {
            requests.push_back({sources / Name(i), destination / Name(i)});
        }
        // Nothing of the setup is still waiting to reach the disk when the clock starts.
        ::sync();
        return requests;
    }

    // Large files go after their round, or the disk fills.
    static void EndRound(const std::vector<CopyRequest>& requests, std::size_t size)
    {
        if (size >= (std::size_t{1} << 20) && !requests.empty()) {
            fs::remove_all(requests.front().destination.parent_path());
        }
    }

    std::string Label() const
    {
        struct statfs volume {};
        ::statfs(m_root.c_str(), &volume);
        std::ostringstream label;
        label << m_root.parent_path().string() << " fs 0x" << std::hex << static_cast<unsigned long>(volume.f_type);
        return label.str();
    }

private:
    Workspace()
    {
        const char* chosen = std::getenv("QUILLFERN_BENCH_DIR");
        std::string pattern = (fs::path(chosen != nullptr ? chosen : "/var/tmp") / "quillfern-transfer-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make the benchmark folder");
        }
        m_root = pattern;
    }

    static std::string Name(int i) { return "FILE" + std::to_string(i) + ".DAT"; }

    fs::path m_root;
    int m_rounds = 0;
};

// Runs one copy of all files per iteration and reports bytes and files per second.
template <typename CopyAll>
void RunRounds(benchmark::State& state, CopyAll copyAll)
{
    const int count = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    Workspace& workspace = Workspace::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<CopyRequest> requests = workspace.NewRound(count, size);
        state.ResumeTiming();
        if (!copyAll(requests)) {
            state.SkipWithError("a file was not copied");
            return;
        }
        state.PauseTiming();
        Workspace::EndRound(requests, size);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * count * static_cast<std::int64_t>(size));
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(workspace.Label());
}

void BM_CopyFiles(benchmark::State& state)
{
    RunRounds(state, [](const std::vector<CopyRequest>& requests) {
        NoProgress progress;
        for (const CopyOutcome& outcome : CopyFiles(requests, progress)) {
            if (outcome.status != CopyStatus::Copied) {
                return false;
            }
        }
        return true;
    });
}

// What a durable new file needs at least: its bytes and its entry on the device.
void BM_CopyFileLoop(benchmark::State& state)
{
    RunRounds(state, [](const std::vector<CopyRequest>& requests) {
        const fs::path folder = requests.front().destination.parent_path();
        fs::create_directories(folder);
        for (const CopyRequest& request : requests) {
            fs::copy_file(request.source, request.destination, fs::copy_options::overwrite_existing);
            if (!platform::SyncFile(request.destination) || !platform::SyncFolder(folder)) {
                return false;
            }
        }
        return true;
    });
}

// 1000 files of 20 KiB, then 10 files of 20 MiB; the time waited for the
// disk counts, so the clock is the wall clock.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 20 << 10})->Args({10, 20 << 20})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_CopyFiles)->Apply(Sizes);
BENCHMARK(BM_CopyFileLoop)->Apply(Sizes);

} // namespace
