#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class MainWindowControls;

// What a command that works on many files tells the user at its end:
// nothing when every file went well, otherwise one message that names each
// file left out and why. Texts are CP932.
class FailureSummary {
public:
    // The message lists this many files at most; a line then counts the rest.
    static constexpr std::size_t kListedFiles = 20;

    // logPrefix starts the log line of every failure that is logged.
    explicit FailureSummary(std::string logPrefix);

    // Notes the file, or the item by its CP932 name; a failure (not a file
    // the user chose to leave out) is also logged at once as
    // "<prefix><file or name> : <reason>".
    void Add(const std::filesystem::path& file, const std::string& reason, bool logIt = true);
    void Add(const std::string& name, const std::string& reason, bool logIt = true);
    bool Empty() const { return m_lines.empty(); }
    // The header, then "<path> : <reason>" per file.
    std::string MessageText(const std::string& header) const;
    // Shows MessageText when any file was noted.
    void ShowIfAny(MainWindowControls& window, const std::string& header) const;

private:
    std::string m_logPrefix;
    std::vector<std::string> m_lines;
};
