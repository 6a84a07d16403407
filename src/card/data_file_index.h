#pragma once

#include "card/item_data_file.h"
#include "config/card_path.h"
#include "platform/platform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CFolderDef;

// The data files of one card folder, read once, so that finding the data
// file of every item of a folder costs one directory read instead of one per
// item. Find gives what CFolderDef::GetDataFilePath("*", n) gives.
class DataFileIndex {
public:
    explicit DataFileIndex(const CFolderDef& folder);
    // Also gives the name of every entry of the folder, folders included, in
    // the order listed, so that one reading of the folder serves a caller
    // that needs its names too.
    DataFileIndex(const CFolderDef& folder, const std::function<void(platform::NativeName)>& everyName);

    std::filesystem::path Find(int itemNumber) const;
    // The file Find gives where some file of the folder gives the number (as
    // HasFileFor tells); no data file otherwise.
    ItemDataFile DataFileOf(int itemNumber) const;
    // Whether some file of the folder is named like *NNNN.* for the item
    // (0 to 9999), whatever its extension.
    bool HasFileFor(int itemNumber) const;
    // What stands at the item's place on the card, a link not followed: its
    // data file as Find gives it, or else the first real folder named like
    // *NNNN.* for the item, which Find passes over as no data file.
    struct Entry {
        std::filesystem::path path;
        platform::EntryKind kind = platform::EntryKind::Missing;
    };
    Entry EntryFor(int itemNumber) const;
    // What platform::GetFileTimes gives for Find(itemNumber), read with the
    // folder's listing for the files it holds.
    std::optional<platform::FileTimes> TimesOf(int itemNumber) const;
    // The size in bytes of the file Find gives, read with the folder's
    // listing; 0 where no file of the folder gives the number.
    std::uintmax_t SizeOf(int itemNumber) const;

private:
    struct DataFile {
        std::filesystem::path::string_type name;
        std::optional<platform::FileTimes> times;
        std::uintmax_t size = 0;
    };
    // The first file listed for the number (0 to 9999), if any.
    const DataFile* FileOf(int itemNumber) const;
    // The path of an entry of the folder, as the folder's path / name gives it.
    std::filesystem::path PathOf(const std::filesystem::path::string_type& name) const;

    const CFolderDef& m_folder;
    // Shared by the data files handed out, which then need no path each.
    std::shared_ptr<const std::filesystem::path> m_folderPath;
    // Each data file's path is made from one text rather than by joining two paths.
    FolderPathJoiner m_joiner;
    // A folder lists thousands of files: the numbers index a plain table
    // (1 + the file's place in m_files, 0 for none) rather than a hash map
    // with a node per file.
    std::vector<DataFile> m_files;
    std::vector<std::uint16_t> m_fileOfNumber;
    std::unordered_map<int, std::filesystem::path::string_type> m_firstFolder;
};
