// Kills a process with SIGKILL at random moments while it commits a card
// folder (or saves a settings file) over and over, and checks that every
// file it leaves behind is one whole version, never a mix or a cut.
//
// QUILLFERN_CRASH_KILLS=<n> sets how many kills each case makes (20 when
// unset); raise it for a longer hunt, e.g. QUILLFERN_CRASH_KILLS=2000.

#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "fixture_card.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

// Killing a process at a random moment needs fork and signals.
#ifndef _WIN32

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 20;
// Each spans more than one commit of four synced files, or one settings save,
// on a plain disk, so kills land in every step: the backup copy before the
// first replace, staging write, sync, rename, folder sync, and the next one.
constexpr int kMaxCommitKillDelayMicroseconds = 100000;
constexpr int kMaxSaveKillDelayMicroseconds = 40000;
constexpr int kMgrFileCount = 4;
// Exit codes of a child that stopped without being killed.
constexpr int kChildCommitFailed = 3;
constexpr int kChildThrew = 4;

int KillCount()
{
    const char* text = std::getenv("QUILLFERN_CRASH_KILLS");
    if (text == nullptr) {
        return kDefaultKills;
    }
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && count > 0 && count <= 1000000) ? static_cast<int>(count) : kDefaultKills;
}

// Runs work in a forked child and kills it after a random delay. The child
// never returns into the test runner: it has no business running the test's
// destructors or reporting results.
int RunAndKill(const std::function<int()>& work, int maxDelayMicroseconds, std::mt19937& random)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
#ifdef __linux__
        // A test runner that dies first must not leave the loop running.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        int code = kChildThrew;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    std::uniform_int_distribution<int> delay(0, maxDelayMicroseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void ExpectKilled(int status)
{
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself with exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
        << " (" << kChildCommitFailed << " = a commit reported a failure, " << kChildThrew << " = it threw)";
}

// --- card folder commits ---------------------------------------------------

using Records = std::vector<ItemRecord>;

std::string Cp932(const char* utf8)
{
    return Utf8ToCp932(utf8).value();
}

// Set A fills files 0, 1 and 2; set B fills 0, 1 and 3, so each empties a
// file the other fills. Numbers 3 and 142 are in both with other names.
Records SetA()
{
    return {{3, Cp932("朝の海 三")},      {17, Cp932("山小屋の夜")},  {99, Cp932("最後の枠 九十九")},
            {105, "harbour 105"},          {142, Cp932("花火 百四十二")}, {200, Cp932("二百番 ｶﾀｶﾅ")},
            {263, "a name of forty bytes, cut where it ends"}};
}

Records SetB()
{
    return {{3, "evening shore 3"},     {50, Cp932("五十番の写真")}, {107, Cp932("雪")},
            {142, "fireworks, other name"}, {199, Cp932("百九十九 ﾃｽﾄ")}, {301, Cp932("三百一")},
            {377, "last one 377"}};
}

// The file image a set puts at an index, byte by byte: header, then per
// slot the big-endian number, code byte 0x11 at 11, "ja-JP" at 12, and for
// a record the in-use flag at 7, the name length at 23 and the name at 24.
std::string ExpectedMgrBytes(const Records& records, int index)
{
    std::string bytes(9632, '\0');
    bytes[0] = 0x51;
    bytes[1] = 0x46;
    bytes[31] = 0x01;
    for (int slot = 0; slot < 100; ++slot) {
        const std::size_t start = 32 + 96 * static_cast<std::size_t>(slot);
        const auto number = static_cast<std::uint32_t>(index * 100 + slot);
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[start + i] = static_cast<char>((number >> (8 * (3 - i))) & 0xFF);
        }
        bytes[start + 11] = 0x11;
        bytes.replace(start + 12, 5, "ja-JP");
    }
    for (const ItemRecord& record : records) {
        if (record.number / 100 == index) {
            const std::size_t start = 32 + 96 * static_cast<std::size_t>(record.number % 100);
            bytes[start + 7] = 1;
            bytes[start + 23] = static_cast<char>(record.name.size());
            bytes.replace(start + 24, record.name.size(), record.name);
        }
    }
    return bytes;
}

std::string Describe(const std::string& bytes)
{
    std::string text = std::to_string(bytes.size()) + " bytes, slots in use:";
    for (const auto& [slot, name] : SlotsInMgrBytes(bytes)) {
        text += " " + std::to_string(slot) + "=\"" + Cp932ToUtf8Lossy(name) + "\"";
    }
    return text;
}

class CardFolderCrash {
public:
    CardFolderCrash()
        : m_folder(m_card.Folder("A"))
    {
        fs::create_directories(m_folder.GetFolderPath());
        for (int index = 0; index < kMgrFileCount; ++index) {
            m_neverSeen.insert(index);
        }
    }

    void Run(int kills)
    {
        std::mt19937 random(std::random_device{}());
        for (int round = 0; round < kills && !::testing::Test::HasFatalFailure(); ++round) {
            SCOPED_TRACE("kill " + std::to_string(round + 1));
            // Every other child makes no backup, so its first replace comes at once.
            const bool childMakesBackups = round % 2 == 0;
            ExpectKilled(RunAndKill([&] { return CommitUntilKilled(childMakesBackups); },
                                    kMaxCommitKillDelayMicroseconds, random));
            ExpectOnlyWholeFiles(/*stagingAllowed=*/true);
            CommitInParent(random);
        }
    }

private:
    // Alternates the two sets starting with the one the card does not hold,
    // carrying the files with records on as a running program does.
    int CommitUntilKilled(bool makeBackups)
    {
        MgrBackups backups = makeBackups ? MgrBackups(m_pcDir.path() / "backups") : MgrBackups();
        bool useA = !m_lastParentSetWasA;
        std::set<int> former = m_parentFilesWithRecords;
        for (;;) {
            const FolderCommitResult result = WriteFolderItems(m_folder, useA ? SetA() : SetB(), former, backups);
            if (!result.written) {
                return kChildCommitFailed;
            }
            former = result.filesWithRecords;
            useA = !useA;
        }
    }

