#pragma once

#ifndef _WIN32

#include <cstdint>
#include <filesystem>

// A volume of a few clusters of its own, mounted at a new folder, so a test
// can fill it up for real: a tmpfs of the size, where the system lets this
// process mount one (root, or a user namespace that grants it). Unmounted
// when the object goes.
class SmallVolume {
public:
    SmallVolume(const std::filesystem::path& mountPoint, std::uint64_t bytes);
    ~SmallVolume();
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool IsMounted() const { return m_mounted; }

private:
    std::filesystem::path m_mountPoint;
    bool m_mounted = false;
};

#endif
