#include "platform/platform.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

#include <string>

namespace platform {
namespace {

std::wstring FormatSystemMessage(DWORD code, DWORD language)
{
    LPWSTR buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        language, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text = (length != 0 && buffer != nullptr) ? std::wstring(buffer, length) : std::wstring();
    if (buffer != nullptr) {
        ::LocalFree(buffer);
    }
    return text;
}

} // namespace

std::string SystemErrorText(int errorCode)
{
    // The system's texts end with CR LF; the log turns them into a blank.
    // When the user's language has no text, the system's language is asked
    // for the same code, so the text still speaks of the failure that happened.
    const DWORD code = static_cast<DWORD>(errorCode);
    std::wstring text = FormatSystemMessage(code, LANG_USER_DEFAULT);
    if (text.empty()) {
        text = FormatSystemMessage(code, LANG_SYSTEM_DEFAULT);
    }
    return WideToUtf8(text);
}

int LastErrorCode()
{
    return static_cast<int>(::GetLastError());
}

int InvalidRequestErrorCode()
{
    return ERROR_INVALID_PARAMETER;
}

int WriteFaultErrorCode()
{
    return ERROR_WRITE_FAULT;
}

int AlreadyExistsErrorCode()
{
    return ERROR_ALREADY_EXISTS;
}

int NotFoundErrorCode()
{
    return ERROR_FILE_NOT_FOUND;
}

void ClearLastErrorCode()
{
    ::SetLastError(ERROR_SUCCESS);
}

} // namespace platform
