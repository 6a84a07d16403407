#pragma once

#include "platform/platform.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the program keeps its own files. A portable copy (a copy on a stick,
// the build folder) keeps them all beside itself. A copy whose folder takes
// no new files (under Program Files on Windows, a read-only medium) uses the
// user's folders instead: %APPDATA%\Quillfern on Windows, the XDG folders
// elsewhere. On POSIX so does an installed copy, whose folder is the bin/ of
// a prefix that holds share/quillfern/, so that it writes nothing where it is
// installed, even when run by root.
struct ProgramFiles {
    // The model definitions, searched in this order: of two files of one
    // name, the earlier folder's wins.
    std::vector<std::filesystem::path> modelDirs;
    std::filesystem::path settingsDir; // Setting.ini
    std::filesystem::path logDir;      // log.txt
    std::filesystem::path backupsDir;  // copies of the card's MGR files
    std::filesystem::path trashDir;    // what deleting took from the cards, to put back
    std::filesystem::path lockDir;     // quillfern.lock
    // What the log's second line names: the program folder, or the user's
    // data folder the copy uses instead.
    std::filesystem::path homeDir;
};

// An environment variable's value, UTF-8 on Windows; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The files of the program running from programDir.
ProgramFiles LocateProgramFiles(const std::filesystem::path& programDir,
                                const EnvironmentLookup& environment = platform::EnvironmentVariable);
