#include "platform/platform.h"

#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

#include <cstdio>

namespace platform {

std::optional<CardIdentity> IdentityOfCard(const std::filesystem::path& root)
{
    // No access asked: the query needs none, and a card another program
    // has open is still asked. Backup semantics is what opens a folder.
    const HANDLE folder = ::CreateFileW(SystemPath(root).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool asked = ::GetFileInformationByHandle(folder, &information) != 0;
    const DWORD error = ::GetLastError();
    ::CloseHandle(folder);
    if (!asked) {
        ::SetLastError(error);
        return std::nullopt;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::SetLastError(ERROR_DIRECTORY);
        return std::nullopt;
    }
    return CardIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

CardLock::CardLock()
    : m_handle(0)
{
}

CardLock::~CardLock()
{
    Release();
}

void CardLock::Release()
{
    if (m_handle != 0) {
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    }
    m_handle = 0;
    m_identity.reset();
}

CardLock::Result CardLock::TryLock(const std::filesystem::path& root)
{
    Release();
    const std::optional<CardIdentity> identity = IdentityOfCard(root);
    if (!identity) {
        return Result::Unavailable;
    }
    // The global namespace reaches every session, so another user's copy
    // meets the same object; the object lives while a handle to it is open.
    wchar_t name[80];
    std::swprintf(name, sizeof name / sizeof name[0], L"Global\\Quillfern-card-%016llx-%016llx",
                  static_cast<unsigned long long>(identity->volume), static_cast<unsigned long long>(identity->root));
    const HANDLE held = ::CreateMutexW(nullptr, FALSE, name);
    if (held == nullptr) {
        // Another user's object, which this user may not open, is held by that user.
        return ::GetLastError() == ERROR_ACCESS_DENIED ? Result::HeldByAnother : Result::Unavailable;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(held);
        return Result::HeldByAnother;
    }
    m_handle = reinterpret_cast<std::intptr_t>(held);
    m_identity = identity;
    return Result::Taken;
}

} // namespace platform
