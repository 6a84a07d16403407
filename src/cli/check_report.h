#pragma once

#include "ops/card_check.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

// What check found on a card and, after a repair, what is still wrong.
struct CheckReport {
    std::filesystem::path cardRoot;
    std::vector<FolderCheck> found;
    // Only after a repair: the folders that still have findings.
    std::optional<std::vector<FolderCheck>> remaining;

    // Whether the card is as it should be now: nothing found, or all of it repaired.
    bool Clean() const;
};

// One line per finding: folder, fault, item number ("-" for none), the file
// relative to the card root with '/' between the names ("-" for none) and
// the name, separated by tabs;
// then a line that sums it up. After a repair, what is still wrong follows.
void WriteCheckLines(const CheckReport& report, std::ostream& out);

// {"clean": bool, "found": [folder...], "remaining": [folder...]} ("remaining"
// only after a repair); each folder {"folder", "path", "findings": [{"fault",
// "number", "file", "name"}]}, with null where a finding has no number, file
// or name. Every folder checked is listed under "found", clean ones too.
void WriteCheckJson(const CheckReport& report, std::ostream& out);
