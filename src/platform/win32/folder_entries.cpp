#include "platform/platform.h"

#include "platform/win32/file_time_conversion.h"
#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

class ListedEntry final : public FolderEntry {
public:
    explicit ListedEntry(const WIN32_FIND_DATAW& data) : m_data(data) {}

    NativeName Name() const override { return m_data.cFileName; }

    // The listing describes a symbolic link or junction itself, which is no folder.
    bool IsFolder() const override
    {
        return (m_data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            == FILE_ATTRIBUTE_DIRECTORY;
    }

    // GetFileAttributesExW, like the listing, describes a link itself.
    std::optional<FileTimes> Times() const override
    {
        return TimesOfFileTimes(m_data.ftCreationTime, m_data.ftLastWriteTime);
    }

    std::optional<std::uintmax_t> Size() const override
    {
        return (static_cast<std::uintmax_t>(m_data.nFileSizeHigh) << 32) | m_data.nFileSizeLow;
    }

private:
    const WIN32_FIND_DATAW& m_data;
};

bool IsDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

} // namespace

void ForEachFolderEntry(const std::filesystem::path& folder, const std::function<bool(const FolderEntry&)>& visit)
{
    // An empty path would list the current folder.
    if (folder.empty()) {
        return;
    }
    WIN32_FIND_DATAW data{};
    // The basic level leaves out the short 8.3 names, which nothing here reads.
    const HANDLE listing = ::FindFirstFileExW(SystemPath(folder / L"*").c_str(), FindExInfoBasic, &data,
                                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (!IsDotOrDotDot(data.cFileName) && !visit(ListedEntry(data))) {
            break;
        }
    } while (::FindNextFileW(listing, &data));
    ::FindClose(listing);
}

} // namespace platform
