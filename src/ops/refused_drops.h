#pragma once

#include "ops/outcome.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CFolderDef;

// A CP932 name as a message shows it: each control character becomes "〓",
// since a line break or an escape inside a file name would pass for the
// message's own lines or hide what follows.
std::string ShownName(std::string_view cp932);

// Notes each dropped file the folder does not take as skipped and, when there
// is any, adds one message naming them, one a line, with the extensions the
// folder takes; past FailureSummary::kListedFiles a line counts the rest.
void ReportRefusedFiles(const std::vector<std::filesystem::path>& refused, const CFolderDef& folder, Outcome& outcome);
