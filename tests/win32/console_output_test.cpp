#include "demo_card.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"
#include "program_run.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The console's code pages a Japanese Windows starts in and the one of
// "chcp 65001"; neither may change what the program shows.
constexpr unsigned kCodePages[] = {932, 65001};

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

// The characters without the blanks, as a console lays text out in cells:
// a tab becomes blanks up to its stop, a long line goes on in the next row.
std::wstring Shown(const std::string& utf8)
{
    std::wstring characters = platform::Utf8ToWide(utf8);
    std::erase_if(characters, [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; });
    return characters;
}

std::string CommandLine(const fs::path& program, const std::vector<std::string>& arguments)
{
    std::string commandLine = Quoted(Utf8(program));
    for (const std::string& argument : arguments) {
        commandLine += ' ' + Quoted(argument);
    }
    return commandLine;
}

struct ConsoleRun {
    int status = -1;
    unsigned codePageAfter = 0; // the console's output code page once the command ended
    std::string screen;         // the rows the console shows, UTF-8
};

// How often a console is asked for before the test gives up on the machine.
constexpr int kConsoleStarts = 3;

class ConsoleOutputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made); }

    std::vector<std::string> CliArguments(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> all{"--ini", QUILLFERN_INI_DIR, "--card", Utf8(card)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }

    // The command run in a console of its own, one without a window, which
    // a machine without a display makes too: the console is real, and its
    // screen is read back once the command ended.
    ConsoleRun InConsole(unsigned codePage, const fs::path& program, const std::vector<std::string>& arguments,
                         const char* access = "read-write") const
    {
        return InConsole(codePage, CommandLine(program, arguments), access);
    }

    ConsoleRun InConsole(unsigned codePage, const std::string& commandLine, const char* access = "read-write") const
    {
        const fs::path command = scratch.WriteFile("command.txt", commandLine);
        const fs::path screen = scratch.path() / "screen.txt";
        fs::remove(screen);
        std::wstring hostLine = L"\"" + fs::path(QUILLFERN_CONSOLE_SCREEN).native() + L"\" " +
                                std::to_wstring(codePage) + L" " + platform::Utf8ToWide(access) + L" \"" +
                                command.native() + L"\" \"" + screen.native() + L"\"";
        // Wine starts a windowless console host on demand; on a loaded machine the host's
        // first calls can fail before it is up. Such a start is tried again: the
        // command itself is judged only once a console took it.
        ConsoleRun run;
        std::string saved;
        DWORD status = 0;
        for (int attempt = 0; attempt < kConsoleStarts && saved.find('\n') == std::string::npos; ++attempt) {
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION host{};
            if (!::CreateProcessW(nullptr, hostLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                  nullptr, &startup, &host)) {
                ADD_FAILURE() << "the console host does not start: " << ::GetLastError();
                return run;
            }
            ::WaitForSingleObject(host.hProcess, INFINITE);
            ::GetExitCodeProcess(host.hProcess, &status);
            ::CloseHandle(host.hThread);
            ::CloseHandle(host.hProcess);
            saved = ReadFileBytes(screen);
        }
        run.status = static_cast<int>(status);
        const std::size_t lineEnd = saved.find('\n');
        if (lineEnd == std::string::npos) {
            ADD_FAILURE() << "the console host saved no screen, status " << status;
            return run;
        }
        run.codePageAfter = static_cast<unsigned>(std::stoul(saved.substr(0, lineEnd)));
        run.screen = saved.substr(lineEnd + 1);
        return run;
    }

    const TempDir scratch;
    const TempDir cardDir{"quillfern-console-card-"};
    const fs::path card = cardDir.path() / "MINISD";
};

TEST_F(ConsoleOutputTest, TheConsoleShowsJapaneseOutputAndErrorsInEitherCodePage)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string shown; // the whole screen
    } cases[] = {
        {{"folders"}, 0, "画像\n着信音\nﾕｰｻﾞｰﾌｫﾙﾀﾞ\nﾕｰｻﾞｰﾌｫﾙﾀﾞ/#0\t旅行\nﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1\t仕事\n"},
        {{"ls", "旅行"}, 2, "quillfern-cli: no such folder on the card: 旅行\n"},
    };
    for (const unsigned codePage : kCodePages) {
        for (const auto& c : cases) {
            const ConsoleRun run = InConsole(codePage, QUILLFERN_CLI, CliArguments(c.arguments));
            EXPECT_EQ(run.status, c.status) << codePage << ' ' << c.arguments.back();
            EXPECT_EQ(run.codePageAfter, codePage) << c.arguments.back();
            EXPECT_EQ(Shown(run.screen), Shown(c.shown)) << codePage << ' ' << c.arguments.back() << ":\n"
                                                         << run.screen;
        }
    }
}

