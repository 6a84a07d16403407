#pragma once

#include "config/phone_limits.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class FolderPathJoiner;

class CIniFile;

// One card folder as a model definition describes it: where it lies on the
// card, how its MGR files and data files are named, which extensions it
// takes, its MGR header and the byte limit of display names. It copies what it
// needs when it is made and never looks at the model definition again.
//
// The path getters return an empty path when the definition gives nothing
// usable (no card root, a folder value that leaves the card, a missing or
// refused name pattern, MGR file names a data file could have or the data-file
// lookup could take for an item); callers then touch nothing.
class CFolderDef {
public:
    // userIndex < 0: the folder of the given section. Otherwise the inside of
    // the user folder with that item number, read from the user-folder section
    // with the "USER_" keys whatever section is given; the given name then
    // only labels the log lines.
    CFolderDef(const CIniFile& modelDef, const std::string& section, const std::filesystem::path& drive,
               int userIndex);

    std::filesystem::path GetFolderPath() const;
    // Where the folder lies on the card, also when its names are refused (and
    // so GetFolderPath gives nothing): what deleting a user folder must keep clear of.
    std::filesystem::path Location() const;
    // The MGR file with the index, 0 to 99.
    std::filesystem::path GetMgrFilePath(int index) const;
    // The MGR files with the indexes from 0 below count, up to the first one
    // the pattern cannot name (a reader goes no further).
    std::vector<std::filesystem::path> GetMgrFilePaths(int count) const;
    // The same as the paths' native texts, for a reader that only looks for
    // most of them: each path made costs as much as its text and more.
    std::vector<std::filesystem::path::string_type> GetMgrFilePathTexts(int count) const;
    // extension: one the table holds (any case), giving the name the item's
    // data file has with it; or "*", the first file of the folder named like
    // *NNNN.* for the item, else the name it would have with the smallest
    // extension of the table.
    std::filesystem::path GetDataFilePath(const std::string& extension, int itemNumber) const;
    // Whether the text after the last '.' of the whole path, lower-cased, is an
    // extension of the table.
    bool AcceptsFile(const std::filesystem::path& path) const;
    // The name the item's data file gets with the smallest extension of the
    // table: where "*" looks when no file of the folder matches.
    std::filesystem::path DefaultDataFilePath(int itemNumber) const;
    // The section (or user folder) name the definition's log lines carry.
    const std::string& LogName() const { return m_logName; }

    std::filesystem::path m_drive;
    std::string m_mgrFilePattern;
    std::string m_folderPath;
    std::map<std::string, std::string> m_extensionTable;
    std::vector<std::uint8_t> m_header;
    // The bytes of a name the phone keeps when the definition sets no usable limit.
    static constexpr std::int32_t kDefaultMaxNameLength = 40;

    std::int32_t m_maxNameLength = kDefaultMaxNameLength;
    PhoneLimits m_phoneLimits;

private:
    void ReadFolderPath(const std::string& value, int userIndex);
    void CheckNamePatterns() const;
    void CheckNameOverlap();
    std::filesystem::path PathOfName(const std::string& pattern, int value) const;
    // The same as the path's native text; folder joins to what GetFolderPath
    // gives, made once for many names.
    std::filesystem::path::string_type PathTextOfName(const FolderPathJoiner& folder, const std::string& pattern,
                                                      int value) const;
    std::filesystem::path FindDataFile(int itemNumber) const;

    std::string m_logName;
    bool m_folderUsable = true;
    // False when the MGR files' names could be data files' names, or when the
    // folder is reached through a symbolic link on the card: the folder is
    // then neither read nor written, though it still lies at Location().
    bool m_namesUsable = true;
};
