/*
 * Runs LocateProgramFiles on real temporary folders with a made-up environment and compares the
 * folders it picks. What lies beside the program and whether its folder can be written decide
 * between a portable layout and the user's XDG folders. The environment is handed in as a
 * function, so the variables of the machine running the tests play no part.
 */
#include "ops/program_files.h"

#include "file_system.h"
#include "platform/platform.h"
#include "temp_dir.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lookup owns its map by move, so it stays valid after this call returns. A name that is not
// in the map gives nullopt, while one set to "" gives an empty string, which the relative-values
// case below relies on.
EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(ProgramFiles, APortableCopyKeepsEverythingBesideItself)
{
    const TempDir program;
    program.WriteFile("ini/A.ini", "");

    // HOME is set here too, so a wrong turn to the user's folders would show up in the paths.
    const ProgramFiles files = LocateProgramFiles(program.path(), Environment({{"HOME", "/home/u"}}));

    EXPECT_EQ(files.modelDirs, std::vector<fs::path>{program.path() / "ini"});
    for (const fs::path& folder : {files.settingsDir, files.logDir, files.lockDir, files.homeDir}) {
        EXPECT_EQ(folder, program.path());
    }
    EXPECT_EQ(files.backupsDir, program.path() / "backups");
}

// Installed under a prefix, the copy writes nothing there, even when it may
// (root may write /usr/bin): the user's files go to the XDG folders.
TEST(ProgramFiles, AnInstalledCopyUsesTheUsersFolders)
{
    if (!platform::kKeepsFilesInXdgFolders) {
        GTEST_SKIP() << "this system keeps every copy's files beside it";
    }
    const TempDir prefix;
    // The definitions lie in share/ and none in bin/, which is what sets this layout apart from a
    // portable copy.
    prefix.WriteFile("share/quillfern/ini/A.ini", "");
    fs::create_directory(prefix.path() / "bin");
    const fs::path shipped = prefix.path() / "share/quillfern/ini";
    const struct {
        const char* label;
        // In the last case "data", "" and "./s" are all not absolute, so each falls back: data
        // becomes /home/u/.local/share/quillfern just as if the variable were unset.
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

        // The order counts: the user's own definitions come before the shipped ones.
        EXPECT_EQ(files.modelDirs, (std::vector<fs::path>{c.data / "ini", shipped})) << c.label;
        EXPECT_EQ(files.settingsDir, c.config) << c.label;
        EXPECT_EQ(files.logDir, c.state) << c.label;
        EXPECT_EQ(files.lockDir, c.state) << c.label;
        EXPECT_EQ(files.backupsDir, c.data / "backups") << c.label;
        EXPECT_EQ(files.homeDir, c.data) << c.label;
    }
    // The folder was created empty and all three cases ran on it, so anything found here was left
    // by LocateProgramFiles.
    EXPECT_TRUE(fs::is_empty(prefix.path() / "bin")) << "the write probe was left behind";
}

// A portable copy on a medium it cannot write reads its definitions from
// beside itself and writes its files to the user's folders.
TEST(ProgramFiles, ACopyThatCannotWriteItsFolderUsesTheUsersFolders)
{
    // Root may write whatever the mode says, so the read-only folder would prove nothing.
    RUN_UNPRIVILEGED_OR_SKIP();
    if (!platform::kKeepsFilesInXdgFolders || !KeepsFolderWritePermission(fs::temp_directory_path())) {
        GTEST_SKIP() << "no read-only folder here, or this system keeps every copy's files beside it";
    }
    const TempDir program;
    program.WriteFile("ini/A.ini", "");
    // Read and execute let the ini folder be found and listed, but no file can be created beside
    // it.
    fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec);

    const ProgramFiles files = LocateProgramFiles(program.path(), Environment({{"HOME", "/home/u"}}));

    // Restored before the checks, since TempDir cannot remove the contents of a folder it may not
    // write.
    fs::permissions(program.path(), fs::perms::owner_all);
    EXPECT_EQ(files.modelDirs, (std::vector<fs::path>{"/home/u/.local/share/quillfern/ini", program.path() / "ini"}));
    EXPECT_EQ(files.settingsDir, "/home/u/.config/quillfern");
}

} // namespace
