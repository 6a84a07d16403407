#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the program keeps its own files. A portable copy (a copy on a stick,
// the build folder) keeps them all beside itself. An installed one, whose
// folder is the bin/ of a prefix that holds share/quillfern/, or any copy whose
// folder takes no new files, uses the user's XDG folders instead, so that it
// writes nothing where it is installed, even when run by root.
struct ProgramFiles {
    // The model definitions, searched in this order: of two files of one
    // name, the earlier folder's wins.
    std::vector<std::filesystem::path> modelDirs;
    std::filesystem::path settingsDir; // Setting.ini
    std::filesystem::path logDir;      // log.txt
    std::filesystem::path backupsDir;  // copies of the card's MGR files
    std::filesystem::path lockDir;     // quillfern.lock
    // What the log's second line names: the program folder, or the user's
    // data folder of an installed copy.
    std::filesystem::path homeDir;
};

// An environment variable's value; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnvironment(const char* name);

// The files of the program running from programDir.
ProgramFiles LocateProgramFiles(const std::filesystem::path& programDir,
                                const EnvironmentLookup& environment = SystemEnvironment);
