#include "core/file_tests.h"

#include <system_error>

namespace {

std::filesystem::file_status StatusOf(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::status(path, error);
}

} // namespace

bool PathExists(const std::filesystem::path& path)
{
    return std::filesystem::exists(StatusOf(path));
}
