/*
 * Keeps two views of a folder's entry names, the exact spellings and a map from the lower-cased
 * name to the first entry that folds to it. Names enter through Add, either from the constructor
 * that lists the folder or from a caller that lists it itself, and lookups see only what was added
 * before them. Lookups try the exact spelling first, then the folded one, and do not touch the
 * disk.
 */
#include "card/card_folder_names.h"

#include <algorithm>
#include <system_error>

namespace {

using NameText = std::filesystem::path::string_type;

// Only ASCII letters fold: in UTF-8 and UTF-16 no unit of another character
// lies in that range, so the rest of the name stays as it is.
NameText FoldAsciiCase(NameText name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](auto c) { return (c >= 'A' && c <= 'Z') ? static_cast<decltype(c)>(c - 'A' + 'a') : c; });
    return name;
}

} // namespace

CardFolderNames::CardFolderNames(const std::filesystem::path& folder)
    : m_folder(folder)
{
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    // A failed open or step ends the loop without a report; the names read up to then stay usable.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        Add(entry->path().filename().native());
    }
}

CardFolderNames::CardFolderNames(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& wanted)
    : m_folder(folder), m_keepsEveryName(false)
{
    for (const std::filesystem::path& path : wanted) {
        Want(path.filename().native());
    }
}

CardFolderNames::CardFolderNames(const std::filesystem::path& folder,
                                 const std::vector<platform::NativeName>& wantedNames)
    : m_folder(folder), m_keepsEveryName(false)
{
    for (const platform::NativeName name : wantedNames) {
        Want(name);
    }
}

void CardFolderNames::Want(platform::NativeName name)
{
    m_wantedFolded.insert(FoldAsciiCase(NameText(name)));
    if (std::find(m_wantedLengths.begin(), m_wantedLengths.end(), name.size()) == m_wantedLengths.end()) {
        m_wantedLengths.push_back(name.size());
    }
}

void CardFolderNames::Add(platform::NativeName name)
{
    // The length test comes first because it needs no copy or folding: with only picmgr00.mgr
    // wanted (12 units), a 9-unit name such as D0001.JPG is dropped here.
    if (!m_keepsEveryName && std::find(m_wantedLengths.begin(), m_wantedLengths.end(), name.size()) == m_wantedLengths.end()) {
        return;
    }
    NameText folded = FoldAsciiCase(NameText(name));
    if (!m_keepsEveryName && !m_wantedFolded.contains(folded)) {
        return;
    }
    m_exactNames.emplace(name);
    m_byFoldedName.try_emplace(std::move(folded), std::filesystem::path(NameText(name)));
}

std::filesystem::path CardFolderNames::Find(const std::filesystem::path& path) const
{
    // The parent is compared as a path, without asking the system, so another spelling of the same
    // folder does not match.
    if (path.empty() || path.parent_path() != m_folder) {
        return path;
    }
    const std::optional<platform::NativeName> found = FindName(path.filename().native());
    return found && *found != path.filename().native() ? m_folder / *found : path;
}

std::optional<platform::NativeName> CardFolderNames::FindName(platform::NativeName name) const
{
    const NameText text(name);
    const auto exact = m_exactNames.find(text);
    if (exact != m_exactNames.end()) {
        // The view must point into the stored name, not the local text, which dies on return; it
        // stays valid as long as this object.
        return *exact;
    }
    const auto found = m_byFoldedName.find(FoldAsciiCase(text));
    if (found == m_byFoldedName.end()) {
        return std::nullopt;
    }
    return found->second.native();
}

bool CardFolderNames::Holds(const std::filesystem::path& path) const
{
    return !path.empty() && path.parent_path() == m_folder
        && m_byFoldedName.contains(FoldAsciiCase(path.filename().native()));
}
