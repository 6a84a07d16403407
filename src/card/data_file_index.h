#pragma once

#include <filesystem>
#include <unordered_map>

class CFolderDef;

// The data files of one card folder, read once, so that finding the data
// file of every item of a folder costs one directory read instead of one per
// item. Find gives what CFolderDef::GetDataFilePath("*", n) gives.
class DataFileIndex {
public:
    explicit DataFileIndex(const CFolderDef& folder);

    std::filesystem::path Find(int itemNumber) const;
    // Whether some file of the folder is named like *NNNN.* for the item
    // (0 to 9999), whatever its extension.
    bool HasFileFor(int itemNumber) const;

private:
    const CFolderDef& m_folder;
    std::unordered_map<int, std::filesystem::path> m_firstMatch;
};
