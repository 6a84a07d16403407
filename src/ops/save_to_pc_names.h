#pragma once

#include <filesystem>
#include <set>

// The names of the files one save puts into a PC folder. Each file gets the
// first of "title.ext", "title (2).ext", "title (3).ext" … that no entry of
// the folder (a file, a folder, a link) and no earlier file of the save has,
// names matched as the PC's file system matches them: on Windows without
// regard to ASCII case.
class SaveToPcNames {
public:
    // Reads the names already in the folder; a folder that cannot be read
    // holds none, the copy itself still replacing nothing.
    explicit SaveToPcNames(std::filesystem::path folder);

    // The next free name for the title and extension (native, the extension
    // with its dot), in the folder; from then on it is taken.
    std::filesystem::path Take(const std::filesystem::path& title, const std::filesystem::path& extension);

private:
    std::filesystem::path m_folder;
    std::set<std::filesystem::path::string_type> m_taken;
};
