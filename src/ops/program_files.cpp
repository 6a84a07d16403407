#include "ops/program_files.h"

#include "platform/platform.h"

#include <cstdlib>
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
    return {{programDir / "ini"}, programDir, programDir, programDir / "backups", programDir, programDir};
}

// An XDG base directory: the variable's value when it is an absolute path
// (a relative one must be ignored), else the default below the home folder.
fs::path XdgBase(const EnvironmentLookup& environment, const char* variable, const fs::path& homeDefault)
{
    if (const std::optional<std::string> value = environment(variable)) {
        fs::path path(*value);
        if (path.is_absolute()) {
            return path;
        }
    }
    const std::optional<std::string> home = environment("HOME");
    // Without a home the user's files go where the system keeps temporary ones.
    std::error_code error;
    const fs::path base = home && fs::path(*home).is_absolute() ? fs::path(*home) : fs::temp_directory_path(error);
    return base / homeDefault;
}

ProgramFiles InTheUsersFolders(const fs::path& programDir, const EnvironmentLookup& environment)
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
    return {std::move(modelDirs), config, state, data / "backups", state, data};
}

} // namespace

std::optional<std::string> SystemEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

ProgramFiles LocateProgramFiles(const fs::path& programDir, const EnvironmentLookup& environment)
{
    if (!platform::kKeepsFilesInXdgFolders || (!IsInstalled(programDir) && TakesNewFiles(programDir))) {
        return BesideTheProgram(programDir);
    }
    return InTheUsersFolders(programDir, environment);
}
