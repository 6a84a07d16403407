#include "card/mgr_writer.h"

#include "core/activity_log.h"
#include "core/binary_file.h"
#include "core/cp932.h"
#include "core/file_tests.h"
#include "platform/platform.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// Larger than the image, so the whole image leaves the stream in one write.
constexpr std::size_t kMgrWriteBufferSize = 16384;

bool Fail(SystemText text, const std::filesystem::path& mgrPath, const std::filesystem::path& stagingPath)
{
    LogMgrFailure(text, mgrPath);
    std::error_code ignored;
    std::filesystem::remove(stagingPath, ignored);
    return false;
}

// Creates the staging file with the whole image on the device; the log text
// of the step that failed otherwise.
std::optional<SystemText> WriteStagingFile(const std::filesystem::path& stagingPath, const MgrImage& image)
{
    CBinaryFile file(stagingPath, "wb");
    if (!file.IsOpen()) {
        return SystemText::MgrCreateFailed;
    }
    file.SetBufferSize(kMgrWriteBufferSize);
    if (file.Write(image.data(), image.size()) != image.size() || !file.FlushToDevice()) {
        return SystemText::MgrWriteFailed;
    }
    return std::nullopt;
}

// FAT compares names without regard to case.
bool IsStagingName(const std::filesystem::path& mgrPath)
{
    const auto& name = mgrPath.filename().native();
    const std::string_view staging = kMgrStagingFileName;
    const auto upper = [](auto c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    return name.size() == staging.size()
        && std::equal(name.begin(), name.end(), staging.begin(),
                      [&](auto a, char b) { return upper(a) == upper(static_cast<decltype(a)>(b)); });
}

} // namespace

void LogMgrFailure(SystemText text, const std::filesystem::path& mgrPath)
{
    WriteLog(Text(text) + NativePathToCp932Lossy(mgrPath));
}

bool ReplaceMgrFile(const std::filesystem::path& mgrPath, const MgrImage& image)
{
    const std::filesystem::path folder = mgrPath.has_parent_path() ? mgrPath.parent_path() : std::filesystem::path(".");
    const std::filesystem::path stagingPath = folder / kMgrStagingFileName;

    // Staging under the MGR file's own name would delete the file it is meant to replace.
    if (IsStagingName(mgrPath)) {
        LogMgrFailure(SystemText::MgrCreateFailed, mgrPath);
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(stagingPath, ignored);

    if (const std::optional<SystemText> failure = WriteStagingFile(stagingPath, image)) {
        return Fail(*failure, mgrPath, stagingPath);
    }
    if (!platform::MakeFileHidden(stagingPath)) {
        return Fail(SystemText::MgrAttributeHiddenFailed, mgrPath, stagingPath);
    }
    // A read-only old file would refuse to be replaced on Windows and on FAT.
    if (PathExists(mgrPath) && !platform::MakeFileNormal(mgrPath)) {
        return Fail(SystemText::MgrAttributeNormalFailed, mgrPath, stagingPath);
    }
    std::error_code renameError;
    std::filesystem::rename(stagingPath, mgrPath, renameError);
    if (renameError) {
        return Fail(SystemText::MgrDeleteFailed, mgrPath, stagingPath);
    }
    return true;
}
