#include "core/file_copier.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/entry_refusal.h"
#include "core/staged_file.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Large enough that a chunk costs little beside its bytes, small enough that
// the progress moves and a cancel is heard within a moment on a slow card.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// FAT compares names without regard to case.
bool IsStagingName(const fs::path& path)
{
    const fs::path::string_type name = path.filename().native();
    const std::string_view staging = kCopyStagingFileName;
    const auto upper = [](auto c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    return name.size() == staging.size()
        && std::equal(name.begin(), name.end(), staging.begin(),
                      [&](auto a, char b) { return upper(a) == upper(static_cast<decltype(a)>(b)); });
}

// True when both names exist and are one file.
bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

std::uint64_t TotalBytes(const std::vector<CopyRequest>& requests)
{
    std::uint64_t total = 0;
    for (const CopyRequest& request : requests) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(request.source, error);
        total += error ? 0 : size;
    }
    return total;
}

// The code the system's texts know a std::filesystem failure by: on POSIX
// the library reports errno values; on Windows it reports some failures by
// an errno value, and the system's own code is then the one left behind.
int SystemCode(const std::error_code& error)
{
#ifdef _WIN32
    if (error.category() != std::system_category()) {
        return platform::LastErrorCode();
    }
#endif
    return error.value();
}

CopyOutcome Failure(int errorCode)
{
    return CopyOutcome{CopyStatus::Failed, SystemErrorReason(errorCode)};
}

// The code the failed step left, or a write fault when it failed without a
// system call failing (a stream that took fewer bytes than it was given).
CopyOutcome StepFailure()
{
    const int code = platform::LastErrorCode();
    return Failure(code != 0 ? code : platform::WriteFaultErrorCode());
}

// A destination folder that takes no file is named, so the user looks there
// and not at the file that was to go into it.
CopyOutcome FolderFailure(const fs::path& folder, int errorCode)
{
    return CopyOutcome{CopyStatus::Failed, Text(SystemText::FolderNotWritable) + NativePathToCp932Lossy(folder)
                                               + " : " + SystemErrorReason(errorCode)};
}

CopyOutcome Cancelled()
{
    return CopyOutcome{CopyStatus::Cancelled, {}};
}

// Names taken one after another by entries that keep appearing: past this
// many the copy fails rather than ask for names without end.
constexpr int kPlacementAttempts = 1000;

// Nothing once the staging file is in place under the destination or a next free name.
std::optional<CopyOutcome> PlaceUnderFreeName(StagedFile& staging, const CopyRequest& request)
{
    fs::path name = request.destination;
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        switch (staging.PlaceWithoutReplacing(name)) {
        case platform::Placement::Placed:
            return std::nullopt;
        case platform::Placement::Failed:
            return StepFailure();
        case platform::Placement::NameTaken:
            name = request.nextFreeName();
            break;
        }
    }
    return Failure(platform::AlreadyExistsErrorCode());
}

// Like the card's staging name, so a user who finds one left by a power cut
// sees whose it is.
fs::path SharedStagingFileName(std::uint32_t bits)
{
    char name[32];
    std::snprintf(name, sizeof name, "QFCOPY-%08X.$$$", static_cast<unsigned>(bits));
    return fs::path(name);
}

class Copier {
public:
    Copier(CopyProgress& progress, const StreamFilter& filter)
        : m_progress(progress)
        , m_filter(filter)
        , m_buffer(kChunkSize)
    {
    }

    CopyOutcome Copy(const CopyRequest& request);

private:
    // Nothing when the bytes all landed in the staging file.
    std::optional<CopyOutcome> CopyBytes(platform::InputFile& source, StagedFile& staging);
    // Another program (or another copy of this one) may be saving into the
    // same folder of the user's, and a file there may carry any name: each
    // staging file gets a name of its own and nothing found is removed.
    void StageInSharedFolder(std::optional<StagedFile>& staging, const fs::path& destination);

    CopyProgress& m_progress;
    const StreamFilter& m_filter;
    std::vector<char> m_buffer;
    std::uint64_t m_bytesDone = 0;
    std::mt19937 m_randomBits{std::random_device{}()};
};

