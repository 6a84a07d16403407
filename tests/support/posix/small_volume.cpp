/*
 * Mounts a tmpfs of the given size at a folder it creates, and detaches it at the end only if the
 * mount succeeded.
 */
#include "small_volume.h"

#include <string>

#include <sys/mount.h>

SmallVolume::SmallVolume(const std::filesystem::path& mountPoint, std::uint64_t bytes)
    : m_mountPoint(mountPoint)
{
    std::error_code error;
    std::filesystem::create_directories(mountPoint, error);
    const std::string options = "size=" + std::to_string(bytes);
    m_mounted = !error && ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallVolume::~SmallVolume()
{
    // A detaching unmount works even while files on the volume are open.
    if (m_mounted) {
        ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
}
