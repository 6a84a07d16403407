#pragma once

#include <cstddef>
#include <filesystem>
#include <set>

class CFolderDef;

// Copies of a card folder's MGR files on the PC, made before they are
// replaced, so a damaged or mistaken commit can be undone by hand. The card
// never gets extra files. Each copy is a folder of its own below
// root/<card folder>/, named by the card folder's canonical path and the
// card's identity; the newest keepPerFolder of each card folder are kept.
class MgrBackups {
public:
    static constexpr std::size_t kKeptPerFolder = 20;

    // An empty root keeps no copies: every replace is allowed without one.
    explicit MgrBackups(std::filesystem::path root = {}, std::size_t keepPerFolder = kKeptPerFolder);

    // Call before replacing any of the folder's MGR files. Copies every MGR
    // file of the folder unless a copy was already made in this run and
    // replacingDamaged is false (a file that did not load whole always gets
    // a fresh copy). Logs the copy's folder; false (logged) when no copy
    // could be made, and then nothing may be replaced.
    bool BeforeReplacing(const CFolderDef& folder, bool replacingDamaged);

    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::size_t m_keepPerFolder;
    std::set<std::filesystem::path> m_copiedThisRun;
};
