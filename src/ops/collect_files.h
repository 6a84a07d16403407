#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class CFolderDef;

// A folder whose entries could not be listed (no permission), and why.
struct UnlistedFolder {
    std::filesystem::path folder;
    std::error_code error;
};

// What a collection found besides the files it took.
struct CollectedFiles {
    std::vector<UnlistedFolder> unlisted;
    // The files of no extension the folder takes, in the order they were met.
    std::vector<std::filesystem::path> refused;
};

// Appends to accepted every file at or below the path that the folder takes,
// folders to any depth, and returns the folders that could not be listed and
// the files it left for their extension. A
// folder's entries are taken in the byte order of their names, as Windows
// lists them, so IMG_0001 … IMG_0100 keep their order wherever they come
// from. Symbolic links to folders inside a folder are not followed, so a
// loop cannot hang the collection; a dropped link is. Paths that name
// nothing are left out.
CollectedFiles CollectFiles(const std::filesystem::path& path, const CFolderDef& folder,
                            std::vector<std::filesystem::path>& accepted);

// The file name up to, not including, its last '.', as CP932; a character
// CP932 cannot hold becomes the codec's replacement character.
std::string FileTitleOf(const std::filesystem::path& path);

// The file name's text after its last '.', ASCII letters lower-cased; empty
// when the name has no '.'.
std::string LowerExtensionOf(const std::filesystem::path& path);
