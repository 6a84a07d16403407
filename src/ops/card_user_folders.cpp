#include "ops/card_user_folders.h"

#include "card/mgr_image.h"
#include "config/card_path.h"
#include "config/folder_def.h"
#include "config/name_pattern.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compares the path texts only, without following links. A/B/C against A/B gives "C" and A/B
// against itself gives ".", both within; A/D gives "../D", which is not. Paths with different
// roots give an empty result and count as outside.
bool IsWithin(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// The number of every user folder by its folder name (CP932), and their
// common parent; nothing when they do not share one. Only texts are made
// here: turning 10000 of them into paths would cost more than the rest of a
// card check.
std::unordered_map<std::string, int> UserFolderNames(const CIniFile& modelDef, const fs::path& cardRoot,
                                                     fs::path& parent)
{
    const std::string& pattern = modelDef.GetString(Text(SystemText::UserFolderSection), "USER_FOLDER");
    std::unordered_map<std::string, int> byName;
    std::optional<std::string> parentText;
    for (int number = 0; number < kFolderItemLimit; ++number) {
        const std::optional<std::string> text = FormatIntegerPattern(pattern, number);
        const std::vector<std::string_view> pieces = text ? CardPathPieces(*text) : std::vector<std::string_view>();
        if (pieces.empty()) {
            continue;
        }
        // Everything before the last piece, each with a backslash: pieces A, B, C give "A\B\" here
        // and C as the name. A single piece leaves this empty, which is still a parent text to
        // compare.
        std::string folder;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            folder.append(pieces[i]).push_back('\\');
        }
        // The optional tells "no usable number so far" from an empty parent text.
        if (!parentText) {
            parentText = std::move(folder);
        } else if (folder != *parentText) {
            return {};
        }
        // The pieces are views into this round's text, so the name is copied. When several numbers
        // give one name, the lowest keeps it.
        byName.try_emplace(std::string(pieces.back()), number);
    }
    if (!parentText) {
        return {};
    }
    const std::optional<fs::path> resolved = ResolveCardPath(cardRoot, *parentText);
    if (!resolved) {
        return {};
    }
    // Set only on success; after any earlier return the caller sees an empty map and must not use
    // the parent.
    parent = *resolved;
    return byName;
}

bool HoldsModelFolders(const CIniFile& modelDef, const fs::path& cardRoot, const fs::path& folder)
{
    if (IsWithin(cardRoot, folder)) {
        return true;
    }
    return std::any_of(modelDef.sectionNames.begin(), modelDef.sectionNames.end(), [&](const std::string& section) {
        const fs::path sectionFolder = CFolderDef(modelDef, section, cardRoot, -1).Location();
        return !sectionFolder.empty() && IsWithin(sectionFolder, folder);
    });
}

} // namespace

fs::path UserFolderPath(const CIniFile& modelDef, const fs::path& cardRoot, int number)
{
    return CFolderDef(modelDef, Text(SystemText::UserFolderSection), cardRoot, number).GetFolderPath();
}

std::map<int, fs::path> UnregisteredUserFolders(const CIniFile& modelDef, const fs::path& cardRoot,
                                                const std::set<int>& registered)
{
    std::map<int, fs::path> folders;
    fs::path parent;
    const std::unordered_map<std::string, int> byName = UserFolderNames(modelDef, cardRoot, parent);
    if (byName.empty()) {
        return folders;
    }
    platform::ForEachFolderEntry(parent, [&](const platform::FolderEntry& entry) {
        const fs::path name = fs::path::string_type(entry.Name());
        const std::optional<std::string> text = NativePathToCp932(name);
        const auto found = text ? byName.find(*text) : byName.end();
        // The end test must come first, because found->second is read right after it. A name CP932
        // cannot hold never matches.
        if (found == byName.end() || registered.contains(found->second) || !entry.IsFolder()) {
            return true;
        }
        // The definition's own checks (a link leaving the card, a refused name) have the last word.
        fs::path path = UserFolderPath(modelDef, cardRoot, found->second);
        if (path == parent / name && !HoldsModelFolders(modelDef, cardRoot, path)) {
            folders.emplace(found->second, std::move(path));
        }
        return true;
    });
    return folders;
}
