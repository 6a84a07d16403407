#include "demo_card.h"
#include "program_run.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The executable itself runs, on the demo card, as a script would run it.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made); }

    ProgramRun Run(std::vector<std::string> arguments)
    {
        const std::u8string cardText = card.u8string();
        arguments.insert(arguments.begin(), {"--ini", QUILLFERN_INI_DIR, "--card",
                                             std::string(cardText.begin(), cardText.end())});
        return RunProgram(QUILLFERN_CLI, arguments, scratch.path());
    }

    const TempDir scratch;
    const TempDir cardDir{"quillfern-cli-card-"};
    const fs::path card = cardDir.path() / "MINISD";
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(CliTest, EachReadingCommandAnswersOnItsOutputWithItsStatus)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> lines; // the whole output, line by line
        std::string error;              // a part of the error output; empty: none at all
    } cases[] = {
        {{"models"}, 0, {"QF-S100", "QF-T200"}, ""},
        {{"folders"},
         0,
         {"画像", "着信音", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#0\t旅行", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1\t仕事"},
         ""},
        {{"ls", "nowhere"}, 2, {}, "no such folder on the card: nowhere"},
        {{"ls", "画像😀"}, 2, {}, "CP932 cannot hold the folder name 画像😀"},
        {{"-m", "QF-X", "folders"}, 2, {}, "no such model: QF-X"},
        {{"ls"}, 2, {}, "FOLDER is required"},
        {{}, 2, {}, "A subcommand is required"},
    };
    for (const auto& c : cases) {
        const std::string invocation = c.arguments.empty() ? "(none)" : c.arguments.back();
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << invocation << ": " << run.err;
        EXPECT_EQ(Lines(run.out), c.lines) << invocation;
        if (c.error.empty()) {
            EXPECT_EQ(run.err, "") << invocation;
        } else {
            EXPECT_NE(run.err.find(c.error), std::string::npos) << invocation << ": " << run.err;
        }
    }
}

TEST_F(CliTest, ListsAFolderWithTheDataFilesAndTheirSizes)
{
    const ProgramRun run = Run({"ls", "画像"});

    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::string size = std::to_string(fs::file_size(card / "PRIVATE/QF_S100/PICTURE/PIC0000.png"));
    EXPECT_TRUE(lines[0].starts_with("0\t富士山 Mt. Fuji\t")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("\tPIC0000.png\t" + size)) << lines[0];
}

// A user folder named in UTF-8 on the command line is found by its CP932
// name, and its items come back in UTF-8.
TEST_F(CliTest, AUserFolderNamedInUtf8ListsAsJson)
{
    fs::remove(card / "PRIVATE/QF_S100/USER/UF001/UF0000.png");

    const ProgramRun run = Run({"ls", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/仕事", "--json"});

    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json items = nlohmann::json::parse(run.out);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["number"], 0);
    EXPECT_EQ(items[0]["name"], "ホワイトボード whiteboard");
    EXPECT_TRUE(items[0]["dataFile"].is_null());
    EXPECT_TRUE(items[0]["size"].is_null());
}

} // namespace
