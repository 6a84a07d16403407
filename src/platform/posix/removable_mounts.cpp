#include "platform/posix/removable_mounts.h"

#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace platform {
namespace {

struct MountEntry {
    std::string device;  // "major:minor"
    std::string root;    // the folder of the volume that is mounted
    std::filesystem::path mountPoint;
};

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes blank, tab, line feed and backslash in a mount point as
// a backslash and three octal digits (one byte, so at most \377).
std::string DecodeMountInfoEscapes(const std::string& field)
{
    std::string decoded;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

// Fields: mount id, parent id, major:minor, root, mount point, options ...
std::optional<MountEntry> ParseMountInfoLine(const std::string& line)
{
    std::istringstream fields(line);
    std::string mountId, parentId;
    MountEntry entry;
    std::string mountPoint;
    if (!(fields >> mountId >> parentId >> entry.device >> entry.root >> mountPoint)) {
        return std::nullopt;
    }
    entry.root = DecodeMountInfoEscapes(entry.root);
    entry.mountPoint = DecodeMountInfoEscapes(mountPoint);
    return entry;
}

// Major 0 is the kernel's number for file systems without a block device
// (tmpfs, proc, ...), which can never be a card.
bool IsBlockDevice(const std::string& device)
{
    const std::size_t colon = device.find(':');
    if (colon == 0 || colon == std::string::npos || colon + 1 == device.size()) {
        return false;
    }
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const std::string major = device.substr(0, colon);
    const std::string minor = device.substr(colon + 1);
    return std::all_of(major.begin(), major.end(), isDigit) && std::all_of(minor.begin(), minor.end(), isDigit)
        && major.find_first_not_of('0') != std::string::npos;
}

std::string FirstWord(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

// A USB bus shows in the device path as a folder "usb" + bus number.
bool HasUsbBusElement(const std::filesystem::path& devicePath)
{
    return std::any_of(devicePath.begin(), devicePath.end(), [](const std::filesystem::path& element) {
        const std::string name = element.string();
        return name.size() > 3 && name.compare(0, 3, "usb") == 0
            && name.find_first_not_of("0123456789", 3) == std::string::npos;
    });
}

// sysRoot is canonical: the device's entry is a link into the devices tree,
// and resolving it in the file system keeps it below sysRoot, so a fixture
// tree works like /sys.
bool IsRemovableDevice(const std::string& device, const std::filesystem::path& sysRoot)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(sysRoot / "dev" / "block" / device, error);
    if (error) {
        return false;
    }
    const std::filesystem::path disk =
        std::filesystem::exists(resolved / "partition", error) ? resolved.parent_path() : resolved;
    if (FirstWord(disk / "removable") == "1") {
        return true;
    }
    if (disk.filename().string().rfind("mmcblk", 0) == 0 && FirstWord(disk / "device" / "type") == "SD") {
        return true;
    }
    return HasUsbBusElement(resolved.lexically_relative(sysRoot));
}

} // namespace

std::vector<std::filesystem::path> FindRemovableMounts(std::istream& mountinfo, const std::filesystem::path& sysRoot)
{
    std::vector<std::filesystem::path> mounts;
    std::error_code error;
    const std::filesystem::path canonicalSysRoot = std::filesystem::canonical(sysRoot, error);
    if (error) {
        return mounts;
    }
    std::string line;
    while (std::getline(mountinfo, line)) {
        const auto entry = ParseMountInfoLine(line);
        if (!entry || entry->root != "/" || !IsBlockDevice(entry->device)) {
            continue;
        }
        if (std::find(mounts.begin(), mounts.end(), entry->mountPoint) != mounts.end()) {
            continue;
        }
        if (IsRemovableDevice(entry->device, canonicalSysRoot)) {
            mounts.push_back(entry->mountPoint);
        }
    }
    return mounts;
}

std::vector<std::filesystem::path> RemovableCardRoots()
{
    std::ifstream mountinfo("/proc/self/mountinfo");
    return FindRemovableMounts(mountinfo, "/sys");
}

} // namespace platform
