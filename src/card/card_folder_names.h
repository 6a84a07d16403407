#pragma once

#include "platform/platform.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

// The names one card folder holds, read once, for finding a file the way FAT
// and Windows do: without regard to the case of ASCII letters. A phone may
// write PICMGR00.MGR where the model definition says picmgr00.mgr; a Linux
// vfat mount and a card folder on another file system compare names exactly.
class CardFolderNames {
public:
    explicit CardFolderNames(const std::filesystem::path& folder);
    // Reads nothing: the names come from Add, given by a reading of the folder
    // made for another purpose, and only those that fold like one of the
    // wanted paths' names are kept. Find answers for the wanted paths alone.
    CardFolderNames(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& wanted);
    // The same, the wanted ones given by their names in the folder.
    CardFolderNames(const std::filesystem::path& folder, const std::vector<platform::NativeName>& wantedNames);

    // An entry of the folder, in the order the folder lists them.
    void Add(platform::NativeName name);

    // The entry of the folder named like path but for ASCII case, the exact
    // name first; path itself when the folder has none, or when path does not
    // lie directly in the folder.
    std::filesystem::path Find(const std::filesystem::path& path) const;
    // Whether the folder has an entry named like path but for ASCII case.
    bool Holds(const std::filesystem::path& path) const;
    // The entry of the folder named like name but for ASCII case, the exact
    // name first; nothing when the folder has none.
    std::optional<platform::NativeName> FindName(platform::NativeName name) const;

private:
    void Want(platform::NativeName name);

    std::filesystem::path m_folder;
    bool m_keepsEveryName = true;
    std::unordered_set<std::filesystem::path::string_type> m_wantedFolded;
    // Folding keeps a name's length: a folder of thousands of data files
    // holds few names as long as a wanted one.
    std::vector<std::size_t> m_wantedLengths;
    std::set<std::filesystem::path::string_type> m_exactNames;
    // Folded name -> the entry's own name; the first one listed when several fold alike.
    std::map<std::filesystem::path::string_type, std::filesystem::path> m_byFoldedName;
};
