// The copier against what `cp` gives. The floor is `cp` of one file followed
// by a sync, file after file: like the copier, it puts each file on the
// device before the next one starts. The reference is one `cp` of all the
// files and one sync at the end, which no copy that makes every file durable
// on its own can match. The real cp program runs (through posix_spawn), so
// the floor copies with whatever cp does on this system (GNU cp 9 hands the
// whole file to copy_file_range); the sync is the sync(2) call the sync
// program makes, without starting a program for it.
// The disk under the folder decides the figures: run it on the disk the data
// will meet, not on tmpfs. QUILLFERN_BENCH_DIR chooses the folder (default
// /var/tmp). The three compare fairly within one run with
//   --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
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

#include <spawn.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

    // count files of size bytes each, to be copied into a new, empty folder.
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
        // cp makes no folder; the copier finds it made, as in a card's existing folder.
        fs::create_directories(destination);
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

// Runs cp with the arguments and waits for it; true when it copied them all.
bool RunCp(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string program = "cp";
    argv.push_back(program.data());
    std::vector<std::string> texts = arguments;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, "cp", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The floor: cp and sync, one file after another.
void BM_CpThenSyncEachFile(benchmark::State& state)
{
    RunRounds(state, [](const std::vector<CopyRequest>& requests) {
        for (const CopyRequest& request : requests) {
            if (!RunCp({request.source.string(), request.destination.string()})) {
                return false;
            }
            ::sync();
        }
        return true;
    });
}

// The reference: one cp of every file, one sync.
void BM_CpAllThenSyncOnce(benchmark::State& state)
{
    RunRounds(state, [](const std::vector<CopyRequest>& requests) {
        std::vector<std::string> arguments{"-t", requests.front().destination.parent_path().string()};
        for (const CopyRequest& request : requests) {
            arguments.push_back(request.source.string());
        }
        const bool copied = RunCp(arguments);
        ::sync();
        return copied;
    });
}

// 200 files of 1 MB, then 4 files of 200 MB; the time waited for the disk
// counts, so the clock is the wall clock.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({200, 1000000})->Args({4, 200000000})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_CopyFiles)->Apply(Sizes);
BENCHMARK(BM_CpThenSyncEachFile)->Apply(Sizes);
BENCHMARK(BM_CpAllThenSyncOnce)->Apply(Sizes);

} // namespace