    // A file once seen is never removed again, so only files never seen may be missing.
    void ExpectOnlyWholeFiles(bool stagingAllowed)
    {
        std::set<fs::path> allowed;
        if (stagingAllowed) {
            allowed.insert(m_folder.GetFolderPath() / kMgrStagingFileName);
        }
        for (int index = 0; index < kMgrFileCount; ++index) {
            const fs::path path = m_folder.GetMgrFilePath(index);
            allowed.insert(path);
            if (!fs::exists(path)) {
                EXPECT_TRUE(m_neverSeen.contains(index)) << path << " was there before and is gone";
                continue;
            }
            m_neverSeen.erase(index);
            const std::string bytes = ReadFileBytes(path);
            EXPECT_TRUE(bytes == ExpectedMgrBytes(SetA(), index) || bytes == ExpectedMgrBytes(SetB(), index))
                << path << " is neither set's version: " << Describe(bytes);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.GetFolderPath())) {
            EXPECT_TRUE(allowed.contains(entry.path())) << "unexpected file on the card: " << entry.path();
        }
    }

    bool CardHolds(const Records& records) const
    {
        for (int index = 0; index < kMgrFileCount; ++index) {
            const fs::path path = m_folder.GetMgrFilePath(index);
            const std::string expected = ExpectedMgrBytes(records, index);
            const bool needed = index == 0 || !SlotsInMgrBytes(expected).empty();
            if (fs::exists(path) ? ReadFileBytes(path) != expected : needed) {
                return false;
            }
        }
        return true;
    }

    // A restarted program: its list comes from the card, and it commits
    // either set, so the commit may have nothing to replace.
    void CommitInParent(std::mt19937& random)
    {
        std::set<int> former;
        for (int index = 0; index < kMgrFileCount; ++index) {
            if (!SlotsInMgrBytes(ReadFileBytes(m_folder.GetMgrFilePath(index))).empty()) {
                former.insert(index);
            }
        }
        const bool useA = std::bernoulli_distribution(0.5)(random);
        const Records records = useA ? SetA() : SetB();
        MgrBackups backups(m_pcDir.path() / "parent-backups");
        const FolderCommitResult result = WriteFolderItems(m_folder, records, former, backups);
        ASSERT_TRUE(result.written);
        EXPECT_FALSE(fs::exists(m_folder.GetFolderPath() / kMgrStagingFileName));
        EXPECT_TRUE(CardHolds(records)) << "after committing set " << (useA ? "A" : "B");
        ExpectOnlyWholeFiles(/*stagingAllowed=*/false);
        m_lastParentSetWasA = useA;
        m_parentFilesWithRecords = result.filesWithRecords;
    }

    FixtureCard m_card;
    TempDir m_pcDir;
    CFolderDef m_folder;
    std::set<int> m_neverSeen;
    bool m_lastParentSetWasA = false;
    std::set<int> m_parentFilesWithRecords;
};

TEST(CrashConsistency, KilledFolderCommitsLeaveEachMgrFileWholeAndTheNextCommitCleansUp)
{
    CardFolderCrash().Run(KillCount());
}

// --- settings save ---------------------------------------------------------

// The second is large enough to take many writes, so kills land inside a save.
CIniFile SettingsVersion(int version, int sectionCount)
{
    CIniFile ini;
    for (int section = 0; section < sectionCount; ++section) {
        for (int key = 0; key < 20; ++key) {
            ini.SetString("Section" + std::to_string(section), "Key" + std::to_string(key),
                          "version " + std::to_string(version) + " value " + std::to_string(section * 20 + key));
        }
    }
    return ini;
}

TEST(CrashConsistency, KilledSettingsSavesLeaveTheOldOrTheNewFile)
{
    TempDir dir;
    const fs::path path = dir.path() / "Setting.ini";
    const fs::path staging = dir.path() / "Setting.ini.tmp";
    const CIniFile versions[] = {SettingsVersion(1, 5), SettingsVersion(2, 300)};
    const std::string texts[] = {versions[0].ToText(), versions[1].ToText()};
    ASSERT_TRUE(versions[0].Save(path));
    int lastSaved = 0;

    std::mt19937 random(std::random_device{}());
    const int kills = KillCount();
    for (int round = 0; round < kills && !HasFatalFailure(); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        const int first = 1 - lastSaved;
        ExpectKilled(RunAndKill(
            [&] {
                for (int next = first;; next = 1 - next) {
                    if (!versions[next].Save(path)) {
                        return kChildCommitFailed;
                    }
                }
            },
            kMaxSaveKillDelayMicroseconds, random));

        const std::string bytes = ReadFileBytes(path);
        ASSERT_TRUE(bytes == texts[0] || bytes == texts[1]) << "a settings file of " << bytes.size() << " bytes";
        CIniFile reread;
        ASSERT_TRUE(reread.Load(path));
        EXPECT_TRUE(reread.sections == versions[0].sections || reread.sections == versions[1].sections);

        lastSaved = bytes == texts[0] ? 1 : 0;
        ASSERT_TRUE(versions[lastSaved].Save(path));
        EXPECT_EQ(ReadFileBytes(path), texts[lastSaved]);
        EXPECT_FALSE(fs::exists(staging));
    }
}

} // namespace

#endif
