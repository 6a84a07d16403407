#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "quillfern-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes a file below the folder (creating its parent folders) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// The bytes of every file the folder holds, by file name.
std::map<std::filesystem::path, std::string> FolderFileBytes(const std::filesystem::path& folder);
