#include "win32app/program_name.h"

#include <windows.h>

#include <filesystem>

std::wstring ProgramName()
{
    // Long enough for a long path; the name is all that is kept.
    std::wstring file(32768, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    file.resize(length);
    return std::filesystem::path(file).stem().wstring();
}
