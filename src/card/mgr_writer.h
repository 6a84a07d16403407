#pragma once

#include "card/mgr_image.h"
#include "core/staged_file.h"
#include "core/system_texts.h"

#include <filesystem>

// The name of the file an MGR image is staged in beside its MGR file: short
// enough for an 8.3 directory entry, and no pattern of an MGR file matches it.
inline constexpr const char* kMgrStagingFileName = "QFTMP.$$$";

// Replaces the MGR file at mgrPath by the image so that a crash or a pulled
// card at any point leaves either the old file or the new one, never a
// partial one: the image goes whole into a staging file in the same folder,
// is made hidden, reaches the device, and is renamed over the old file, and
// the rename is made durable. A staging file left by an earlier crash is
// removed first. Every failure writes one log line (its text + the MGR
// path), removes the staging file and returns false; a failure before the
// rename leaves the old file's bytes as they were. A path without a folder
// is refused: nothing is written anywhere.
bool ReplaceMgrFile(const std::filesystem::path& mgrPath, const MgrImage& image, const StreamFilter& filter = {});

// The same, but the folder's sync is left to syncs, so that many replaces in
// one folder share it: none counts as durable before SyncMgrFolders succeeded.
bool ReplaceMgrFile(const std::filesystem::path& mgrPath, const MgrImage& image, platform::RenameSyncs& syncs,
                    const StreamFilter& filter = {});

// Syncs the folders of the replaces made with syncs; a failure is logged
// with the path (a folder, or the one MGR file replaced) that tells where.
bool SyncMgrFolders(platform::RenameSyncs& syncs, const std::filesystem::path& where);

// Removes a staging file that a crash left in the folder, so that the card
// keeps no extra file even when the next commit has nothing to replace.
void RemoveMgrStagingLeftover(const std::filesystem::path& folder);

// One log line of an MGR file: the text followed directly by the file's path.
void LogMgrFailure(SystemText text, const std::filesystem::path& mgrPath);
