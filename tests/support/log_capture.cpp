/*
 * Opens the activity log in a temporary folder and splits the written file into its message texts.
 */
#include "log_capture.h"

#include "core/activity_log.h"

LogCapture::LogCapture()
{
    OpenLog(m_dir.path());
}

LogCapture::~LogCapture()
{
    // Members are destroyed after this body, so the log is closed before m_dir removes its folder.
    CloseLog();
}

std::vector<std::string> LogCapture::Texts() const
{
    return ReadLogTexts(LogPath());
}

std::vector<std::string> ReadLogTexts(const std::filesystem::path& logFile)
{
    const std::string content = ReadFileBytes(logFile);
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            end = content.size();
        }
        const std::string line = content.substr(start, end - start);
        // Only the first separator counts: "10:00 - a - b" gives "a - b".
        const std::size_t separator = line.find(" - ");
        texts.push_back(separator == std::string::npos ? line : line.substr(separator + 3));
        start = end + 2;
    }
    return texts;
}
