#pragma once

#include "config/folder_def.h"
#include "temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CIniFile;

// A tiny card for tests of the folder tree and the item list. Its model
// definition lists the sections B, A and the user-folder section, in that
// order; every folder lies at the card root's top level (\A, \B, \U, and the
// user folder n at \U\Fnnn). Texts are CP932.
class FixtureCard {
public:
    using Slots = std::vector<std::pair<int, std::string>>;

    FixtureCard();

    // The model definition as a file holds it.
    static std::string ModelText();

    const std::filesystem::path& root() const { return m_root; }
    const std::shared_ptr<const CIniFile>& model() const { return m_model; }
    // The section's folder (userIndex < 0) or the inside of that user folder.
    CFolderDef Folder(const std::string& section, int userIndex = -1) const;

    // Writes the folder's MGR file of the index with the given slots in use.
    void WriteMgr(const CFolderDef& folder, int index, const Slots& slots) const;
    // Writes the data file of the item with the folder's first extension.
    std::filesystem::path WriteDataFile(const CFolderDef& folder, int itemNumber) const;

private:
    TempDir m_dir;
    std::filesystem::path m_root;
    std::shared_ptr<const CIniFile> m_model;
};

// The slot numbers in use in an MGR file and their names, read from its bytes.
FixtureCard::Slots SlotsInMgrBytes(const std::string& bytes);
