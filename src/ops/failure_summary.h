#pragma once

#include "ops/outcome.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// What a command that works on many files tells the user at its end:
// nothing when every file went well, otherwise one message that names each
// file left out and why. Texts are CP932.
class FailureSummary {
public:
    // The message lists this many files at most; a line then counts the rest.
    static constexpr std::size_t kListedFiles = 20;

    // logPrefix starts the log line of every failure that is logged.
    explicit FailureSummary(std::string logPrefix);

    // Notes a failed file, or item by its CP932 name, logged at once as
    // "<prefix><file or name> : <reason>".
    void Add(const std::filesystem::path& file, const std::string& reason);
    void Add(const std::string& name, const std::string& reason);
    // Notes, and logs as Add does, an item whose file is no regular file, by
    // what stands there instead.
    void Refuse(const std::string& name, platform::EntryKind found);
    // True when a regular file stands at the item's place, the one thing a
    // command acts on; otherwise notes the item, a missing file by the
    // system's reason for it, anything else as Refuse does.
    bool IsFileToActOn(const std::string& name, platform::EntryKind found);
    // Notes a failure whose log line was written in a form of its own.
    void AddLoggedElsewhere(const std::string& name, const std::string& reason);
    // Notes, without a log line, a file the user chose to leave out (a cancelled copy).
    void Skip(const std::filesystem::path& file, const std::string& reason);
    void Skip(const std::string& name, const std::string& reason);
    bool Empty() const { return m_results.empty(); }
    // The header, then "<path> : <reason>" per file.
    std::string MessageText(const std::string& header) const;
    // Adds each noted file to the outcome and, when any was noted, the message.
    void ReportTo(Outcome& outcome, const std::string& header) const;

private:
    std::string m_logPrefix;
    std::vector<ItemResult> m_results;
};
