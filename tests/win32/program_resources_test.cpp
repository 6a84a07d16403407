#include "platform/win32/windows_api.h"
#include "program_run.h"
#include "quillfern_version.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What Explorer and the loader read from a program users start, read back
// from the built file by the calls they use. With QUILLFERN_SHIPPED_PROGRAMS
// naming a folder (the unpacked zip), its programs are read instead, and
// they must be release builds.
struct Program {
    std::filesystem::path path;
    const wchar_t* description;
};

std::optional<std::filesystem::path> ShippedFolder()
{
    const wchar_t* folder = ::_wgetenv(L"QUILLFERN_SHIPPED_PROGRAMS");
    return folder == nullptr ? std::nullopt : std::optional<std::filesystem::path>(folder);
}

std::vector<Program> Programs()
{
    std::vector<Program> programs{
        {QUILLFERN_WINDOW, L"Quillfern"},
        {QUILLFERN_CLI, L"Quillfern command line"},
        {QUILLFERN_DEMO_CARD_MAKER, L"Quillfern demo card maker"},
    };
    if (const std::optional<std::filesystem::path> shipped = ShippedFolder()) {
        for (Program& program : programs) {
            program.path = *shipped / program.path.filename();
        }
    }
    return programs;
}

// A debug build says so in its flags; the zip ships none.
bool ExpectDebugBuild()
{
#ifdef NDEBUG
    return false;
#else
    return !ShippedFolder();
#endif
}

std::wstring StringValue(const std::vector<unsigned char>& info, const wchar_t* name)
{
    const std::wstring key = std::wstring(L"\\StringFileInfo\\000004b0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) {
        return L"(missing)";
    }
    return static_cast<const wchar_t*>(value);
}

// QUILLFERN_VERSION, "0.27", as the four numbers of the fixed part.
std::vector<std::uint32_t> VersionNumbers()
{
    std::vector<std::uint32_t> numbers;
    std::istringstream text(QUILLFERN_VERSION);
    for (std::string number; std::getline(text, number, '.');) {
        numbers.push_back(static_cast<std::uint32_t>(std::stoul(number)));
    }
    numbers.resize(4);
    return numbers;
}

TEST(ProgramResources, CarryTheVersionForExplorer)
{
    const std::wstring version = std::filesystem::path(QUILLFERN_VERSION).wstring();
    for (const Program& program : Programs()) {
        const std::wstring path = program.path.wstring();
        DWORD ignored = 0;
        std::vector<unsigned char> info(::GetFileVersionInfoSizeW(path.c_str(), &ignored));
        ASSERT_FALSE(info.empty()) << program.path;
        ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

        void* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", &fixed, &length)) << program.path;
        const auto& numbers = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
        EXPECT_EQ((std::vector<std::uint32_t>{HIWORD(numbers.dwFileVersionMS), LOWORD(numbers.dwFileVersionMS),
                                              HIWORD(numbers.dwFileVersionLS), LOWORD(numbers.dwFileVersionLS)}),
                  VersionNumbers())
            << program.path;
        EXPECT_EQ(numbers.dwProductVersionMS, numbers.dwFileVersionMS) << program.path;
        EXPECT_EQ(numbers.dwProductVersionLS, numbers.dwFileVersionLS) << program.path;
        EXPECT_EQ((numbers.dwFileFlags & numbers.dwFileFlagsMask & VS_FF_DEBUG) != 0, ExpectDebugBuild())
            << program.path;

        EXPECT_EQ(StringValue(info, L"FileVersion"), version) << program.path;
        EXPECT_EQ(StringValue(info, L"ProductVersion"), version) << program.path;
        EXPECT_EQ(StringValue(info, L"ProductName"), L"Quillfern") << program.path;
        EXPECT_EQ(StringValue(info, L"FileDescription"), program.description) << program.path;
        EXPECT_EQ(StringValue(info, L"OriginalFilename"), program.path.filename().wstring())
            << program.path;
        EXPECT_EQ(StringValue(info, L"CompanyName"), L"Quillfern developers") << program.path;
        EXPECT_EQ(StringValue(info, L"LegalCopyright"), L"Copyright (c) 2026 The Quillfern developers") << program.path;
    }
}

// The resource types by number: windows.h spells them for its ANSI or its
// wide calls, whichever UNICODE picks, and these tests use the wide ones.
constexpr WORD kGroupIcon = 14;
constexpr WORD kManifest = 24;

std::string Resource(HMODULE module, WORD type)
{
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(type));
    const HGLOBAL loaded = found == nullptr ? nullptr : ::LoadResource(module, found);
    if (loaded == nullptr) {
        return std::string();
    }
    return std::string(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(module, found));
}

TEST(ProgramResources, CarryTheIconAndTheManifest)
{
    for (const Program& program : Programs()) {
        const HMODULE module = ::LoadLibraryExW(program.path.wstring().c_str(), nullptr,
                                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << program.path;

        // The group of id 1 lists the five sizes of res/quillfern.ico.
        const std::string icons = Resource(module, kGroupIcon);
        ASSERT_GE(icons.size(), 6u) << program.path;
        EXPECT_EQ(static_cast<unsigned char>(icons[4]), 5) << program.path;
        EXPECT_NE(::LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0), nullptr) << program.path;

        const std::string manifest = Resource(module, kManifest);
        for (const char* entry : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "<dpiAware",
                                  "<longPathAware", "asInvoker", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
            EXPECT_NE(manifest.find(entry), std::string::npos) << program.path << " lacks " << entry;
        }
        ::FreeLibrary(module);
    }
}

// The window has no console; started with its output redirected, as by a
// script, it writes its version there and opens no window.
TEST(WindowProgram, WritesItsVersionToARedirectedOutput)
{
    const TempDir scratch;
    const ProgramRun run = RunProgram(Programs().front().path, {"--version"}, scratch.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "quillfern " QUILLFERN_VERSION "\r\n");
    EXPECT_EQ(run.err, "");
}

} // namespace
