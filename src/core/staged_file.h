#pragma once

#include "core/binary_file.h"
#include "platform/platform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

// Who else may write in the folder a staging file is made in.
enum class StagingFolder {
    // One writer only (a card's lock, or the program folder's for the
    // program's own files): a file under the staging name is a leftover of
    // an earlier crash of ours and is removed to make the staging file.
    OursAlone,
    // A folder of the user's: a file under the staging name may be theirs
    // or another program's live staging file, so it is left alone and the
    // staging file is not made.
    Shared,
};

// A new version of a file, written beside it under a staging name and renamed
// over it, so that a crash or a full volume at any moment leaves either the
// old file or the whole new one. The staging file is created exclusively and
// never through a symbolic link. Until Replace succeeds, the staging file is removed again
// when the object goes away.
class StagedFile {
public:
    // clusterSize, when known, spares asking the volume for it.
    StagedFile(std::filesystem::path target, std::filesystem::path stagingPath, const StreamFilter& filter = {},
               StagingFolder folder = StagingFolder::OursAlone,
               std::optional<std::uint32_t> clusterSize = std::nullopt);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False when the staging file could not be created.
    bool IsOpen() const;
    const std::filesystem::path& StagingPath() const { return m_stagingPath; }

    // True when every byte was taken.
    bool Write(const void* data, std::size_t count);
    // The same for the whole file in one piece, before any other write: it
    // reaches the file in one call rather than in whole clusters and a rest.
    bool WriteWhole(const void* data, std::size_t count);
    // Puts what was written on the device and closes the staging file.
    bool Finish();
    // Starts putting what was written so far on the device, without waiting
    // for it; Finish still waits until all of it is there.
    void StartWritingOut();
    // Renames the finished staging file over the target.
    bool Replace();
    // Renames the finished staging file to the name, which becomes its
    // target, only while nothing has that name; a name taken leaves the
    // staging file to be placed under another.
    platform::Placement PlaceWithoutReplacing(std::filesystem::path target);
    const std::filesystem::path& Target() const { return m_target; }
    // Puts the rename on the device, as far as the file system needs: on
    // FAT only a sync of the renamed file reaches its directory entry.
    bool MakeReplaceDurable() const;
    // The renamed file's part of that alone; the rename is durable once
    // syncs.SyncFolders() succeeded, which may come after further renames.
    bool MakeReplaceDurable(platform::RenameSyncs& syncs) const;

private:
    std::filesystem::path m_target;
    std::filesystem::path m_stagingPath;
    std::unique_ptr<FilteredFile> m_file;
    bool m_created = false;
    bool m_replaced = false;
};
