/*
 * Checks the activity log by writing through WriteLog and comparing what arrives in the file, in a
 * sink or on the console. The log is one state shared by the whole process: OpenLog chooses the
 * target, WriteLog takes no handle and CloseLog ends it, so a test that left the log open would
 * pass its state on to the next. LogCapture supplies an open log with a readable path; tests that
 * need another target or a failing one call OpenLog themselves.
 */
#include "core/activity_log.h"

#include "core/system_texts.h"
#include "failing_stream.h"
#include "log_capture.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The tests run in the C locale, whose "%x %X" is MM/DD/YY HH:MM:SS.
const std::regex kCLocaleTimestamp(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)");

} // namespace

TEST(ActivityLog, LineIsTimestampSeparatorTextCrLf)
{
    LogCapture capture;
    WriteLog("abc");
    WriteLog("");

    const std::string content = ReadFileBytes(capture.LogPath());
    // The file is read with no CloseLog before it, so a line must be on disk when WriteLog
    // returns. regex_match covers the whole content: an empty text still makes a full line, with
    // the separator and CR LF.
    const std::regex layout(R"((\d\d/\d\d/\d\d \d\d:\d\d:\d\d) - abc\r\n(\d\d/\d\d/\d\d \d\d:\d\d:\d\d) - \r\n)");
    EXPECT_TRUE(std::regex_match(content, layout)) << content;
}

TEST(ActivityLog, ASinkTakesTheCleanedTextsInsteadOfTheFile)
{
    LogCapture capture;
    std::vector<std::string> taken;
    // Replaces the file target that the capture set up. The sink gets a view, so the text is
    // copied into taken, which is held by reference and must live until CloseLog.
    OpenLog([&](std::string_view text) { taken.emplace_back(text); });
    WriteLog("one\r\ntwo");
    WriteLog("three");
    CloseLog();
    WriteLog("after closing");

    EXPECT_EQ(taken, (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(ReadFileBytes(capture.LogPath()), "");
}

TEST(ActivityLog, TimestampShowsDateAndTimeToTheSecond)
{
    EXPECT_TRUE(std::regex_match(LogTimestamp(), kCLocaleTimestamp)) << LogTimestamp();
}

TEST(ActivityLog, CleanLogTextTurnsLineBreaksIntoBlanks)
{
    // CR LF counts as one break and a lone LF as one, while a CR with no LF behind it stays. In
    // "\r\r\n" the first CR is kept and the pair after it becomes one blank.
    const struct {
        std::string text;
        std::string cleaned;
    } cases[] = {
        {"a\r\nb\nc\rd", "a b c\rd"},
        {"\r\n\n", "  "},
        {"\r\r\n", "\r "},
        {"\n\r", " \r"},
        {"end\r\n", "end "},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanLogText(c.text), c.cleaned);
    }
}

TEST(ActivityLog, LineBreaksInTextStayOnOneLine)
{
    LogCapture capture;
    WriteLog("a\r\nb\nc\rd");
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"a b c\rd"});
}

TEST(ActivityLog, OpeningEmptiesThePreviousFile)
{
    TempDir dir;
    dir.WriteFile("log.txt", "01/01/24 00:00:00 - from the last run\r\n");
    OpenLog(dir.path());
    WriteLog("new");
    CloseLog();

    const std::string content = ReadFileBytes(dir.path() / "log.txt");
    EXPECT_EQ(content.find("last run"), std::string::npos);
    EXPECT_TRUE(content.ends_with(" - new\r\n")) << content;
}

TEST(ActivityLog, LinesWhileClosedAreDropped)
{
    TempDir dir;
    // Relies on no log being open at this point, so earlier tests must have closed theirs.
    WriteLog("before open");
    OpenLog(dir.path());
    WriteLog("kept");
    CloseLog();
    WriteLog("after close");

    const std::string content = ReadFileBytes(dir.path() / "log.txt");
    EXPECT_TRUE(std::regex_match(content, std::regex(R"(\S+ \S+ - kept\r\n)"))) << content;
}

TEST(ActivityLog, UncreatableFileDropsLinesSilently)
{
    TempDir dir;
    const std::filesystem::path missingFolder = dir.path() / "missing";
    OpenLog(missingFolder);
    WriteLog("lost");
    CloseLog();
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

// The log cannot record its own failure; it says so on the console, once.
TEST(ActivityLog, ALineThatCannotBeWrittenIsReportedOnceAndEarlierLinesStay)
{
    TempDir dir;
    // A line is 17 bytes of timestamp, 3 of separator, the text and CR LF. "first" takes 27 of the
    // 40 bytes, so 13 bytes of the second line still reach the file before the stream fails.
    OpenLog(dir.path(), FailAfter(40));
    WriteLog("first");
    testing::internal::CaptureStderr();
    WriteLog("second line, which no longer fits");
    WriteLog("third");
    const std::string console = testing::internal::GetCapturedStderr();
    CloseLog();

    const std::string content = ReadFileBytes(dir.path() / "log.txt");
    EXPECT_TRUE(std::regex_search(content, std::regex(R"(^\S+ \S+ - first\r\n)"))) << content;
    EXPECT_EQ(content.size(), 40u);
    EXPECT_NE(console.find("log.txt"), std::string::npos);
    // Equal first and last positions mean a single mention; the check above rules out that both
    // are npos.
    EXPECT_EQ(console.find("log.txt"), console.rfind("log.txt"));
}

TEST(ActivityLog, ConcurrentWritersNeverInterleave)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    const auto lineText = [](int thread, int line) {
        return "thread " + std::to_string(thread) + " line " + std::to_string(line) + std::string(40, 'x');
    };
    LogCapture capture;
    {
        // The jthread destructors join at the end of this block, so the 800 lines are written
        // before Texts() reads them.
        std::vector<std::jthread> writers;
        for (int thread = 0; thread < kThreads; ++thread) {
            writers.emplace_back([&, thread] {
                for (int line = 0; line < kLines; ++line) {
                    WriteLog(lineText(thread, line));
                }
            });
        }
    }

    std::vector<std::string> expected;
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int line = 0; line < kLines; ++line) {
            expected.push_back(lineText(thread, line));
        }
    }
    std::vector<std::string> written = capture.Texts();
    // The order between threads is not fixed, so sorted lists are compared; a lost, doubled or
    // torn line still makes them differ.
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}

TEST(ActivityLog, SystemErrorWritesTheSystemMessage)
{
    LogCapture capture;
    LogSystemError(platform::NotFoundErrorCode());

    const std::vector<std::string> texts = capture.Texts();
    ASSERT_EQ(texts.size(), 1u);
    std::string message = platform::SystemErrorText(platform::NotFoundErrorCode());
    // An empty message would be found in whatever text was logged and prove nothing.
    ASSERT_FALSE(message.empty());
    // Windows ends its texts with CR LF, which the log turns into a blank.
    message.erase(message.find_last_not_of("\r\n") + 1);
    EXPECT_NE(texts[0].find(message), std::string::npos) << texts[0];
}

TEST(ActivityLog, SystemErrorWithoutMessageNamesTheCode)
{
    // "システムエラー " followed by the code, in CP932.
    EXPECT_EQ(SystemErrorLogText(1234, ""), "\x83\x56\x83\x58\x83\x65\x83\x80\x83\x47\x83\x89\x81\x5B 1234");
    EXPECT_EQ(SystemErrorLogText(1234, "Access denied"), "Access denied");
}
