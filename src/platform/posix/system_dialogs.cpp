#include "platform/platform.h"

namespace platform {

// A POSIX system reports a missing medium as an error only.
void SuppressNoDiskDialogs()
{
}

} // namespace platform
