/*
 * Gathers one line per file left out of a command and turns them into a single message. Adding a
 * line stores it and, when asked, logs it at once; the message is built later from the stored
 * lines.
 */
#include "ops/failure_summary.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/main_window_controls.h"

#include <boost/format.hpp>

#include <algorithm>
#include <utility>

FailureSummary::FailureSummary(std::string logPrefix) : m_logPrefix(std::move(logPrefix)) {}

void FailureSummary::Add(const std::filesystem::path& file, const std::string& reason, bool logIt)
{
    // Converted to text first, so both forms of Add share one line format.
    Add(NativePathToCp932Lossy(file), reason, logIt);
}

void FailureSummary::Add(const std::string& name, const std::string& reason, bool logIt)
{
    std::string line = name + " : " + reason;
    if (logIt) {
        WriteLog(m_logPrefix + line);
    }
    m_lines.push_back(std::move(line));
}

std::string FailureSummary::MessageText(const std::string& header) const
{
    std::string text = header;
    // With 23 noted files, 20 are listed and the last line counts 3; with exactly 20, no counting
    // line follows.
    const std::size_t listed = std::min(m_lines.size(), kListedFiles);
    for (std::size_t i = 0; i < listed; ++i) {
        text += "\n" + m_lines[i];
    }
    if (m_lines.size() > listed) {
        text += "\n" + boost::str(boost::format(Text(SystemText::MoreFailures)) % (m_lines.size() - listed));
    }
    return text;
}

void FailureSummary::ShowIfAny(MainWindowControls& window, const std::string& header) const
{
    if (!Empty()) {
        window.ShowMessage(MessageText(header));
    }
}
