#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The path as the system's wide calls take it. A path too long for the
// classic limit of 260 characters is given in the \\?\ form, which has no
// such limit but takes only absolute paths with backslashes and no "." or
// ".." parts; a shorter path stays exactly as it is.
std::wstring SystemPath(const std::filesystem::path& path);

} // namespace platform
