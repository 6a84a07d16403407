#include "platform/platform.h"

namespace platform {

// The window hears of volumes coming and going (WM_DEVICECHANGE) and asks
// ChangedCardRoots then; there is nothing to wait on here.
MountChangeWatcher::MountChangeWatcher()
    : m_roots(RemovableCardRoots())
{
}

MountChangeWatcher::~MountChangeWatcher() = default;

std::optional<std::vector<std::filesystem::path>> MountChangeWatcher::ReadCardRoots() const
{
    return RemovableCardRoots();
}

} // namespace platform
