#include "platform/platform.h"

#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

namespace platform {

// FlushFileBuffers needs a handle with write access; opening an existing
// hidden file that way is allowed.
bool SyncFile(const std::filesystem::path& path)
{
    if (!SyncAllowed(SyncKind::File, path)) {
        return false;
    }
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = ::FlushFileBuffers(file) != FALSE;
    return ::CloseHandle(file) != FALSE && flushed;
}

// Windows has no request to flush a folder; a flushed file brings its entry along.
bool SyncFolder(const std::filesystem::path& folder)
{
    return SyncAllowed(SyncKind::Folder, folder);
}

// Without a folder flush, the renamed file's flush is all Windows offers.
FolderVolume VolumeOfFolder(const std::filesystem::path& folder)
{
    FolderVolume volume;
    volume.clusterSize = ClusterSize(folder);
    volume.keepsAttributes = true;
    return volume;
}

} // namespace platform
