/*
 * Keeps one process-wide log target, a file or a callback, behind a single mutex. Opening either
 * kind drops the one before it, and with neither set, before the first open or after closing,
 * lines are discarded. Error codes are first turned into CP932 text and then take the same path as
 * ordinary lines.
 */
#include "core/activity_log.h"

#include "core/cp932.h"
#include "core/system_texts.h"
#include "core/text_replace.h"
#include "platform/platform.h"

#include <ctime>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

namespace {

struct LogStream {
    // Commands that keep the controls enabled log beside others; one lock keeps every line whole.
    std::mutex mutex;
    // The open and close functions leave at most one of file and sink set.
    std::unique_ptr<FilteredFile> file;
    LogSink sink;
    bool failureReported = false;
};

LogStream& TheLog()
{
    static LogStream log;
    return log;
}

} // namespace

void OpenLog(const std::filesystem::path& programDir, const StreamFilter& filter)
{
    LogStream& log = TheLog();
    const std::lock_guard lock(log.mutex);
    // Closed first, because the assignment below would open and truncate log.txt while the old
    // stream still held it.
    log.file.reset();
    log.sink = nullptr;
    // Binary, because the lines bring their own CR LF on every platform.
    log.file = std::make_unique<FilteredFile>(programDir / "log.txt", "wb", filter);
    log.failureReported = false;
}

void OpenLog(LogSink sink)
{
    LogStream& log = TheLog();
    const std::lock_guard lock(log.mutex);
    log.file.reset();
    log.sink = std::move(sink);
}

void CloseLog()
{
    LogStream& log = TheLog();
    const std::lock_guard lock(log.mutex);
    log.file.reset();
    log.sink = nullptr;
}

void WriteLog(std::string_view text)
{
    LogStream& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (log.sink) {
        // The sink runs with the lock held, so it must not call back into the log. The view points
        // to a temporary, so a sink that keeps the text must copy it.
        log.sink(CleanLogText(text));
        return;
    }
    if (!log.file || !log.file->IsOpen()) {
        return;
    }
    CBinaryStream& stream = log.file->Stream();
    const std::string line = LogTimestamp() + " - " + CleanLogText(text) + "\r\n";
    // The C library may accept bytes into its buffer that the disk later refuses; that shows only
    // at the flush.
    const bool written = stream.Write(line.data(), line.size()) == line.size() && stream.Flush() == 0;
    // The log cannot record its own failure; the console is the one place left.
    // Once is enough: a full disk fails every line after it.
    if (!written && !log.failureReported) {
        log.failureReported = true;
        std::fputs("quillfern: log.txt could not be written; later lines may be lost\n", stderr);
    }
}

std::string SystemErrorLogText(int errorCode, std::string_view systemMessage)
{
    if (systemMessage.empty()) {
        return Text(SystemText::SystemErrorUnknown) + std::to_string(errorCode);
    }
    return std::string(systemMessage);
}

std::string SystemErrorReason(int errorCode)
{
    return SystemErrorLogText(errorCode, Utf8ToCp932Lossy(platform::SystemErrorText(errorCode)));
}

std::string SystemErrorReason(const std::error_code& error)
{
    // The same number means different things by category: on Windows, generic 13 is a denied
    // permission, while system code 13 is invalid data.
    if (error.category() == std::system_category()) {
        return SystemErrorReason(error.value());
    }
    return SystemErrorLogText(error.value(), Utf8ToCp932Lossy(error.message()));
}

void LogSystemError(int errorCode)
{
    WriteLog(SystemErrorReason(errorCode));
}

std::string CleanLogText(std::string_view text)
{
    std::string cleaned(text);
    // Pairs go first: "a\r\nb" becomes "a b", whereas replacing LF first would leave "a\r b". A
    // lone CR stays.
    ReplaceAll(cleaned, "\r\n", " ");
    ReplaceAll(cleaned, "\n", " ");
    return cleaned;
}

std::string LogTimestamp()
{
    static const std::string kInvalid = "Invalid DateTime";
    const std::time_t now = std::time(nullptr);
    const std::optional<std::tm> local = now == static_cast<std::time_t>(-1) ? std::nullopt : platform::LocalTime(now);
    if (!local) {
        return kInvalid;
    }
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x %X", &*local);
    // strftime returns 0 when the result does not fit, and the buffer's contents are then
    // unspecified.
    if (length == 0) {
        return kInvalid;
    }
    return LocaleTextToCp932(std::string_view(buffer, length)).value_or(kInvalid);
}
