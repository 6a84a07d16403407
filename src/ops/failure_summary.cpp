/*
 * Collects the files a command left out and turns them into one message and a result per file.
 * Failures and skips end up in the same list, in the order they were noted, and differ by status
 * and by whether a log line is written here. ReportTo is the last step: it copies the list into
 * the outcome and leaves the summary as it was.
 */
#include "ops/failure_summary.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/entry_refusal.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <boost/format.hpp>

#include <algorithm>
#include <utility>

FailureSummary::FailureSummary(std::string logPrefix) : m_logPrefix(std::move(logPrefix)) {}

void FailureSummary::Add(const std::filesystem::path& file, const std::string& reason)
{
    Add(NativePathToCp932Lossy(file), reason);
}

void FailureSummary::Add(const std::string& name, const std::string& reason)
{
    WriteLog(m_logPrefix + name + " : " + reason);
    AddLoggedElsewhere(name, reason);
}

void FailureSummary::Refuse(const std::string& name, platform::EntryKind found)
{
    // Add must come first: it appends the entry that back() then marks with the kind found.
    Add(name, RefusalReason(found));
    m_results.back().refusedAs = found;
}

bool FailureSummary::IsFileToActOn(const std::string& name, platform::EntryKind found)
{
    // Nothing stands at the place, so there is no kind to record: the entry gets a reason but no
    // refusedAs.
    if (found == platform::EntryKind::Missing) {
        Add(name, SystemErrorReason(platform::NotFoundErrorCode()));
    } else if (found != platform::EntryKind::File) {
        Refuse(name, found);
    }
    return found == platform::EntryKind::File;
}

void FailureSummary::AddLoggedElsewhere(const std::string& name, const std::string& reason)
{
    m_results.push_back({name, ItemStatus::Failed, reason});
}

void FailureSummary::Skip(const std::filesystem::path& file, const std::string& reason)
{
    Skip(NativePathToCp932Lossy(file), reason);
}

void FailureSummary::Skip(const std::string& name, const std::string& reason)
{
    m_results.push_back({name, ItemStatus::Skipped, reason});
}

std::string FailureSummary::MessageText(const std::string& header) const
{
    std::string text = header;
    const std::size_t listed = std::min(m_results.size(), kListedFiles);
    for (std::size_t i = 0; i < listed; ++i) {
        text += "\n" + m_results[i].subject + " : " + m_results[i].reason;
    }
    // With 23 entries the first 20 are named and the extra line counts 3; with exactly 20 there is
    // no such line.
    if (m_results.size() > listed) {
        text += "\n" + boost::str(boost::format(Text(SystemText::MoreFailures)) % (m_results.size() - listed));
    }
    return text;
}

void FailureSummary::ReportTo(Outcome& outcome, const std::string& header) const
{
    if (Empty()) {
        return;
    }
    // Entries past the limit reach the outcome too, so its items are complete even where the
    // message is shortened.
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        ItemResult result = m_results[i];
        // The message counts those past the list without naming them.
        result.listedInMessage = i < kListedFiles;
        outcome.items.push_back(std::move(result));
    }
    outcome.messages.push_back(MessageText(header));
}
