#pragma once

#include <filesystem>
#include <map>
#include <set>

// The names one card folder holds, read once, for finding a file the way FAT
// and Windows do: without regard to the case of ASCII letters. A phone may
// write PICMGR00.MGR where the model definition says picmgr00.mgr; a Linux
// vfat mount and a card folder on another file system compare names exactly.
class CardFolderNames {
public:
    explicit CardFolderNames(const std::filesystem::path& folder);

    // The entry of the folder named like path but for ASCII case, the exact
    // name first; path itself when the folder has none, or when path does not
    // lie directly in the folder.
    std::filesystem::path Find(const std::filesystem::path& path) const;

private:
    std::filesystem::path m_folder;
    std::set<std::filesystem::path::string_type> m_exactNames;
    // Folded name -> the entry's own name; the first one listed when several fold alike.
    std::map<std::filesystem::path::string_type, std::filesystem::path> m_byFoldedName;
};
