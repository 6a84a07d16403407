#pragma once

#include "temp_dir.h"

#include <string>
#include <vector>

// The text part (after " - ") of each line of a log file, as CP932 bytes.
std::vector<std::string> ReadLogTexts(const std::filesystem::path& logFile);

// Opens the activity log in a temporary folder for the life of a test and
// reads back the text part (after " - ") of each line, as CP932 bytes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> Texts() const;
    std::filesystem::path LogPath() const { return m_dir.path() / "log.txt"; }

private:
    TempDir m_dir;
};
