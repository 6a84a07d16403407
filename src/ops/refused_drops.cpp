/*
 * Turns dropped files that a folder does not take into one skipped item each and a single message
 * for them all. The items keep the converted name as it is, while the message passes it through
 * ShownName first.
 */
#include "ops/refused_drops.h"

#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/failure_summary.h"

#include <boost/format.hpp>

std::string ShownName(std::string_view cp932)
{
    // Converted once, on the first call; "?" stands in if the conversion yields nothing.
    static const std::string replacement = Utf8ToCp932("〓").value_or("?");
    std::string shown;
    shown.reserve(cp932.size());
    // No byte below 0x40 is the second byte of a CP932 character, so a byte test finds every control character.
    for (const char byte : cp932) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value == 0x7F) {
            shown += replacement;
        } else {
            shown += byte;
        }
    }
    return shown;
}

void ReportRefusedFiles(const std::vector<std::filesystem::path>& refused, const CFolderDef& folder, Outcome& outcome)
{
    if (refused.empty()) {
        return;
    }
    std::string extensions;
    for (const auto& [extension, pattern] : folder.m_extensionTable) {
        extensions += (extensions.empty() ? "" : ", ") + extension;
    }
    std::string text = boost::str(boost::format(Text(SystemText::DropRefusedFilesHeader)) % extensions);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const std::string name = NativePathToCp932Lossy(refused[i]);
        // With a limit of N, the files at 0 to N-1 are named in the message and flagged so; N+2
        // files end in a line that counts 2.
        const bool listed = i < FailureSummary::kListedFiles;
        if (listed) {
            text += "\n" + ShownName(name);
        }
        outcome.items.push_back({name, ItemStatus::Skipped, Text(SystemText::NothingAccepted), listed});
    }
    if (refused.size() > FailureSummary::kListedFiles) {
        text += "\n"
                + boost::str(boost::format(Text(SystemText::MoreFailures))
                             % (refused.size() - FailureSummary::kListedFiles));
    }
    // Added directly, not through Refuse, so the refused flag stays as it was; the skipped items
    // already make Failed() true.
    outcome.messages.push_back(std::move(text));
}
