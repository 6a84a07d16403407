/*
 * Walks a path depth first, sorting the files it meets into those the folder definition accepts
 * and those it refuses, and splits file names into title and extension. One recursive helper does
 * the walk, and all its levels append to the same two results. File system errors arrive as codes,
 * so a folder that cannot be listed is noted and the walk goes on.
 */
#include "ops/collect_files.h"

#include "config/ascii_case.h"
#include "config/folder_def.h"
#include "core/cp932.h"

#include <algorithm>
#include <system_error>

namespace {

// When listing fails partway, the entries read until then are still returned, sorted, with the
// error set.
std::vector<std::filesystem::path> EntriesInNameOrder(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        entries.push_back(entry->path());
    }
    std::sort(entries.begin(), entries.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        // Plain code unit order, not numeric: IMG_10 comes before IMG_2, because '1' is below '2'.
        return a.filename().native() < b.filename().native();
    });
    return entries;
}

void CollectBelow(const std::filesystem::path& path, const CFolderDef& folder, bool followFolderLink,
                  std::vector<std::filesystem::path>& accepted, CollectedFiles& found)
{
    std::error_code error;
    // This follows links, so a link whose target is gone counts as nothing and is dropped without
    // a record.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return;
    }
    if (!std::filesystem::is_directory(status)) {
        (folder.AcceptsFile(path) ? accepted : found.refused).push_back(path);
        return;
    }
    // Links to files were already handled above; only a link to a folder can stop here.
    if (!followFolderLink && std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        return;
    }
    std::error_code listingError;
    for (const std::filesystem::path& entry : EntriesInNameOrder(path, listingError)) {
        CollectBelow(entry, folder, false, accepted, found);
    }
    if (listingError) {
        found.unlisted.push_back({path, listingError});
    }
}

// The file name split at its last '.', in CP932.
std::pair<std::string, std::string> SplitAtLastDot(const std::filesystem::path& path)
{
    // Neither '.' nor a separator occurs inside a double-byte CP932 character, so a byte search is right.
    const std::string name = NativePathToCp932Lossy(path.filename());
    // "a.b.JPG" splits into "a.b" and "JPG", and ".jpg" into an empty title and "jpg".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return {name, std::string()};
    }
    return {name.substr(0, dot), name.substr(dot + 1)};
}

} // namespace

CollectedFiles CollectFiles(const std::filesystem::path& path, const CFolderDef& folder,
                            std::vector<std::filesystem::path>& accepted)
{
    CollectedFiles found;
    CollectBelow(path, folder, true, accepted, found);
    return found;
}

std::string FileTitleOf(const std::filesystem::path& path)
{
    return SplitAtLastDot(path).first;
}

std::string LowerExtensionOf(const std::filesystem::path& path)
{
    return ToLowerAscii(SplitAtLastDot(path).second);
}
