#include "ops/program_files.h"

#include "platform/platform.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "quillfern";

fs::path ShippedModelDir(const fs::path& programDir)
{
    return programDir.parent_path() / "share" / kProgramName / "ini";
}

bool IsInstalled(const fs::path& programDir)
{
    std::error_code error;
    return programDir.filename() == "bin" && fs::is_directory(ShippedModelDir(programDir), error);
}

// Only a try tells: root writes where its mode bits say no, and Windows'
// access rules are not in any mode bits.
bool TakesNewFiles(const fs::path& folder)
{
    const fs::path probe = folder / ".quillfern-write-probe";
    const bool written = std::ofstream(probe, std::ios::binary).good();
    std::error_code error;
    fs::remove(probe, error);
    return written;
}

ProgramFiles BesideTheProgram(const fs::path& programDir)
{
    return {{programDir / "ini"}, programDir,   programDir, programDir / "backups", programDir / "trash",
            programDir,           programDir};
}

// A folder named by an environment variable: its value when that is an
// absolute path (a relative one names no place the user chose), else nothing.
std::optional<fs::path> FolderFromEnvironment(const EnvironmentLookup& environment, const char* variable)
{
    const std::optional<std::string> value = environment(variable);
    if (!value) {
        return std::nullopt;
    }
    // UTF-8 on every system; a char path would be read in the ANSI code page by some.
    fs::path path(std::u8string(value->begin(), value->end()));
    return path.is_absolute() ? std::optional<fs::path>(std::move(path)) : std::nullopt;
}

// Without a folder of the user's, the files go where the system keeps temporary ones.
fs::path TemporaryFolder()
{
    std::error_code error;
    return fs::temp_directory_path(error);
}

// An XDG base directory: the variable's folder, else the default below the home folder.
fs::path XdgBase(const EnvironmentLookup& environment, const char* variable, const fs::path& homeDefault)
{
    if (std::optional<fs::path> folder = FolderFromEnvironment(environment, variable)) {
        return *folder;
    }
    return FolderFromEnvironment(environment, "HOME").value_or(TemporaryFolder()) / homeDefault;
}

ProgramFiles InTheXdgFolders(const fs::path& programDir, const EnvironmentLookup& environment)
{
    const fs::path data = XdgBase(environment, "XDG_DATA_HOME", ".local/share") / kProgramName;
    const fs::path config = XdgBase(environment, "XDG_CONFIG_HOME", ".config") / kProgramName;
    const fs::path state = XdgBase(environment, "XDG_STATE_HOME", ".local/state") / kProgramName;
    std::vector<fs::path> modelDirs{data / "ini"};
    std::error_code error;
    // A copy that cannot write its folder still reads the definitions beside it.
    modelDirs.push_back(IsInstalled(programDir) || !fs::is_directory(programDir / "ini", error)
                            ? ShippedModelDir(programDir)
                            : programDir / "ini");
    return {std::move(modelDirs), config, state, data / "backups", data / "trash", state, data};
}

// %APPDATA%\Quillfern, the roaming folder, so the settings follow the user
// to another PC of the same domain.
ProgramFiles InTheRoamingAppDataFolder(const fs::path& programDir, const EnvironmentLookup& environment)
{
    std::optional<fs::path> appData = FolderFromEnvironment(environment, "APPDATA");
    if (!appData) {
        appData = platform::RoamingAppDataFolder();
    }
    const fs::path data = appData.value_or(TemporaryFolder()) / "Quillfern";
    return {{data / "ini", programDir / "ini"}, data, data, data / "backups", data / "trash", data, data};
}

} // namespace

ProgramFiles LocateProgramFiles(const fs::path& programDir, const EnvironmentLookup& environment)
{
    const bool installed = platform::kKeepsFilesInXdgFolders && IsInstalled(programDir);
    if (!installed && TakesNewFiles(programDir)) {
        return BesideTheProgram(programDir);
    }
    return platform::kKeepsFilesInXdgFolders ? InTheXdgFolders(programDir, environment)
                                             : InTheRoamingAppDataFolder(programDir, environment);
}
