/*
 * Makes a uniquely named folder for a test and deletes it with all its content when the object
 * goes. The free functions read files back as raw bytes, so tests can compare content exactly.
 */
#include "temp_dir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// create_directory fails on a name that exists, so a taken name is only tried again.
std::filesystem::path MakeFreshFolder(std::string_view prefix)
{
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / (std::string(prefix) + std::to_string(random()));
        std::error_code error;
        // For a folder that already exists this returns false without an error, and the loop draws
        // another number. A real error, such as a missing base folder, would only repeat, so it
        // ends the loop.
        if (std::filesystem::create_directory(candidate, error)) {
            // Other users may not look into it, as with mkdtemp.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
            return candidate;
        }
        if (error) {
            break;
        }
    }
    throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

} // namespace

TempDir::TempDir(std::string_view prefix)
    : m_path(MakeFreshFolder(prefix))
{
}

TempDir::~TempDir()
{
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::WriteFile(const std::filesystem::path& relative, std::string_view bytes) const
{
    // The path must be relative: joining an absolute one would replace m_path.
    const std::filesystem::path target = m_path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // Writing by length keeps zero bytes inside the data. The stream closes on return, so the
    // caller finds the file complete.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target;
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, not an error; code that polls for a file
    // not yet written can rely on that.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::filesystem::path, std::string> FolderFileBytes(const std::filesystem::path& folder)
{
    std::map<std::filesystem::path, std::string> files;
    // Looks one level deep and keys by bare name, so the maps of two folders can be compared
    // directly.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename()] = ReadFileBytes(entry.path());
    }
    return files;
}
