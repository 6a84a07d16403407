#pragma once

#include <filesystem>
#include <map>
#include <set>

class CIniFile;

// The user folder with the item number, where the model places it; empty
// when the model gives no usable place.
std::filesystem::path UserFolderPath(const CIniFile& modelDef, const std::filesystem::path& cardRoot, int number);

// The folders on the card named as the model names user folders whose
// numbers are not among those registered, by number. Looked for only when
// the model puts every user folder into one parent folder: anything else
// would mean asking for up to 10000 folders one by one. A folder that holds
// the card root or one of the model's own folders is never one of them:
// registered, its removal would take those along.
std::map<int, std::filesystem::path> UnregisteredUserFolders(const CIniFile& modelDef,
                                                             const std::filesystem::path& cardRoot,
                                                             const std::set<int>& registered);
