#pragma once

#include "platform/platform.h"

namespace platform {

// A descriptor of the regular file, opened with the flags (O_RDONLY,
// O_WRONLY or O_RDWR, with O_CREAT and O_TRUNC) and left blocking as usual once it is known to be one;
// -1 with errno set otherwise. The open itself never waits: a FIFO without a
// writer or a device would hold it up, and a controlling terminal is never taken.
int OpenRegularFile(const std::filesystem::path& path, int openFlags, Links links);

} // namespace platform
