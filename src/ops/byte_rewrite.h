#pragma once

#include <filesystem>
#include <string>

// The special option of a transfer, as the options box holds it and
// Setting.ini keeps it: whether to rewrite, the bytes to find and those put in
// their place (CP932), and whether to back the file up first.
struct RewriteOptions {
    bool rewrite = false;
    bool backup = false;
    std::string find;
    std::string replacement;

    bool operator==(const RewriteOptions&) const = default;
};

enum class RewriteStatus {
    NoMatch,    // the file holds no occurrence (or find is empty); nothing was touched
    Rewritten,  // the first occurrence was overwritten (after the backup, when asked for)
    Failed,     // reason says why; the file is unchanged unless the replacement itself could not be written whole
};

struct RewriteOutcome {
    RewriteStatus status = RewriteStatus::NoMatch;
    // CP932; empty unless the rewrite failed.
    std::string reason;
};

// The first of path.000 to path.999 that names nothing yet; empty when all
// 1000 are taken.
std::filesystem::path MakeBackupName(const std::filesystem::path& path);

// Overwrites the first occurrence of find in the file with replacement, in
// place: the replacement covers exactly as many bytes as it has, and makes the
// file longer only where it runs past the end. With makeBackup, the whole
// unchanged content is first written to MakeBackupName(path); when that
// cannot be done, the file is left unchanged. Both strings are bytes as they
// stand (CP932). An empty find string matches nothing.
RewriteOutcome RewriteBytes(const std::filesystem::path& path, const std::string& find,
                            const std::string& replacement, bool makeBackup);
