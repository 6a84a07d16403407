#include "platform/platform.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// glibc offers the GNU strerror_r (returns the text, which may not be in the
// buffer) or the XSI one (fills the buffer, returns 0) depending on feature
// macros; overloading on the result type accepts either.
[[maybe_unused]] std::string StrerrorResult(const char* text, const char*)
{
    return text != nullptr ? text : "";
}

[[maybe_unused]] std::string StrerrorResult(int result, const char* buffer)
{
    return result == 0 ? buffer : "";
}

} // namespace

std::string SystemErrorText(int errorCode)
{
    std::array<char, 256> buffer{};
    return StrerrorResult(::strerror_r(errorCode, buffer.data(), buffer.size()), buffer.data());
}

int LastErrorCode()
{
    return errno;
}

int InvalidRequestErrorCode()
{
    return EINVAL;
}

int WriteFaultErrorCode()
{
    return EIO;
}

int AlreadyExistsErrorCode()
{
    return EEXIST;
}

int NotFoundErrorCode()
{
    return ENOENT;
}

void ClearLastErrorCode()
{
    errno = 0;
}

} // namespace platform
