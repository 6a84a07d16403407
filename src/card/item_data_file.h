#pragma once

#include <filesystem>
#include <memory>

// Where an item's data file lies: its card folder, shared by every item read
// from that folder at once, and its name there. A folder of thousands of items
// is read without making (and parsing) a whole path for each; a caller that
// opens a file makes its path then.
class ItemDataFile {
public:
    using Name = std::filesystem::path::string_type;

    // No data file.
    ItemDataFile() = default;
    explicit ItemDataFile(const std::filesystem::path& path);
    ItemDataFile(std::shared_ptr<const std::filesystem::path> folder, Name name);

    bool Empty() const { return m_name.empty(); }
    // The file's name in its folder; empty for no data file.
    const Name& FileName() const { return m_name; }
    // The whole path; empty for no data file.
    std::filesystem::path Path() const;

    // Names first: in a list of one folder, telling two files apart seldom
    // needs the folders compared.
    bool operator==(const ItemDataFile& other) const;

private:
    std::shared_ptr<const std::filesystem::path> m_folder;
    Name m_name;
};
