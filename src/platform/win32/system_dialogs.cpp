#include "platform/platform.h"

#include "platform/win32/windows_api.h"

namespace platform {

// Without it, asking an empty card reader for its free space stops the
// program at a modal "There is no disk in the drive" box.
void SuppressNoDiskDialogs()
{
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS);
}

} // namespace platform
