#include "card/mgr_writer.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/file_tests.h"
#include "platform/platform.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// FAT compares names without regard to case.
bool IsStagingName(const std::filesystem::path& mgrPath)
{
    const std::filesystem::path::string_type name = mgrPath.filename().native();
    const std::string_view staging = kMgrStagingFileName;
    const auto upper = [](auto c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    return name.size() == staging.size()
        && std::equal(name.begin(), name.end(), staging.begin(),
                      [&](auto a, char b) { return upper(a) == upper(static_cast<decltype(a)>(b)); });
}

// Puts the whole image into the staging file and on the device, hidden
// before its sync so that even a leftover of a crash stays out of sight;
// the log text of the step that failed otherwise.
std::optional<SystemText> StageImage(StagedFile& staging, const MgrImage& image, const platform::FolderVolume& volume)
{
    if (!staging.IsOpen()) {
        return SystemText::MgrCreateFailed;
    }
    if (!staging.WriteWhole(image.data(), image.size())) {
        return SystemText::MgrWriteFailed;
    }
    if (!platform::MakeFileHiddenOnVolume(staging.StagingPath(), volume)) {
        return SystemText::MgrAttributeHiddenFailed;
    }
    if (!staging.Finish()) {
        return SystemText::MgrWriteFailed;
    }
    return std::nullopt;
}

bool Fail(SystemText text, const std::filesystem::path& mgrPath)
{
    LogMgrFailure(text, mgrPath);
    return false;
}

} // namespace

void LogMgrFailure(SystemText text, const std::filesystem::path& mgrPath)
{
    WriteLog(Text(text) + NativePathToCp932Lossy(mgrPath));
}

void RemoveMgrStagingLeftover(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::remove(folder / kMgrStagingFileName, ignored);
}

bool ReplaceMgrFile(const std::filesystem::path& mgrPath, const MgrImage& image, const StreamFilter& filter)
{
    platform::RenameSyncs syncs;
    return ReplaceMgrFile(mgrPath, image, syncs, filter) && SyncMgrFolders(syncs, mgrPath);
}

bool SyncMgrFolders(platform::RenameSyncs& syncs, const std::filesystem::path& where)
{
    return syncs.SyncFolders() || Fail(SystemText::MgrWriteFailed, where);
}

bool ReplaceMgrFile(const std::filesystem::path& mgrPath, const MgrImage& image, platform::RenameSyncs& syncs,
                    const StreamFilter& filter)
{
    // Without a folder of its own the staging file would land wherever the
    // program happens to run; staging under the MGR file's own name would
    // delete the file it is meant to replace.
    if (!mgrPath.has_parent_path() || !mgrPath.has_filename() || IsStagingName(mgrPath)) {
        return Fail(SystemText::MgrCreateFailed, mgrPath);
    }
    const std::filesystem::path folder = mgrPath.parent_path();
    const platform::FolderVolume& volume = syncs.VolumeOf(folder);
    StagedFile staging(mgrPath, folder / kMgrStagingFileName, filter, StagingFolder::OursAlone, volume.clusterSize);
    if (const std::optional<SystemText> failure = StageImage(staging, image, volume)) {
        return Fail(*failure, mgrPath);
    }
    // A read-only old file would refuse to be replaced on Windows and on FAT;
    // a volume known to keep no attributes has none to clear.
    if (volume.keepsAttributes != false && PathExists(mgrPath) && !platform::MakeFileNormalOnVolume(mgrPath, volume)) {
        return Fail(SystemText::MgrAttributeNormalFailed, mgrPath);
    }
    if (!staging.Replace()) {
        return Fail(SystemText::MgrDeleteFailed, mgrPath);
    }
    if (!staging.MakeReplaceDurable(syncs)) {
        return Fail(SystemText::MgrWriteFailed, mgrPath);
    }
    return true;
}
