#include "ops/byte_rewrite.h"

#include "core/activity_log.h"
#include "core/binary_file.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <cstdio>
#include <new>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kBackupNameCount = 1000;

RewriteOutcome Failure(SystemText text)
{
    return {RewriteStatus::Failed, Text(text)};
}

RewriteOutcome SystemFailure(SystemText text, int errorCode)
{
    return {RewriteStatus::Failed, Text(text) + SystemErrorReason(errorCode)};
}

// The error code of a failed step, taken before cleaning up can overwrite it.
std::optional<int> WriteWholeBackup(CBinaryFile& backup, const std::string& content)
{
    if (backup.Write(content.data(), content.size()) != content.size() || !backup.FlushToDevice()
        || !backup.Close()) {
        return platform::LastErrorCode();
    }
    return std::nullopt;
}

// The backup must be on the device before the original is touched, or a
// power cut could leave neither copy whole.
std::optional<RewriteOutcome> WriteBackup(const fs::path& path, const std::string& content)
{
    const fs::path name = MakeBackupName(path);
    if (name.empty()) {
        return Failure(SystemText::BackupNamesUsedUp);
    }
    // Created exclusively: whatever appeared under the name since it was
    // chosen is someone else's and stays as it is.
    CBinaryFile backup(name, "wbx");
    if (!backup.IsOpen()) {
        return SystemFailure(SystemText::BackupWriteFailed, platform::LastErrorCode());
    }
    if (const std::optional<int> errorCode = WriteWholeBackup(backup, content)) {
        backup.Close();
        std::error_code ignored;
        fs::remove(name, ignored);
        return SystemFailure(SystemText::BackupWriteFailed, *errorCode);
    }
    return std::nullopt;
}

} // namespace

fs::path MakeBackupName(const fs::path& path)
{
    for (int i = 0; i < kBackupNameCount; ++i) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%03d", i);
        fs::path candidate = path;
        candidate += suffix;
        // A symbolic link takes its name even when it points nowhere.
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(candidate, ignored))) {
            return candidate;
        }
    }
    return {};
}

RewriteOutcome RewriteBytes(const fs::path& path, const std::string& find, const std::string& replacement,
                            bool makeBackup)
{
    // An empty string would match at the start and overwrite it.
    if (find.empty()) {
        return {RewriteStatus::NoMatch, {}};
    }
    // The user's own file on the PC, which may be a link of the user's.
    CBinaryFile file(path, "r+b", platform::Links::Follow);
    if (!file.IsOpen()) {
        return SystemFailure(SystemText::RewriteOpenFailed, platform::LastErrorCode());
    }
    const std::int64_t length = file.GetLength();
    if (length < 0) {
        return SystemFailure(SystemText::RewriteReadFailed, platform::LastErrorCode());
    }
    std::string content;
    try {
        content.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        // Portable, where errno values and the system's error codes differ.
        return {RewriteStatus::Failed, Text(SystemText::RewriteReadFailed)
                                           + Utf8ToCp932Lossy(std::make_error_code(std::errc::not_enough_memory).message())};
    }
    if (file.Read(content.data(), content.size()) != content.size()) {
        return SystemFailure(SystemText::RewriteReadFailed, platform::LastErrorCode());
    }
    const std::size_t match = content.find(find);
    if (match == std::string::npos) {
        return {RewriteStatus::NoMatch, {}};
    }
    if (makeBackup) {
        if (std::optional<RewriteOutcome> failure = WriteBackup(path, content)) {
            return *failure;
        }
    }
    file.Seek(static_cast<std::int64_t>(match), 0);
    if (file.Write(replacement.data(), replacement.size()) != replacement.size()) {
        return SystemFailure(SystemText::RewriteWriteFailed, platform::LastErrorCode());
    }
    // The card copy is made from this file next; the change must not be lost to a power cut either.
    if (!file.FlushToDevice() || !file.Close()) {
        return SystemFailure(SystemText::RewriteWriteFailed, platform::LastErrorCode());
    }
    return {RewriteStatus::Rewritten, {}};
}
