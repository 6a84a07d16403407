#pragma once

#include <filesystem>
#include <istream>
#include <vector>

namespace platform {

// The mount points of removable volumes among the mounts listed in the
// mountinfo format, judged by the block devices' entries below sysRoot
// ("/sys" in real use). Each mount point once, in the order listed.
// A volume counts as removable when its disk reports removable media, when
// it is an SD card in an mmcblk slot, or when it hangs off a USB bus (a card
// reader). Only mounts of a whole volume count, not bind mounts of a folder.
std::vector<std::filesystem::path> FindRemovableMounts(std::istream& mountinfo,
                                                       const std::filesystem::path& sysRoot);

} // namespace platform
