/*
 * Walks a folder with readdir and hands its entries, without "." and "..", to a callback until
 * that returns false. An entry takes its name and usually its kind from the listing; size and
 * times need a statx call, made on first demand and kept for later questions. The entry borrows
 * the directory descriptor and the dirent, so it must not be used after the callback returns.
 */
#include "platform/platform.h"
#include "platform/posix/statx_times.h"

#include <dirent.h>

namespace platform {
namespace {

class ListedEntry final : public FolderEntry {
public:
    ListedEntry(int folder, const dirent& entry) : m_folder(folder), m_entry(entry) {}

    NativeName Name() const override { return m_entry.d_name; }

    // The listing's type answers for most entries; a file system that leaves
    // the type out needs the entry itself.
    bool IsFolder() const override
    {
        if (m_entry.d_type != DT_UNKNOWN) {
            return m_entry.d_type == DT_DIR;
        }
        const struct statx* status = Status();
        return status != nullptr && S_ISDIR(status->stx_mode);
    }

    std::optional<FileTimes> Times() const override
    {
        const struct statx* status = Status();
        return status != nullptr ? std::optional<FileTimes>(TimesOfStatx(*status)) : std::nullopt;
    }

    std::optional<std::uintmax_t> Size() const override
    {
        const struct statx* status = Status();
        return status != nullptr ? std::optional<std::uintmax_t>(status->stx_size) : std::nullopt;
    }

private:
    // Of the entry itself, a symbolic link too; asked at most once.
    const struct statx* Status() const
    {
        if (!m_asked) {
            // Set before the call, so a failed statx is remembered too and not tried again.
            m_asked = true;
            m_found = ::statx(m_folder, m_entry.d_name, AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE | kTimesStatxMask,
                              &m_status) == 0;
        }
        return m_found ? &m_status : nullptr;
    }

    int m_folder;
    const dirent& m_entry;
    mutable bool m_asked = false;
    mutable bool m_found = false;
    mutable struct statx m_status {};
};

bool IsDotOrDotDot(const char* name)
{
    // Stops at the first mismatch, so nothing past the terminator is read; "..a" fails at its
    // third character and is listed.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

void ForEachFolderEntry(const std::filesystem::path& folder, const std::function<bool(const FolderEntry&)>& visit)
{
    DIR* listing = ::opendir(folder.c_str());
    // To the caller, a folder that cannot be opened looks like an empty one.
    if (listing == nullptr) {
        return;
    }
    const int folderHandle = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsDotOrDotDot(entry->d_name) && !visit(ListedEntry(folderHandle, *entry))) {
            break;
        }
    }
    ::closedir(listing);
}

} // namespace platform
