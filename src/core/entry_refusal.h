#pragma once

#include "platform/platform.h"

#include <filesystem>
#include <string>

// Why an entry that is no regular file is not acted on (CP932): a link, a
// folder, a FIFO, a device or the like. Empty for a file or a missing entry,
// whose failures the system's own reason tells.
std::string RefusalReason(platform::EntryKind kind);

// Why an open of the path failed with the error code (CP932): what stands
// there, when it is no regular file (seen as the open saw it, a link
// followed or not), else the system's reason for the code.
std::string OpenFailureReason(const std::filesystem::path& path, platform::Links links, int errorCode);
