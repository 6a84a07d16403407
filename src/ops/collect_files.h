#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CFolderDef;

// Appends to accepted every file at or below the path that the folder takes,
// folders to any depth. A folder's entries are taken in the byte order of
// their names, as Windows lists them, so IMG_0001 … IMG_0100 keep their order
// wherever they come from. Symbolic links to folders inside a folder are not
// followed, so a loop cannot hang the collection; a dropped link is. Paths
// that name nothing are left out.
void CollectFiles(const std::filesystem::path& path, const CFolderDef& folder,
                  std::vector<std::filesystem::path>& accepted);

// The file name up to, not including, its last '.', as CP932; a character
// CP932 cannot hold becomes the codec's replacement character.
std::string FileTitleOf(const std::filesystem::path& path);

// The file name's text after its last '.', ASCII letters lower-cased; empty
// when the name has no '.'.
std::string LowerExtensionOf(const std::filesystem::path& path);
