#pragma once

#include "platform/platform.h"
#include "platform/win32/windows_api.h"

namespace platform {

// A handle of the regular file on a disk, opened for the access with the
// sharing, creation disposition and flags given; INVALID_HANDLE_VALUE with the last error set
// otherwise. A refused link is opened as the link itself (never its target)
// and then refused; a device (CON, a COM port) opens without waiting and is
// refused too.
HANDLE OpenRegularFileHandle(const std::filesystem::path& path, DWORD access, DWORD share, DWORD creation, DWORD flags,
                             Links links);

} // namespace platform