CopyOutcome Copier::Copy(const CopyRequest& request)
{
    const fs::path& destination = request.destination;
    // Staging under the destination's own name would remove the file it is
    // meant to become.
    if (!destination.has_filename() || (!request.nextFreeName && IsStagingName(destination))) {
        return Failure(platform::InvalidRequestErrorCode());
    }
    const fs::path folder = destination.parent_path();
    // Only the folder's own last part is made: a missing parent means the
    // card (or the folder above) is not there, and making the path up to it
    // would rebuild the card on the disk below.
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        if (!fs::is_directory(folder.parent_path(), error)) {
            return Failure(platform::NotFoundErrorCode());
        }
        fs::create_directory(folder, error);
        if (error) {
            return FolderFailure(folder, SystemCode(error));
        }
    }
    platform::InputFile source(request.source, request.sourceLinks);
    if (!source.IsOpen()) {
        const int errorCode = platform::LastErrorCode();
        return CopyOutcome{CopyStatus::Failed, OpenFailureReason(request.source, request.sourceLinks, errorCode)};
    }
    // Replacing a file by itself would empty it; and a leftover staging file
    // is removed before staging starts, so it cannot be the source either.
    if (SameFile(request.source, destination)
        || (!request.nextFreeName && SameFile(request.source, folder / kCopyStagingFileName))) {
        return Failure(platform::InvalidRequestErrorCode());
    }

    std::optional<StagedFile> staging;
    if (request.nextFreeName) {
        StageInSharedFolder(staging, destination);
    } else {
        staging.emplace(destination, folder / kCopyStagingFileName, m_filter);
    }
    if (!staging->IsOpen()) {
        const int errorCode = platform::LastErrorCode();
        return FolderFailure(folder, errorCode != 0 ? errorCode : platform::WriteFaultErrorCode());
    }
    if (std::optional<CopyOutcome> stopped = CopyBytes(source, *staging)) {
        return *stopped;
    }
    platform::ClearLastErrorCode();
    if (!staging->Finish()) {
        return StepFailure();
    }
    std::error_code ignored;
    if (request.nextFreeName) {
        if (std::optional<CopyOutcome> stopped = PlaceUnderFreeName(*staging, request)) {
            return *stopped;
        }
    } else {
        // Windows and FAT refuse to rename over a read-only file. A folder in
        // the way keeps its attributes; the rename then fails with the system's
        // own reason.
        if (fs::is_regular_file(fs::symlink_status(destination, ignored)) && !platform::MakeFileNormal(destination)) {
            return StepFailure();
        }
        if (!staging->Replace()) {
            return StepFailure();
        }
    }
    // The data reached the device before the rename; what is left is the
    // rename itself, synced only as far as this file system needs.
    if (!staging->MakeReplaceDurable()) {
        // The new file is in place but might not survive a power cut; a
        // failed file must not keep its name, so it goes.
        const CopyOutcome failure = StepFailure();
        fs::remove(staging->Target(), ignored);
        return failure;
    }
    return CopyOutcome{CopyStatus::Copied, {}};
}

void Copier::StageInSharedFolder(std::optional<StagedFile>& staging, const fs::path& destination)
{
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const fs::path stagingPath = destination.parent_path() / SharedStagingFileName(m_randomBits());
        staging.emplace(destination, stagingPath, m_filter, StagingFolder::Shared);
        std::error_code error;
        if (staging->IsOpen() || !fs::exists(fs::symlink_status(stagingPath, error))) {
            return;
        }
    }
}

std::optional<CopyOutcome> Copier::CopyBytes(platform::InputFile& source, StagedFile& staging)
{
    for (;;) {
        if (m_progress.CancelRequested()) {
            return Cancelled();
        }
        const std::int64_t got = source.Read(m_buffer.data(), m_buffer.size());
        if (got < 0) {
            return StepFailure();
        }
        if (got == 0) {
            return std::nullopt;
        }
        platform::ClearLastErrorCode();
        if (!staging.Write(m_buffer.data(), static_cast<std::size_t>(got))) {
            return StepFailure();
        }
        staging.StartWritingOut();
        m_bytesDone += static_cast<std::uint64_t>(got);
        m_progress.BytesCopied(m_bytesDone);
        if (static_cast<std::size_t>(got) < m_buffer.size()) {
            return std::nullopt;
        }
    }
}

} // namespace

std::vector<CopyOutcome> CopyFiles(const std::vector<CopyRequest>& requests, CopyProgress& progress,
                                   const DestinationCheck& destinationThere, const StreamFilter& filter)
{
    progress.Start(TotalBytes(requests), requests.size());
    std::vector<CopyOutcome> outcomes(requests.size(), Cancelled());
    Copier copier(progress, filter);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (progress.CancelRequested()) {
            break;
        }
        progress.FileStarted(i, requests[i].source);
        if (destinationThere && !destinationThere()) {
            std::fill(outcomes.begin() + static_cast<std::ptrdiff_t>(i), outcomes.end(),
                      CopyOutcome{CopyStatus::Failed, Text(SystemText::CardGoneReason)});
            break;
        }
        outcomes[i] = copier.Copy(requests[i]);
        if (outcomes[i].status == CopyStatus::Cancelled) {
            break;
        }
    }
    progress.Finished();
    return outcomes;
}
