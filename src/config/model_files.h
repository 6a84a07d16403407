#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CIniFile;

// Model definitions are the files <model>.ini of a model folder (the program
// folder's ini/ unless told otherwise).

// The models, as CP932 file titles (the name without its last extension) of
// the .ini files (any case) in the model folder, in the order the folder is
// enumerated. Folders, names CP932 cannot hold and a file named only ".ini"
// are left out; a missing folder gives an empty list.
std::vector<std::string> ListModelNames(const std::filesystem::path& modelDir);

// A new store with the model's definition. A file that is missing or cannot
// be read, or a model name that is not a plain file name, gives an empty store.
std::shared_ptr<CIniFile> LoadModelDefinition(const std::filesystem::path& modelDir, const std::string& model);
