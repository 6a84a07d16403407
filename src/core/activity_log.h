#pragma once

#include "core/binary_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// The program's log.txt: one CP932 line per entry, "<local time> - <text>", CR LF.
// The file is emptied when it is opened. Calls are serialised, so commands that
// run beside each other never interleave their lines.

// Opens (truncating) programDir / "log.txt". When it cannot be created, every
// later line is dropped silently. The filter is for tests.
void OpenLog(const std::filesystem::path& programDir, const StreamFilter& filter = {});
// Sends each line's text (CP932, without the time) to the sink instead of
// log.txt, for a program that keeps no log file of its own; one line at a time.
using LogSink = std::function<void(std::string_view text)>;
void OpenLog(LogSink sink);
// Closes the log; later lines are dropped silently.
void CloseLog();
// Appends one line (CR LF and LF in the text become blanks) and flushes. The
// first line that cannot be written is reported on the console.
void WriteLog(std::string_view text);
// Writes the system's message text for an errno value (or Win32 error code) as one line.
void LogSystemError(int errorCode);

// The system's message text for the error code as CP932, as LogSystemError writes it.
std::string SystemErrorReason(int errorCode);
// The same for an error the standard library reports: its errno values (the
// generic category, which Windows' codes do not share) keep their own texts.
std::string SystemErrorReason(const std::error_code& error);

// The text LogSystemError writes for a system message (CP932): the message itself, or
// "システムエラー " and the code in decimal when the system has no text for the code.
std::string SystemErrorLogText(int errorCode, std::string_view systemMessage);

// The text part of a log line: CR LF pairs, then remaining LFs, become blanks.
std::string CleanLogText(std::string_view text);
// The local date and time to the second in the user's locale, as CP932; "Invalid DateTime"
// when the local time cannot be determined.
std::string LogTimestamp();
