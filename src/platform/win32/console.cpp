#include "platform/platform.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

#include <io.h>
#include <shellapi.h>

#include <cstdio>

namespace platform {

// argv holds the arguments in the ANSI code page, which loses what it cannot
// hold; the command line itself is UTF-16.
std::vector<std::string> Utf8Arguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(WideToUtf8(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

void UseUtf8Console()
{
    ::SetConsoleOutputCP(CP_UTF8);
}

bool StandardErrorIsTerminal()
{
    return ::_isatty(::_fileno(stderr)) != 0;
}

} // namespace platform
