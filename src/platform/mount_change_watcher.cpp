/*
 * Reports the card roots only when a fresh read differs from the remembered list.
 */
#include "platform/platform.h"

namespace platform {

std::intptr_t MountChangeWatcher::NativeHandle() const
{
    return m_handle;
}

std::optional<std::vector<std::filesystem::path>> MountChangeWatcher::ChangedCardRoots()
{
    std::optional<std::vector<std::filesystem::path>> roots = ReadCardRoots();
    if (!roots || *roots == m_roots) {
        return std::nullopt;
    }
    // A failed read never gets here, so the last known roots survive it.
    m_roots = *roots;
    return roots;
}

} // namespace platform
