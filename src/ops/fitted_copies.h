#pragma once

#include "ops/private_folder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

// The private folder on the PC that holds the pictures fitted for one
// transfer until the copier has taken them to the card; it is made with the
// first picture and goes, with every file in it, when the object does. A
// fitted picture never lies beside the file it was made from.
class FittedCopies {
public:
    explicit FittedCopies(std::filesystem::path parent = SystemTemporaryFolder());
    ~FittedCopies();
    FittedCopies(const FittedCopies&) = delete;
    FittedCopies& operator=(const FittedCopies&) = delete;

    // Writes the bytes into a new file of the folder with the extension
    // (no dot); nothing when the PC's temporary folder takes none.
    std::optional<std::filesystem::path> Write(std::span<const std::uint8_t> bytes, const std::string& extension);
    // The folder, or before the first file the one it is to be made in.
    const std::filesystem::path& Where() const { return m_folder.empty() ? m_parent : m_folder; }

private:
    std::filesystem::path m_parent;
    std::filesystem::path m_folder;
    int m_files = 0;
};