// A listing shows whole, every line as a file would get it: its names in
// Japanese and English, its numbers and file names.
TEST_F(ConsoleOutputTest, TheConsoleShowsAWholeListingAsRedirectedOutputHoldsIt)
{
    const ProgramRun redirected = RunProgram(QUILLFERN_CLI, CliArguments({"ls", "画像"}), scratch.path());
    ASSERT_EQ(redirected.status, 0) << redirected.err;
    ASSERT_TRUE(redirected.out.starts_with("0\t富士山 Mt. Fuji\t")) << redirected.out;
    EXPECT_EQ(std::count(redirected.out.begin(), redirected.out.end(), '\n'), 3);

    for (const unsigned codePage : kCodePages) {
        const ConsoleRun run = InConsole(codePage, QUILLFERN_CLI, CliArguments({"ls", "画像"}));
        EXPECT_EQ(run.status, 0) << codePage;
        EXPECT_EQ(Shown(run.screen), Shown(redirected.out)) << codePage << ":\n" << run.screen;
    }
}

// As a user runs it: "chcp" in cmd, then the program, on the console or into
// a file. The console shows the names; the file holds UTF-8 (as this file's
// literals are), its lines ended as the C library's text mode ends them;
// and the code page stays the user's.
TEST_F(ConsoleOutputTest, AfterChcpInCmdTheConsoleShowsTheNamesAndAFileGetsUtf8)
{
    const std::string folders = "画像\r\n着信音\r\nﾕｰｻﾞｰﾌｫﾙﾀﾞ\r\nﾕｰｻﾞｰﾌｫﾙﾀﾞ/#0\t旅行\r\nﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1\t仕事\r\n";
    const std::string cli = CommandLine(QUILLFERN_CLI, CliArguments({"folders"}));
    const fs::path file = scratch.path() / "folders.txt";
    for (const unsigned codePage : kCodePages) {
        const std::string chcp = "chcp " + std::to_string(codePage) + " > nul & ";
        // cmd takes the quotes around the whole command away.
        const ConsoleRun shown = InConsole(437, "cmd /c \"" + chcp + cli + "\"");
        EXPECT_EQ(shown.status, 0) << codePage;
        EXPECT_EQ(shown.codePageAfter, codePage);
        EXPECT_EQ(Shown(shown.screen), Shown(folders)) << codePage << ":\n" << shown.screen;

        fs::remove(file);
        const ConsoleRun redirected = InConsole(437, "cmd /c \"" + chcp + cli + " > " + Quoted(Utf8(file)) + "\"");
        EXPECT_EQ(redirected.status, 0) << codePage;
        EXPECT_EQ(Shown(redirected.screen), L"") << codePage;
        EXPECT_EQ(ReadFileBytes(file), folders) << codePage;
    }
}

// Characters cut into pieces by the writes, down to single bytes, still
// reach the console whole, surrogate pairs among them.
TEST_F(ConsoleOutputTest, ACharacterWrittenInPiecesShowsWhole)
{
    const std::string text = "画像 着信音 ﾕｰｻﾞｰ é Mt. Fuji 𠮷野\n";
    const fs::path textFile = scratch.WriteFile("text.txt", text);
    for (const unsigned codePage : kCodePages) {
        for (const char* piece : {"1", "2", "5", "100"}) {
            const ConsoleRun run = InConsole(codePage, QUILLFERN_CONSOLE_WRITER, {piece, Utf8(textFile)});
            EXPECT_EQ(run.status, 0) << codePage << " pieces of " << piece;
            EXPECT_EQ(Shown(run.screen), Shown(text)) << codePage << " pieces of " << piece << ":\n" << run.screen;
        }
    }
}

// A console that takes no writes loses the output: the program says it
// failed rather than done.
TEST_F(ConsoleOutputTest, OutputTheConsoleRefusesEndsTheProgramAsFailed)
{
    for (const unsigned codePage : kCodePages) {
        const ConsoleRun run = InConsole(codePage, QUILLFERN_CLI, CliArguments({"folders"}), "read-only");
        EXPECT_EQ(run.status, 1) << codePage;
        EXPECT_EQ(run.screen, "\n") << codePage;
    }
}

} // namespace
