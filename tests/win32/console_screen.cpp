// console_screen CODE-PAGE read-write|read-only COMMAND-FILE SCREEN-FILE
//
// Started in a console of its own, sets the console's output code page, runs
// the command line in COMMAND-FILE (UTF-8) sharing the console and waits for
// it, then writes to SCREEN-FILE the console's output code page as the child
// left it, on a line of its own, and what the console shows: its rows up to
// the cursor in UTF-8, each without the blanks that pad it. The child's standard
// output and error are the console's screen, which "read-only" hands over
// without the right to write, so that every write to it fails. Ends with the
// child's exit status; kSetupFailed when the console or the child cannot be had.

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"
#include "temp_dir.h"

#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kSetupFailed = 250;

HANDLE OpenInheritable(const wchar_t* name, DWORD access)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

int RunSharingTheConsole(std::wstring commandLine, DWORD screenAccess)
{
    const HANDLE input = OpenInheritable(L"CONIN$", GENERIC_READ | GENERIC_WRITE);
    const HANDLE screen = OpenInheritable(L"CONOUT$", screenAccess);
    if (input == INVALID_HANDLE_VALUE || screen == INVALID_HANDLE_VALUE) {
        return kSetupFailed;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = screen;
    startup.hStdError = screen;
    PROCESS_INFORMATION child{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &child)) {
        return kSetupFailed;
    }
    ::WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = kSetupFailed;
    ::GetExitCodeProcess(child.hProcess, &status);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    ::CloseHandle(screen);
    ::CloseHandle(input);
    return static_cast<int>(status);
}

bool SaveScreen(const std::wstring& file)
{
    const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(screen, &info)) {
        return false;
    }
    std::string text = std::to_string(::GetConsoleOutputCP()) + '\n';
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        if (!::ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, row},
                                           &read)) {
            return false;
        }
        cells.resize(read);
        cells.erase(cells.find_last_not_of(L' ') + 1);
        text += platform::WideToUtf8(cells) + '\n';
    }
    ::CloseHandle(screen);
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    return static_cast<bool>(out << text);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5 || !::SetConsoleOutputCP(static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10)))) {
        return kSetupFailed;
    }
    const DWORD access = std::wstring(argv[2]) == L"read-only" ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const std::wstring commandLine = platform::Utf8ToWide(ReadFileBytes(argv[3]));
    const int status = RunSharingTheConsole(commandLine, access);
    return SaveScreen(argv[4]) ? status : kSetupFailed;
}
