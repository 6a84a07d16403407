/*
 * Creates files and folders for the user alone. A file is filled under a temporary name and then
 * renamed, and on failure the temporary is removed; folders are made from the top down.
 */
#include "image/private_file_write.h"

#include "platform/platform.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// Unique among the threads and programs writing the same folder.
fs::path TemporaryNameBeside(const fs::path& target)
{
    // The counter separates threads of this process, the random number separates processes.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return target.parent_path() /
           (target.filename().string() + "." + std::to_string(random()) + "-" + std::to_string(++counter) + ".tmp");
}

} // namespace

bool WritePrivateFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes)
{
    fs::path temporary;
    std::FILE* stream = nullptr;
    for (int attempt = 0; attempt < 4 && !stream; ++attempt) {
        temporary = TemporaryNameBeside(target);
        stream = platform::CreateNewStream(temporary);
    }
    if (!stream) {
        return false;
    }
    std::error_code error;
    // Narrowed before a byte is written, so the contents do not appear under wider permissions.
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, error);
    const bool written = !error && std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fclose flushes the buffer, so a full disk may show only here.
    const bool closed = std::fclose(stream) == 0;
    if (written && closed) {
        fs::rename(temporary, target, error);
        if (!error) {
            return true;
        }
    }
    fs::remove(temporary, error);
    return false;
}

bool MakePrivateFolders(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        return true;
    }
    // A root is its own parent, which ends the recursion.
    if (!folder.has_parent_path() || folder.parent_path() == folder || !MakePrivateFolders(folder.parent_path())) {
        return false;
    }
    // Another thread or program may have made the folder meanwhile; that counts as success.
    if (!fs::create_directory(folder, error) && !fs::is_directory(folder, error)) {
        return false;
    }
    fs::permissions(folder, fs::perms::owner_all, error);
    return !error;
}
