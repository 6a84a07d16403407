#include "card/mgr_backups.h"

#include "card/card_folder_names.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Leaves room below the usual 255-byte limit of a name for what the system adds.
constexpr std::size_t kMaxFolderKeyBytes = 150;

// The card folder's path as every working folder reaches it: absolute,
// without "." and ".." parts or links; as given when it cannot be asked.
fs::path CanonicalPath(const fs::path& cardFolder)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(cardFolder, error), error);
    return error ? cardFolder : canonical;
}

// "@<volume>-<root>" in hex; empty when the card cannot be asked.
std::u8string IdentityKey(const fs::path& cardRoot)
{
    const std::optional<platform::CardIdentity> identity = platform::IdentityOfCard(cardRoot);
    if (!identity) {
        return {};
    }
    char text[40];
    std::snprintf(text, sizeof text, "@%llx-%llx", static_cast<unsigned long long>(identity->volume),
                  static_cast<unsigned long long>(identity->root));
    return std::u8string(text, text + std::char_traits<char>::length(text));
}

// One folder name for the card folder's whole canonical path and the card's
// identity, so copies of folders of the same name on different cards never
// mix, not even of a card put where another one was, and one card reached
// from two working folders keeps one history.
fs::path FolderKey(const CFolderDef& folder)
{
    std::u8string key = CanonicalPath(folder.GetFolderPath()).generic_u8string();
    std::replace_if(key.begin(), key.end(), [](char8_t c) { return c == u8'/' || c == u8'\\' || c == u8':'; }, u8'_');
    key.erase(0, key.find_first_not_of(u8'_'));
    while (!key.empty() && key.back() == u8'_') {
        key.pop_back();
    }
    if (key.size() > kMaxFolderKeyBytes) {
        // The end of the path names the folder best; never cut inside a UTF-8 character.
        std::size_t cut = key.size() - kMaxFolderKeyBytes;
        while (cut < key.size() && (key[cut] & 0xC0) == 0x80) {
            ++cut;
        }
        key.erase(0, cut);
    }
    return fs::path(key + IdentityKey(folder.m_drive));
}

// The number a copy's name starts with; 0 for a name without one.
unsigned long CopyNumber(const fs::path& copy)
{
    const std::string name = copy.filename().string();
    unsigned long number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    return number;
}

std::vector<fs::path> CopiesIn(const fs::path& parent)
{
    std::error_code error;
    std::vector<fs::path> copies;
    for (fs::directory_iterator entry(parent, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_directory(error)) {
            copies.push_back(entry->path());
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Copies are numbered in the order they are made, so their names sort by age
// whatever the clock says; the date and time that follow are for people.
std::string CopyName(unsigned long number, std::time_t now)
{
    const std::optional<std::tm> local = platform::LocalTime(now);
    char stamp[64] = "";
    if (local) {
        std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &*local);
    }
    char name[96];
    std::snprintf(name, sizeof name, "%08lu%s", number, stamp);
    return name;
}

// A new folder for one copy; nothing when none could be made.
std::optional<fs::path> MakeCopyFolder(const fs::path& parent)
{
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) {
        return std::nullopt;
    }
    const std::vector<fs::path> copies = CopiesIn(parent);
    const fs::path folder = parent / CopyName(copies.empty() ? 1 : CopyNumber(copies.back()) + 1, std::time(nullptr));
    if (!fs::create_directory(folder, error)) {
        return std::nullopt;
    }
    return folder;
}

void RemoveOldestCopies(const fs::path& parent, std::size_t keep)
{
    const std::vector<fs::path> copies = CopiesIn(parent);
    for (std::size_t i = 0; i + keep < copies.size(); ++i) {
        std::error_code ignored;
        fs::remove_all(copies[i], ignored);
    }
}

} // namespace

MgrBackups::MgrBackups(std::filesystem::path root, std::size_t keepPerFolder)
    : m_root(std::move(root))
    , m_keepPerFolder(std::max<std::size_t>(keepPerFolder, 1))
{
}

bool MgrBackups::BeforeReplacing(const CFolderDef& folder, bool replacingDamaged)
{
    const fs::path cardFolder = folder.GetFolderPath();
    if (m_root.empty() || (m_copiedThisRun.contains(cardFolder) && !replacingDamaged)) {
        return true;
    }
    const CardFolderNames names(cardFolder);
    std::vector<fs::path> mgrFiles;
    for (int index = 0; index < kMgrFileCount; ++index) {
        const fs::path path = names.Find(folder.GetMgrFilePath(index));
        // A link in an MGR file's place is no card data; copying it would copy whatever it points to.
        if (!path.empty() && platform::EntryKindOf(path) == platform::EntryKind::File) {
            mgrFiles.push_back(path);
        }
    }
    if (mgrFiles.empty()) {
        // Nothing on the card yet that a replace could lose.
        m_copiedThisRun.insert(cardFolder);
        return true;
    }

    const fs::path parent = m_root / FolderKey(folder);
    const std::optional<fs::path> copyFolder = MakeCopyFolder(parent);
    bool copied = copyFolder.has_value();
    for (std::size_t i = 0; copied && i < mgrFiles.size(); ++i) {
        std::error_code error;
        copied = fs::copy_file(mgrFiles[i], *copyFolder / mgrFiles[i].filename(), error);
    }
    if (!copied) {
        std::error_code ignored;
        if (copyFolder) {
            fs::remove_all(*copyFolder, ignored);
        }
        WriteLog(Text(SystemText::MgrBackupFailed) + NativePathToCp932Lossy(cardFolder));
        return false;
    }
    WriteLog(Text(SystemText::MgrBackupMade) + NativePathToCp932Lossy(*copyFolder));
    m_copiedThisRun.insert(cardFolder);
    RemoveOldestCopies(parent, m_keepPerFolder);
    return true;
}
