/*
 * Checks which folders LocateProgramFiles picks for a copy of the program, from the folder the
 * copy stands in and a lookup for environment variables. The tests bring a temporary folder into a
 * certain state (writable, installed under a prefix, read-only, not a folder), call the function
 * and compare the paths it returns. The variables come from a map, so a test states its own values
 * instead of setting those of the process. The log test at the end is the exception: it runs
 * OpenSession, which takes no lookup, and so changes APPDATA of the process for a while.
 */
#include "ops/program_files.h"

#include "file_system.h"
#include "platform/platform.h"
#include "temp_dir.h"
#include "unprivileged_run.h"

#ifdef _WIN32
#include "core/activity_log.h"
#include "core/system_texts.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/session.h"
#include "platform/win32/windows_api.h"
#endif

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Makes a lookup that answers from the map alone. A name missing from the map gives nullopt, and
// one mapped to "" gives an empty string, so a test can tell an unset variable from an empty one.
EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    // The closure has to own the map: the parameter is gone once this function returns, and a
    // captured reference would dangle.
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(ProgramFiles, APortableCopyKeepsEverythingBesideItself)
{
    const TempDir program;
    program.WriteFile("ini/A.ini", "");

    // Both HOME and APPDATA are set, so the paths below also show that a portable copy lets
    // neither draw its files away.
    const ProgramFiles files =
        LocateProgramFiles(program.path(), Environment({{"HOME", "/home/u"}, {"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}}));

    // The whole list is compared: beside the program's own ini there may be no second folder to
    // read from.
    EXPECT_EQ(files.modelDirs, std::vector<fs::path>{program.path() / "ini"});
    for (const fs::path& folder : {files.settingsDir, files.logDir, files.lockDir, files.homeDir}) {
        EXPECT_EQ(folder, program.path());
    }
    EXPECT_EQ(files.backupsDir, program.path() / "backups");
    EXPECT_EQ(files.trashDir, program.path() / "trash");
    // Whether the folder can be written is found out by writing to it, and that file has to be
    // gone afterwards.
    EXPECT_FALSE(fs::exists(program.path() / ".quillfern-write-probe"));
}

// Installed under a prefix, the copy writes nothing there, even when it may
// (root may write /usr/bin): the user's files go to the XDG folders.
TEST(ProgramFiles, AnInstalledCopyUsesTheUsersFolders)
{
    // Where files stay beside every copy, none of the XDG paths expected below would hold.
    if (!platform::kKeepsFilesInXdgFolders) {
        GTEST_SKIP() << "this system keeps every copy's files beside it";
    }
    const TempDir prefix;
    prefix.WriteFile("share/quillfern/ini/A.ini", "");
    fs::create_directory(prefix.path() / "bin");
    // The shipped definitions are found from the program's folder: for prefix/bin they are in
    // prefix/share/quillfern/ini.
    const fs::path shipped = prefix.path() / "share/quillfern/ini";
    // The data, config and state of a row are the expected folders with "quillfern" already
    // appended, not the values of the variables.
    const struct {
        const char* label;
        std::map<std::string, std::string> environment;
        fs::path data, config, state;
    } cases[] = {
        {"XDG folders set",
         {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/config"}, {"XDG_STATE_HOME", "/x/state"}},
         "/x/data/quillfern", "/x/config/quillfern", "/x/state/quillfern"},
        {"defaults below the home",
         {{"HOME", "/home/u"}},
         "/home/u/.local/share/quillfern", "/home/u/.config/quillfern", "/home/u/.local/state/quillfern"},
        {"relative values are ignored",
         {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", "./s"}},
         "/home/u/.local/share/quillfern", "/home/u/.config/quillfern", "/home/u/.local/state/quillfern"},
    };
    for (const auto& c : cases) {
        const ProgramFiles files = LocateProgramFiles(prefix.path() / "bin", Environment(c.environment));

        // The order counts: the user's own ini comes before the shipped one. In the last row
        // XDG_DATA_HOME is "data", which is relative, so the first entry is
        // /home/u/.local/share/quillfern/ini.
        EXPECT_EQ(files.modelDirs, (std::vector<fs::path>{c.data / "ini", shipped})) << c.label;
        EXPECT_EQ(files.settingsDir, c.config) << c.label;
        EXPECT_EQ(files.logDir, c.state) << c.label;
        EXPECT_EQ(files.lockDir, c.state) << c.label;
        EXPECT_EQ(files.backupsDir, c.data / "backups") << c.label;
        EXPECT_EQ(files.trashDir, c.data / "trash") << c.label;
        EXPECT_EQ(files.homeDir, c.data) << c.label;
    }
    EXPECT_TRUE(fs::is_empty(prefix.path() / "bin")) << "the write probe was left behind";
}

// A portable copy on a medium it cannot write reads its definitions from
// beside itself and writes its files to the user's folders.
TEST(ProgramFiles, ACopyThatCannotWriteItsFolderUsesTheUsersFolders)
{
    // Permission bits do not hold back root, who could write to the read-only folder all the same.
    RUN_UNPRIVILEGED_OR_SKIP();
    if (!platform::kKeepsFilesInXdgFolders || !KeepsFolderWritePermission(fs::temp_directory_path())) {
        GTEST_SKIP() << "no read-only folder here, or this system keeps every copy's files beside it";
    }
    const TempDir program;
    program.WriteFile("ini/A.ini", "");
    // Only the right to write is taken; reading and entering stay, so ini can still be found. The
    // definition file had to be written before this.
    fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec);

    const ProgramFiles files = LocateProgramFiles(program.path(), Environment({{"HOME", "/home/u"}}));

    // Given back at once, as files can only be deleted from a folder that may be written, and the
    // temporary folder has to be cleared away.
    fs::permissions(program.path(), fs::perms::owner_all);
    EXPECT_EQ(files.modelDirs, (std::vector<fs::path>{"/home/u/.local/share/quillfern/ini", program.path() / "ini"}));
    EXPECT_EQ(files.settingsDir, "/home/u/.config/quillfern");
}

#ifdef _WIN32
// Root under Wine writes anywhere, so a folder is denied the probe by what
// it is, not by its rights: a name that is a file, or a folder gone since the
// program started (the stick pulled). Under Program Files the same probe
// fails for want of rights.
TEST(ProgramFiles, AWindowsCopyThatCannotWriteItsFolderUsesTheRoamingFolder)
{
    const TempDir temp;
    temp.WriteFile("a file", "");
    const std::optional<fs::path> knownFolder = platform::RoamingAppDataFolder();
    // An assertion, because the rows below dereference knownFolder to build their expected paths.
    ASSERT_TRUE(knownFolder && knownFolder->is_absolute());
    // A user name beyond the ANSI code page, as Japanese ones are on a Western system.
    const fs::path appData = temp.path() / "Roaming" / fs::path(u8"山田");
    // The value is handed over as UTF-8 bytes. Going through the ANSI code page could lose the
    // characters it does not have.
    const std::u8string appDataText = appData.u8string();
    const std::string appDataValue(appDataText.begin(), appDataText.end());
    const struct {
        const char* label;
        fs::path programDir;
        std::map<std::string, std::string> environment;
        fs::path data;
    } cases[] = {
        {"a folder that is a file", temp.path() / "a file", {{"APPDATA", appDataValue}}, appData / "Quillfern"},
        {"a folder that is gone", temp.path() / "gone", {{"APPDATA", appDataValue}}, appData / "Quillfern"},
        {"APPDATA not set", temp.path() / "gone", {}, *knownFolder / "Quillfern"},
        {"APPDATA relative", temp.path() / "gone", {{"APPDATA", "Roaming"}}, *knownFolder / "Quillfern"},
    };
    for (const auto& c : cases) {
        const ProgramFiles files = LocateProgramFiles(c.programDir, Environment(c.environment));

        // The program's own ini is expected in second place even though it cannot exist in these
        // rows: the list says where to look, not what was found.
        EXPECT_EQ(files.modelDirs, (std::vector<fs::path>{c.data / "ini", c.programDir / "ini"})) << c.label;
        // Unlike with the XDG folders, settings, log and lock share one folder here.
        for (const fs::path& folder : {files.settingsDir, files.logDir, files.lockDir, files.homeDir}) {
            EXPECT_EQ(folder, c.data) << c.label;
        }
        EXPECT_EQ(files.backupsDir, c.data / "backups") << c.label;
        EXPECT_EQ(files.trashDir, c.data / "trash") << c.label;
    }
}

// Sets %APPDATA% of this process for the life of the object.
class ScopedAppData {
public:
    explicit ScopedAppData(const fs::path& folder)
    {
        std::wstring old(32768, L'\0');
        // Windows limits a variable to 32767 characters, so one call with this buffer is enough.
        // The length returned leaves out the terminator, and the resize below cuts the string to
        // it.
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", old.data(), static_cast<DWORD>(old.size()));
        if (length > 0) {
            old.resize(length);
            m_old = std::move(old);
        }
        ::SetEnvironmentVariableW(L"APPDATA", folder.c_str());
    }
    // A null value deletes the variable, which is right when there was none before.
    ~ScopedAppData() { ::SetEnvironmentVariableW(L"APPDATA", m_old ? m_old->c_str() : nullptr); }
    // A copy would put the old value back a second time, perhaps while the first object still
    // needs the new one.
    ScopedAppData(const ScopedAppData&) = delete;
    ScopedAppData& operator=(const ScopedAppData&) = delete;

private:
    // Empty when APPDATA was not set.
    std::optional<std::wstring> m_old;
};

// The log is where the user learns that the files went elsewhere.
TEST(ProgramFiles, TheLogOfACopyThatCannotWriteItsFolderIsInTheRoamingFolderAndNamesIt)
{
    const TempDir temp;
    temp.WriteFile("a file", "");
    const fs::path appData = temp.path() / "Roaming";
    {
        // Declared before the state, so it is destroyed after it: the session ends while APPDATA
        // still points into the temporary folder.
        const ScopedAppData scoped(appData);
        AppState state;
        OpenSession(state, temp.path() / "a file");
        // The log is closed before it is read below.
        CloseLog();
    }

    const std::vector<std::string> lines = ReadLogTexts(appData / "Quillfern" / "log.txt");
    // An assertion, because the next line reads the second entry.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Text(SystemText::CurrentFolder) + appData.string() + "\\Quillfern\\");
}
#endif

} // namespace
