#include "platform/platform.h"

#include "platform/posix/removable_mounts.h"

#include <cerrno>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

MountChangeWatcher::MountChangeWatcher()
    : MountChangeWatcher("/proc/self/mountinfo", "/sys")
{
}

// The kernel notes the table's state at open, so only later changes signal.
// O_CLOEXEC: a program opened from the list has no use for the descriptor.
MountChangeWatcher::MountChangeWatcher(const std::filesystem::path& mountTable, const std::filesystem::path& sysRoot)
    : m_handle(::open(mountTable.c_str(), O_RDONLY | O_CLOEXEC))
    , m_sysRoot(sysRoot)
    , m_roots(ReadCardRoots().value_or(std::vector<std::filesystem::path>()))
{
}

MountChangeWatcher::~MountChangeWatcher()
{
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
    }
}

// Read through the watched descriptor from its start, where the kernel builds
// the table anew. A table read in part would lose cards that are still there.
std::optional<std::vector<std::filesystem::path>> MountChangeWatcher::ReadCardRoots() const
{
    const int file = static_cast<int>(m_handle);
    if (file < 0 || ::lseek(file, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
    std::istringstream table(text);
    return FindRemovableMounts(table, m_sysRoot);
}

} // namespace platform
