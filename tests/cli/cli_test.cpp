#include "child_program.h"
#include "cli/cli_program.h"
#include "cli/terminal_progress.h"
#include "cli/terminal_text.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/single_instance_lock.h"
#include "core/system_texts.h"
#include "demo_card.h"
#include "fixture_card.h"
#include "local_date.h"
#include "ops/item_texts.h"
#include "platform/platform.h"
#include "program_run.h"
#include "small_volume.h"
#include "quillfern_version.h"
#include "temp_dir.h"
#include "tree_bytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

// Going through u8string gives UTF-8 on each platform, whereas string() would use the platform's
// own narrow encoding. The bytes are copied one by one because char8_t strings do not convert to
// std::string.
std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The executable itself runs, on the demo card, as a script would run it: a
// copy in a folder of its own, so its MGR backups and its lock stay there.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);
        fs::create_directory(programDir);
        fs::copy_file(QUILLFERN_CLI, program);
    }

    ProgramRun Run(std::vector<std::string> arguments) { return RunOn(QUILLFERN_INI_DIR, card, std::move(arguments)); }

#ifndef _WIN32
    // Runs the program as Run does, on a fresh demo card, and stops it at a
    // moment the condition holds; a run that ends before is made again, a
    // few times. Nothing when none was caught.
    std::unique_ptr<ChildProgram> StartAndStopWhen(std::vector<std::string> arguments,
                                                   const std::function<bool()>& condition)
    {
        arguments.insert(arguments.begin(), {"--ini", QUILLFERN_INI_DIR, "--card", Utf8(card)});
        for (int attempt = 0; attempt < 10; ++attempt) {
            fs::remove_all(card);
            if (MakeDemoCard(QUILLFERN_INI_DIR, card) != DemoCardResult::Made) {
                return nullptr;
            }
            auto child = std::make_unique<ChildProgram>(program, arguments, scratch.path());
            if (StopWhen(*child, condition)) {
                return child;
            }
        }
        return nullptr;
    }

    static bool StopWhen(ChildProgram& child, const std::function<bool()>& condition)
    {
        while (child.Running()) {
            if (condition()) {
                if (!child.Stop()) {
                    return false;
                }
                if (condition()) {
                    return true;
                }
                child.Continue();
            }
        }
        return false;
    }
#endif

    // Another card, with the model definitions of another folder.
    ProgramRun RunOn(const fs::path& modelDir, const fs::path& cardRoot, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--ini", Utf8(modelDir), "--card", Utf8(cardRoot)});
        return RunProgram(program, arguments, scratch.path());
    }

    const TempDir scratch;
    const TempDir cardDir{"quillfern-cli-card-"};
    // These paths are built from the members above them. Members are initialised in the order of
    // declaration, so that order has to stay.
    const fs::path card = cardDir.path() / "MINISD";
    const fs::path programDir = scratch.path() / "program";
    const fs::path program = programDir / fs::path(QUILLFERN_CLI).filename();
};

// Splits at line feeds and drops a carriage return before them, so "a\r\nb\n" gives "a" and "b" on
// any platform. Text after the last line feed is left out, which makes an unterminated last line
// show up as missing.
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

// Whether the text holds the line, whatever line ends the system writes.
bool HasLine(const std::string& text, const std::string& line)
{
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::string kPictures = "PRIVATE/QF_S100/PICTURE/";

// The data file of a demo picture; the demo card has them as PNG files.
fs::path Picture(const fs::path& card, int number)
{
    return card / kPictures / ("PIC000" + std::to_string(number) + ".png");
}

// Every time of the file, the creation time too where the system sets it, so
// the list shows this date on every system.
void SetDate(const fs::path& file, std::time_t time)
{
    platform::FileTimesSetter setter(file);
    ASSERT_TRUE(setter.IsOpen()) << file;
    ASSERT_TRUE(setter.Set(time)) << file;
}

std::time_t ListedDate(const fs::path& file)
{
    const std::optional<platform::FileTimes> times = platform::GetFileTimes(file);
    return times ? ListTime(*times) : -1;
}

// The instant an ISO 8601 text with its offset from UTC names, read here
// field by field; -1 when the text is not "YYYY-MM-DDThh:mm:ss+hh:mm".
std::time_t InstantOfIsoText(const std::string& text)
{
    if (!std::regex_match(text, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2})"))) {
        return -1;
    }
    int year, month, day, hour, minute, second, offsetHours, offsetMinutes;
    char sign;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &year, &month, &day, &hour, &minute, &second, &sign,
                    &offsetHours, &offsetMinutes) != 9) {
        return -1;
    }
    using namespace std::chrono;
    const sys_days date = std::chrono::year(year) / static_cast<unsigned>(month) / static_cast<unsigned>(day);
    const seconds offset = hours(offsetHours) + minutes(offsetMinutes);
    const seconds asUtc = date.time_since_epoch() + hours(hour) + minutes(minute) + seconds(second);
    return static_cast<std::time_t>((asUtc - (sign == '-' ? -offset : offset)).count());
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
        {{"check"}, 0, {"clean"}, ""},
        {{"--version"}, 0, {"quillfern-cli " QUILLFERN_VERSION}, ""},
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
        // Success must leave the error output empty; for a failure a characteristic part is
        // enough, so the surrounding wording may change.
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
    // The start and the end of the line are compared; the date between them is left out.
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
    EXPECT_TRUE(items[0]["date"].is_null());
    EXPECT_TRUE(items[0]["dataFile"].is_null());
    EXPECT_TRUE(items[0]["size"].is_null());
}

// A script reads numbers as numbers, and dates as instants: local time with
// its offset from UTC, whatever the year.
TEST_F(CliTest, ListsAsJsonWithIntegerNumbersAndIsoDates)
{
    const std::array<std::time_t, 3> dates = {LocalDate(2026, 12, 16, 20, 3, 50), LocalDate(1999, 12, 31, 23, 59, 58),
                                               LocalDate(2107, 12, 31, 23, 59, 58)};
    for (int number = 0; number < 3; ++number) {
        SetDate(Picture(card, number), dates[number]);
    }

    const ProgramRun run = Run({"ls", "画像", "--json"});

    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json items = nlohmann::json::parse(run.out);
    ASSERT_EQ(items.size(), 3u);
    const std::array<std::string, 3> localTexts = {"2026-12-16T20:03:50", "1999-12-31T23:59:58", "2107-12-31T23:59:58"};
    for (int number = 0; number < 3; ++number) {
        const nlohmann::json& item = items[number];
        EXPECT_TRUE(item["number"].is_number_integer()) << item;
        EXPECT_EQ(item["number"], number);
        ASSERT_TRUE(item["date"].is_string()) << item;
        const std::string date = item["date"];
        EXPECT_TRUE(date.starts_with(localTexts[number])) << date;
        EXPECT_EQ(InstantOfIsoText(date), dates[number]) << date;
        EXPECT_EQ(item["dataFile"], "PIC000" + std::to_string(number) + ".png");
        EXPECT_EQ(item["size"], fs::file_size(Picture(card, number)));
    }
}

// The programs run from here on start in the folder, so a file is named as a user in that folder names it.
class InFolder {
public:
    // The working directory belongs to the whole process. The old one is saved in the initialiser,
    // before the change, and restored by the destructor even when a failed assertion leaves the
    // test early.
    explicit InFolder(const fs::path& folder)
        : m_previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(m_previous); }
    // A copy would restore the directory a second time, at a moment of its own.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path m_previous;
};

// "NUMBER NAME" of each item ls lists.
std::vector<std::string> NumbersAndNames(const std::string& listing)
{
    std::vector<std::string> items;
    for (const std::string& line : Lines(listing)) {
        // For "1\tSunset\t..." the tabs are at 1 and 8, so the name starts at 2 and is 8 - 1 - 1 =
        // 6 characters long. Without a second tab the length becomes huge and substr stops at the
        // end of the line.
        const std::size_t numberEnd = line.find('\t');
        items.push_back(line.substr(0, numberEnd) + " " +
                        line.substr(numberEnd + 1, line.find('\t', numberEnd + 1) - numberEnd - 1));
    }
    return items;
}

const std::vector<std::string> kDemoPictures = {"0 富士山 Mt. Fuji", "1 Sunset 夕焼け", "2 ねこ the cat"};

TEST_F(CliTest, EachWritingCommandChangesTheCardAsTheWindowDoes)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string folder;              // listed afterwards
        std::vector<std::string> items;  // what ls then lists, "NUMBER NAME"
        std::vector<std::string> gone;   // card files that must be gone
        std::string error;               // a part of the error output; empty: only log lines
    } cases[] = {
        {{"add", "画像", "new.png"}, 0, "画像", {"0 富士山 Mt. Fuji", "1 Sunset 夕焼け", "2 ねこ the cat", "3 new"}, {}, ""},
        {{"add", "画像", "notes.txt"}, 1, "画像", kDemoPictures, {},
         "次のファイルはこのフォルダに転送できません（対応する拡張子: gif, jpeg, jpg, png）:"},
        {{"add", "画像", "missing.png"}, 2, "画像", kDemoPictures, {}, "no such file or folder: missing.png"},
        {{"add", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1", "new.png"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1", {"0 ホワイトボード whiteboard", "1 new"}, {}, ""},
        {{"rename", "画像", "1", "夕日"}, 0, "画像", {"0 富士山 Mt. Fuji", "1 夕日", "2 ねこ the cat"}, {}, ""},
        {{"rename", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "1", "会社"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", {"0 旅行", "1 会社"}, {}, ""},
        {{"rename", "画像", "1", ""}, 2, "画像", kDemoPictures, {}, "an item needs a name"},
        {{"rename", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "1", "abcdefghijklmnopqrstuvwxyz"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ",
         {"0 旅行", "1 abcdefghijklmnopqrst"}, {},
         "the phone keeps 20 bytes of a name; abcdefghijklmnopqrstuvwxyz is cut to fit"},
        {{"rm", "画像", "0", "2"}, 0, "画像", {"1 Sunset 夕焼け"}, {kPictures + "PIC0000.png", kPictures + "PIC0002.png"}, ""},
        {{"rm", "画像", "0", "7"}, 2, "画像", kDemoPictures, {}, "no item 7 in 画像"},
        {{"rm", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "0"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", {"1 仕事"}, {"PRIVATE/QF_S100/USER/UF000"}, ""},
        {{"init", "着信音"}, 0, "着信音", {}, {"PRIVATE/QF_S100/SOUND/SNDMGR00.MGR"}, ""},
        {{"mkdir", "音楽"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", {"0 旅行", "1 仕事", "2 音楽"}, {}, ""},
        {{"mkdir", "abcdefghijklmnopqrstuvwxyz"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", {"0 旅行", "1 仕事", "2 abcdefghijklmnopqrst"}, {},
         "the phone keeps 20 bytes of a name; abcdefghijklmnopqrstuvwxyz is cut to fit"},
        {{"move", "画像", "0", "up"}, 1, "画像", kDemoPictures, {}, "item 0 is already first in 画像"},
        {{"move", "画像", "9", "down"}, 2, "画像", kDemoPictures, {}, "no item 9 in 画像"},
    };
    scratch.WriteFile("new.png", "picture bytes");
    scratch.WriteFile("notes.txt", "text");
    const InFolder userFolder(scratch.path());
    for (const auto& c : cases) {
        const std::string invocation = c.arguments.front() + " " + c.arguments.back();
        fs::remove_all(card);
        ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);

        const ProgramRun run = Run(c.arguments);

        EXPECT_EQ(run.status, c.status) << invocation << ": " << run.err;
        EXPECT_EQ(run.out, "") << invocation;
        if (!c.error.empty()) {
            EXPECT_NE(run.err.find("quillfern-cli: " + c.error), std::string::npos) << invocation << ": " << run.err;
        } else {
            EXPECT_EQ(run.err.find("quillfern-cli:"), std::string::npos) << invocation << ": " << run.err;
        }
        const ProgramRun listing = Run({"ls", c.folder});
        EXPECT_EQ(NumbersAndNames(listing.out), c.items) << invocation << ": " << listing.err;
        for (const std::string& file : c.gone) {
            EXPECT_FALSE(fs::exists(card / fs::path(std::u8string(file.begin(), file.end())))) << invocation << ": " << file;
        }
    }
}

// A folder where a data file belongs stops its deletion for every user, root
// too: the command ends with status 1 and names what it left.
TEST_F(CliTest, ADeletionThatFailsEndsWithStatus1AndNamesWhatItLeft)
{
    const struct {
        std::vector<std::string> arguments;
        std::string replaced;           // a card file taken away first; empty: none
        std::string blocker;            // a folder made where the command deletes a file
        std::string named;              // what the error output names
        std::vector<std::string> items; // what ls then lists, "NUMBER NAME"; empty: not listed
    } cases[] = {
        // Without its PNG file, the item's data file is looked for under the smallest extension of the folder's.
        {{"rm", "画像", "1"}, kPictures + "PIC0001.png", kPictures + "PIC0001.gif", "Sunset 夕焼け", kDemoPictures},
        {{"init", "着信音"}, "", "PRIVATE/QF_S100/SOUND/SND0009.mid", "SND0009.mid", {}},
    };
    for (const auto& c : cases) {
        const std::string invocation = c.arguments.front();
        fs::remove_all(card);
        ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);
        if (!c.replaced.empty()) {
            ASSERT_TRUE(fs::remove(card / c.replaced)) << invocation;
        }
        cardDir.WriteFile("MINISD/" + c.blocker + "/inside", "kept");

        const ProgramRun run = Run(c.arguments);

        EXPECT_EQ(run.status, 1) << invocation << ": " << run.err;
        const std::size_t message = run.err.find("quillfern-cli: ");
        ASSERT_NE(message, std::string::npos) << invocation << ": " << run.err;
        EXPECT_NE(run.err.find(c.named, message), std::string::npos) << invocation << ": " << run.err;
        EXPECT_TRUE(fs::exists(card / fs::path(std::u8string(c.blocker.begin(), c.blocker.end())) / "inside"))
            << invocation;
        if (!c.items.empty()) {
            EXPECT_EQ(NumbersAndNames(Run({"ls", c.arguments[1]}).out), c.items) << invocation;
        }
    }
}

// Each removal is listed by the trash and put back by undo, the last by
// default or one by its id, until the card holds its earlier bytes again.
TEST_F(CliTest, UndoAfterRemovalsGivesBackTheCardsEarlierBytes)
{
    const auto before = FilesBelow(card);
    for (const std::vector<std::string>& removal :
         {std::vector<std::string>{"rm", "画像", "0", "2"}, {"rm", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "0"}, {"init", "着信音"}}) {
        const ProgramRun run = Run(removal);
        ASSERT_EQ(run.status, 0) << removal.front() << ": " << run.err;
    }

    const ProgramRun listing = Run({"trash"});
    EXPECT_EQ(listing.status, 0) << listing.err;
    std::vector<std::string> entries;
    for (const std::string& line : Lines(listing.out)) {
        // id, date, folder, what, count: the date alone changes from run to run.
        const std::size_t afterDate = line.find('\t', line.find('\t') + 1);
        ASSERT_NE(afterDate, std::string::npos) << line;
        entries.push_back(line.substr(0, line.find('\t')) + line.substr(afterDate));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"1\t画像\tdelete\t2", "2\tﾕｰｻﾞｰﾌｫﾙﾀﾞ\trmdir\t1", "3\t着信音\tinit\t2"}));
    const nlohmann::json json = nlohmann::json::parse(Run({"trash", "--json"}).out);
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json[1]["id"], 2);
    EXPECT_EQ(json[1]["folder"], "ﾕｰｻﾞｰﾌｫﾙﾀﾞ");
    EXPECT_EQ(json[1]["what"], "rmdir");
    EXPECT_EQ(json[1]["count"], 1);
    EXPECT_LE(std::abs(InstantOfIsoText(json[1]["date"].get<std::string>()) - std::time(nullptr)), 600);

    const ProgramRun unknown = Run({"undo", "9"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("quillfern-cli: " + Cp932ToUtf8Lossy(Text(SystemText::NoSuchTrashEntry))),
              std::string::npos) << unknown.err;
    for (const std::vector<std::string>& undo : {std::vector<std::string>{"undo", "1"}, {"undo"}, {"undo"}}) {
        const ProgramRun run = Run(undo);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("quillfern-cli:"), std::string::npos) << run.err;
    }

    EXPECT_EQ(FilesBelow(card), before);
    EXPECT_EQ(Run({"trash"}).out, "");
    const ProgramRun nothing = Run({"undo"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find(Cp932ToUtf8Lossy(Text(SystemText::NothingToUndo))), std::string::npos) << nothing.err;
}

// Every user-folder number below 10000 taken: no name is asked for, and
// nothing on the card changes.
TEST_F(CliTest, MkdirOnAFullUserFolderListFailsAndMakesNothing)
{
    const FixtureCard full;
    const CFolderDef list = full.Folder(Text(SystemText::UserFolderSection));
    FixtureCard::Slots slots;
    for (int slot = 0; slot < 100; ++slot) {
        slots.emplace_back(slot, "folder");
    }
    for (int index = 0; index < 100; ++index) {
        full.WriteMgr(list, index, slots);
    }
    const fs::path modelDir = scratch.WriteFile("fixture-model/FIXTURE.ini", FixtureCard::ModelText()).parent_path();
    const auto before = FilesBelow(full.root());

    const ProgramRun run = RunOn(modelDir, full.root(), {"mkdir", "音楽"});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("quillfern-cli: " + Cp932ToUtf8Lossy(Text(SystemText::UserFolderListFull))),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("unanswered"), std::string::npos) << run.err;
    EXPECT_EQ(FilesBelow(full.root()), before);
}

TEST_F(CliTest, AddsAFileRewrittenFirstAndKeepsItsOriginal)
{
    const fs::path source = scratch.WriteFile("photo.png", "head ABC tail");

    const ProgramRun run = Run({"add", "画像", Utf8(source), "--rewrite", "ABC", "XYZ", "--backup"});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(card / kPictures / "PIC0003.png"), "head XYZ tail");
    // The original is kept beside the source file, with .000 added to its full name, and not on
    // the card.
    EXPECT_EQ(ReadFileBytes(source.string() + ".000"), "head ABC tail");
    // A backup without a rewrite has nothing to preserve and counts as a wrong argument.
    EXPECT_EQ(Run({"add", "画像", Utf8(source), "--backup"}).status, 2);
}

// A file of the name in the folder stays as it is, and no question is left unanswered.
TEST_F(CliTest, ExportsItemsUnderTheirNamesWithoutReplacingAFile)
{
    const fs::path target = scratch.path() / "saved";
    const fs::path mine = scratch.WriteFile(fs::path(u8"saved/Sunset 夕焼け.png"), "mine");

    const ProgramRun run = Run({"export", "画像", Utf8(target), "1"});

    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<fs::path> saved;
    for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
        saved.push_back(entry.path().filename());
    }
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<fs::path>{fs::path(u8"Sunset 夕焼け (2).png"), fs::path(u8"Sunset 夕焼け.png")}));
    EXPECT_EQ(ReadFileBytes(mine), "mine");
    EXPECT_EQ(ReadFileBytes(target / u8"Sunset 夕焼け (2).png"), ReadFileBytes(card / kPictures / "PIC0001.png"));
    EXPECT_EQ(Run({"export", "画像", Utf8(scratch.path() / "nowhere")}).status, 2);
}

// The phone shows items by date: a move exchanges two neighbours' dates, a
// shuffle deals out dates from 2000 to 2009.
TEST_F(CliTest, MoveAndShuffleChangeThePhonesOrderByDates)
{
    // Reads the date from the card at each call, so the same expression gives the values before
    // and after a command.
    const auto time = [&](int number) {
        return fs::last_write_time(card / kPictures / ("PIC000" + std::to_string(number) + ".png"));
    };
    // Whole seconds, as every card keeps them.
    const fs::file_time_type base = std::chrono::floor<std::chrono::seconds>(time(0)) - std::chrono::hours(1);
    // The three pictures get base, base + 10 and base + 20 minutes. Known, distinct dates make the
    // exchange visible: moving 2 up gives it the 10 of item 1, and item 1 gets the 20.
    for (int number = 0; number < 3; ++number) {
        fs::last_write_time(card / kPictures / ("PIC000" + std::to_string(number) + ".png"),
                            base + std::chrono::minutes(10 * number));
    }

    const ProgramRun moved = Run({"move", "画像", "2", "up"});

    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(time(2), base + std::chrono::minutes(10));
    EXPECT_EQ(time(1), base + std::chrono::minutes(20));

    const ProgramRun shuffled = Run({"shuffle", "画像"});

    ASSERT_EQ(shuffled.status, 0) << shuffled.err;
    // Lines returns strings of its own, so the output of the temporary run may be gone by the time
    // the loop body starts.
    for (const std::string& line : Lines(Run({"ls", "画像"}).out)) {
        // The inner search finds the first tab and the outer one the second; the two characters
        // after it are the year at the start of the date field.
        const std::string date = line.substr(line.find('\t', line.find('\t') + 1) + 1, 2);
        EXPECT_EQ(date[0], '0') << line; // two-digit years 00 to 09
    }
}

// The dates at the ends of what a card keeps, and one whose two-digit year
// reads as another century, come back to the second through a move up and a
// move down; each list position keeps its date.
TEST_F(CliTest, MoveKeepsExactDatesWhateverTheirCentury)
{
    const std::time_t first = LocalDate(1980, 1, 1, 0, 0, 0);
    const std::time_t lastOf1999 = LocalDate(1999, 12, 31, 23, 59, 58);
    const std::time_t last = LocalDate(2107, 12, 31, 23, 59, 58);
    const std::array<std::time_t, 3> dealt = {first, lastOf1999, last};
    for (int number = 0; number < 3; ++number) {
        SetDate(Picture(card, number), dealt[number]);
    }
    // The list orders dates by their text, "07/12/31" before "80/01/01" before "99/12/31": the moves go by that order.
    const struct {
        std::string number;
        std::string direction;
        std::array<std::time_t, 3> dates; // of the items 0, 1 and 2 afterwards
    } moves[] = {
        {"1", "up", {lastOf1999, first, last}},
        {"1", "down", {first, lastOf1999, last}},
        {"0", "up", {last, lastOf1999, first}},
        {"0", "down", {first, lastOf1999, last}},
    };
    for (const auto& move : moves) {
        const std::string invocation = move.number + " " + move.direction;

        const ProgramRun run = Run({"move", "画像", move.number, move.direction});

        EXPECT_EQ(run.status, 0) << invocation << ": " << run.err;
        for (int number = 0; number < 3; ++number) {
            EXPECT_EQ(ListedDate(Picture(card, number)), move.dates[number]) << invocation << ": item " << number;
        }
    }
}

// A card damaged by hand: each fault named, as text and as JSON; the repair
// mends them after a backup, and the card then checks clean.
TEST_F(CliTest, CheckNamesEachFaultAndTheRepairMendsThem)
{
    fs::remove(card / kPictures / "PIC0001.png");
    // The path starts with MINISD because cardDir is the directory above the card.
    cardDir.WriteFile("MINISD/" + kPictures + "PIC0042.jpg", "stray");
    cardDir.WriteFile("MINISD/PRIVATE/QF_S100/SOUND/QFTMP.$$$", "");
    fs::resize_file(card / "PRIVATE/QF_S100/USER/UF001/UFMGR00.MGR", 9000);

    const ProgramRun check = Run({"check"});

    EXPECT_EQ(check.status, 1) << check.err;
    // Fields are folder, fault, item number, file and name; a fault that concerns no single item
    // has "-" as its number. Findings come grouped by folder, so the stray picture is the second
    // finding of the first group, which the JSON check below relies on.
    EXPECT_EQ(Lines(check.out), (std::vector<std::string>{
                                    "画像\tentry without its data file\t1\tPRIVATE/QF_S100/PICTURE/PICMGR00.MGR\tSunset 夕焼け",
                                    "画像\tdata file without an entry\t42\tPRIVATE/QF_S100/PICTURE/PIC0042.jpg\tPIC0042",
                                    "着信音\tstaging file left over\t-\tPRIVATE/QF_S100/SOUND/QFTMP.$$$\t",
                                    "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1\tmanagement file not whole\t-\tPRIVATE/QF_S100/USER/UF001/UFMGR00.MGR\t",
                                    "4 findings",
                                }));
    const nlohmann::json report = nlohmann::json::parse(Run({"check", "--json"}).out);
    EXPECT_FALSE(report["clean"]);
    EXPECT_EQ(report["found"][0]["findings"][1]["fault"], "orphanFile");
    EXPECT_EQ(report["found"][0]["findings"][1]["number"], 42);

    const ProgramRun repair = Run({"check", "--repair"});

    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(Lines(repair.out).back(), "repaired");
    // Backups go next to the executable, here the copy in the scratch folder.
    EXPECT_FALSE(fs::is_empty(programDir / "backups"));
    EXPECT_EQ(Lines(Run({"check"}).out), std::vector<std::string>{"clean"});
    // The repair settles each mismatch in favour of the data files: entry 1, whose file is gone,
    // is dropped, and the stray file 42 gets an entry named after it.
    EXPECT_EQ(NumbersAndNames(Run({"ls", "画像"}).out),
              (std::vector<std::string>{"0 富士山 Mt. Fuji", "2 ねこ the cat", "42 PIC0042"}));
}

// The window and the command line never write one card at once.
TEST_F(CliTest, ACopyHoldingTheProgramFolderKeepsTheCardUnchanged)
{
    // The lock is taken in the folder of the copied executable, since that is the one the command
    // line program claims before it writes.
    SingleInstanceLock window(programDir);
    ASSERT_EQ(window.TryLock(), SingleInstanceLock::Result::Taken);

    const ProgramRun run = Run({"rm", "画像", "0"});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(Cp932ToUtf8Lossy(Text(SystemText::AnotherCopyRunning))), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(card / kPictures / "PIC0000.png"));
}

// Another copy of the program (here: this test, from no program folder at
// all) writes to the card: every command that would change it ends with
// status 1 before reading it, and those that only read still answer.
TEST_F(CliTest, ACardAnotherCopyWritesToIsChangedByNoCommand)
{
    platform::CardLock other;
    ASSERT_EQ(other.TryLock(card), platform::CardLock::Result::Taken);
    const fs::path picture = scratch.WriteFile("new.png", "png bytes");
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"add", "画像", Utf8(picture)}, 1},
        {{"rename", "画像", "0", "new name"}, 1},
        {{"rm", "画像", "0"}, 1},
        {{"init", "画像"}, 1},
        {{"shuffle", "画像"}, 1},
        {{"move", "画像", "0", "down"}, 1},
        {{"mkdir", "音楽"}, 1},
        {{"check", "--repair"}, 1},
        {{"ls", "画像"}, 0},
        {{"export", "画像", Utf8(scratch.path()), "0"}, 0},
        {{"folders"}, 0},
        {{"check"}, 0},
    };
    const std::string inUse =
        "quillfern-cli: the card at " + Utf8(card) + " is in use by another copy of Quillfern; nothing was changed";
    const auto before = FilesBelow(card);
    for (const auto& c : cases) {
        const std::string invocation = c.arguments.front();

        const ProgramRun run = Run(c.arguments);

        EXPECT_EQ(run.status, c.status) << invocation << ": " << run.err;
        EXPECT_EQ(HasLine(run.err, inUse), c.status != 0) << invocation << ": " << run.err;
        EXPECT_EQ(FilesBelow(card), before) << invocation;
    }
}

// The card is taken out while the first of two files is copied, and its
// mount point stays behind, empty: the first file finds no place to be
// renamed into, the second is not copied, the empty folder gets nothing (no
// folders, no data files, no management file), and the command ends with
// status 1, naming both files.
TEST_F(CliTest, ACardPulledDuringAnAddGetsNothingInItsEmptyPlaceAndTheAddFails)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows renames no folder while a file in it is open, so the card cannot be pulled this way";
#else
    // Large enough that its copy outlasts the rename by far.
    const fs::path first = scratch.WriteFile("drop/a.png", std::string(std::size_t{64} << 20, 'a'));
    const fs::path second = scratch.WriteFile("drop/b.png", "b");
    const fs::path staging = card / kPictures / kCopyStagingFileName;
    const fs::path away = cardDir.path() / "pulled";
    std::atomic<bool> finished = false;
    std::atomic<bool> pulled = false;
    std::thread pull([&] {
        while (!finished && !fs::exists(staging)) {
        }
        if (!finished) {
            fs::rename(card, away);
            fs::create_directory(card);
            pulled = true;
        }
    });

    const ProgramRun run = Run({"add", "画像", Utf8(first), Utf8(second)});
    finished = true;
    pull.join();

    ASSERT_TRUE(pulled) << "the copy ended before the card could be pulled";
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(fs::is_empty(card));
    const std::string notFound = Cp932ToUtf8Lossy(SystemErrorReason(platform::NotFoundErrorCode()));
    EXPECT_TRUE(HasLine(run.err, "quillfern-cli: " + Utf8(first) + " : " + notFound)) << run.err;
    const std::string gone = Cp932ToUtf8Lossy(Text(SystemText::CardGoneReason));
    EXPECT_TRUE(HasLine(run.err, "quillfern-cli: " + Utf8(second) + " : " + gone)) << run.err;
#endif
}

// Arguments a command cannot take end it with status 2 and a message naming
// them, before anything on the card changes. Item numbers are decimal
// whatever their leading zeros: "0010" is item 10, never octal 8.
TEST_F(CliTest, HostileArguments)
{
    const std::string notANumber = "quillfern-cli: NUMBER: not an item number (0 to 9999 in decimal digits): ";
    const struct {
        std::vector<std::string> arguments;
        std::string error; // a part of the error output
    } cases[] = {
        {{"rm", "画像", "0010"}, "quillfern-cli: no item 10 in 画像"},
        {{"rm", "画像", "0x10"}, notANumber + "\"0x10\""},
        {{"rm", "画像", "1", "-5"}, notANumber + "\"-5\""},
        {{"rm", "画像", ""}, notANumber + "\"\""},
        {{"rm", "画像", " 1"}, notANumber + "\" 1\""},
        {{"rm", "画像", "10000"}, notANumber + "\"10000\""},
        {{"rm", "画像", "99999999999999999999999"}, notANumber + "\"99999999999999999999999\""},
        {{"rename", "画像", "1e0", "x"}, notANumber + "\"1e0\""},
        {{"move", "画像", "+1", "up"}, notANumber + "\"+1\""},
        {{"export", "画像", ".", "٣"}, notANumber + "\"٣\""},
        {{"ls", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#0x1"}, "quillfern-cli: no such folder on the card: ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#0x1"},
        {{"frobnicate", "画像"}, "quillfern-cli: unknown command: frobnicate"},
    };
    const auto before = FilesBelow(card);
    for (const auto& c : cases) {
        const std::string invocation = c.arguments.front() + " " + c.arguments.back();

        const ProgramRun run = Run(c.arguments);

        EXPECT_EQ(run.status, 2) << invocation << ": " << run.err;
        EXPECT_EQ(run.out, "") << invocation;
        EXPECT_TRUE(HasLine(run.err, c.error)) << invocation << ": " << run.err;
        EXPECT_EQ(FilesBelow(card), before) << invocation;
    }

    const ProgramRun byPaddedNumber = Run({"ls", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#001"});
    EXPECT_EQ(byPaddedNumber.status, 0) << byPaddedNumber.err;
    EXPECT_EQ(NumbersAndNames(byPaddedNumber.out), std::vector<std::string>{"0 ホワイトボード whiteboard"});
}

// Names on a card that are no UTF-8 or hold control characters, and entries
// that are no files or no real folders (FIFOs, folders, symbolic links to a
// file outside the card or to another card folder): every command still ends
// with its status without waiting on anything, says what it found, JSON
// stays a valid document, text shows each control character as \xHH, the
// card stays as it was (or loses the link the command deleted, never what
// it points to), and nothing outside the card changes.
TEST_F(CliTest, HostileCardCases)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names hold no control characters and no bytes outside UTF-16; it has no FIFOs, and "
                    "Wine run by root makes no symbolic links";
#else
    enum class Kind { File, Fifo, Folder, LinkOutside, LinkToPictures };
    const std::string linked = "quillfern-cli: Sunset 夕焼け : シンボリックリンクのため扱いません";
    const std::string throughLink = "シンボリックリンクを通るフォルダのため、このフォルダは使いません ﾕｰｻﾞｰﾌｫﾙﾀﾞ";
    const std::string damaged = "MGRファイルを開けませんでした " + Utf8(card) + "/PRIVATE/QF_S100/";
    const struct {
        std::string entry; // made below PRIVATE/QF_S100, in place of what is there
        Kind kind;
        std::vector<std::string> arguments; // "OUT" stands for an empty folder outside the card, "PC" for a file there
        int status;
        std::string out; // a part of the output; for JSON, the file of the first finding; empty: none
        std::string error; // a line of the error output; empty: none
        std::vector<std::string> exported = {}; // what "OUT" holds after
        std::string gone = {}; // the entry, when the command removes it; the rest of the card stays
    } cases[] = {
        {"PICTURE/\xFFPIC0044.jpg", Kind::File, {"check", "--json"}, 1, kPictures + "\uFFFDPIC0044.jpg", ""},
        {"PICTURE/\xFFPIC0044.jpg", Kind::File, {"check"}, 1, kPictures + "\uFFFDPIC0044.jpg\t", ""},
        {"PICTURE/\x1b[2J\nPIC0045.jpg", Kind::File, {"check"}, 1, kPictures + "\\x1b[2J\\x0aPIC0045.jpg\t", ""},
        {"PICTURE/\x1b[2J\nPIC0045.jpg", Kind::File, {"check", "--json"}, 1, kPictures + "\x1b[2J\nPIC0045.jpg", ""},
        {"PICTURE/PIC0001.png", Kind::Fifo, {"export", "画像", "OUT", "1"}, 1, "",
         "quillfern-cli: Sunset 夕焼け : 名前付きパイプ(FIFO)のため扱いません"},
        {"PICTURE/PIC0001.png", Kind::Folder, {"export", "画像", "OUT"}, 1, "",
         "quillfern-cli: Sunset 夕焼け : ファイルではなくフォルダのため扱いません",
         {"ねこ the cat.png", "富士山 Mt. Fuji.png"}},
        {"PICTURE/PIC0001.png", Kind::Fifo, {"shuffle", "画像"}, 1, "",
         "quillfern-cli: Sunset 夕焼け : 名前付きパイプ(FIFO)のため扱いません"},
        {"PICTURE/PIC0001.png", Kind::LinkOutside, {"export", "画像", "OUT"}, 1, "", linked,
         {"ねこ the cat.png", "富士山 Mt. Fuji.png"}},
        {"PICTURE/PIC0001.png", Kind::LinkOutside, {"shuffle", "画像"}, 1, "", linked},
        {"PICTURE/PIC0001.png", Kind::LinkOutside, {"move", "画像", "1", "up"}, 1, "", linked},
        {"PICTURE/PIC0001.png", Kind::LinkOutside, {"ls", "画像"}, 0, "\tPIC0001.png\t-\n", ""},
        {"PICTURE/PIC0001.png", Kind::LinkOutside, {"rm", "画像", "1"}, 0, "", "", {}, "PICTURE/PIC0001.png"},
        {"USER/UF001", Kind::LinkToPictures, {"ls", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1"}, 0, "", throughLink},
        {"USER/UF001", Kind::LinkToPictures, {"rm", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "1"}, 0, "", throughLink, {}, "USER/UF001"},
        {"USER/UF001", Kind::LinkToPictures, {"add", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#1", "PC"}, 1, "",
         "quillfern-cli: このフォルダは使えないため、何も転送しませんでした(理由はログに記録しました)。フォルダ: ﾕｰｻﾞｰﾌｫﾙﾀﾞ"},
        {"PICTURE/PICMGR00.MGR", Kind::Fifo, {"ls", "画像"}, 0, "", damaged + "PICTURE/PICMGR00.MGR"},
        {"USER/USRMGR00.MGR", Kind::Fifo, {"folders"}, 0, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ\n", damaged + "USER/USRMGR00.MGR"},
        {"USER/UFL0001.dat", Kind::Fifo, {"ls", "ﾕｰｻﾞｰﾌｫﾙﾀﾞ"}, 0, "1\t仕事\t", ""},
        {"PICTURE/QFCOPY.$$$", Kind::Folder, {"check"}, 1, kPictures + "QFCOPY.$$$\t", ""},
    };
    const fs::path target = scratch.path() / "exported";
    const fs::path outside = scratch.path() / "outside.png";
    const auto outsideDate = fs::file_time_type::clock::now() - std::chrono::hours(24 * 3000);
    for (const auto& c : cases) {
        const std::string invocation = c.arguments.front() + " " + c.arguments.back() + " on " + TerminalText(c.entry);
        fs::remove_all(card);
        ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);
        fs::remove_all(target);
        fs::create_directory(target);
        scratch.WriteFile("outside.png", "outside the card");
        fs::last_write_time(outside, outsideDate);
        const fs::path entry = card / "PRIVATE/QF_S100" / c.entry;
        fs::remove_all(entry);
        if (c.kind == Kind::File) {
            cardDir.WriteFile("MINISD/PRIVATE/QF_S100/" + c.entry, "bytes");
        } else if (c.kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0) << invocation;
        } else if (c.kind == Kind::Folder) {
            fs::create_directory(entry);
        } else {
            fs::create_symlink(c.kind == Kind::LinkOutside ? outside : fs::path("../PICTURE"), entry);
        }
        std::vector<std::string> arguments = c.arguments;
        std::replace(arguments.begin(), arguments.end(), std::string("OUT"), Utf8(target));
        std::replace(arguments.begin(), arguments.end(), std::string("PC"), Utf8(outside));
        auto expectedCard = FilesBelow(card);
        std::erase_if(expectedCard, [&](const auto& file) {
            return !c.gone.empty() && fs::path(file.first) == fs::path("PRIVATE/QF_S100") / c.gone;
        });

        const ProgramRun run = Run(arguments);

        EXPECT_EQ(run.status, c.status) << invocation << ": " << run.err;
        if (c.arguments.back() == "--json") {
            const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
            ASSERT_FALSE(report.is_discarded()) << invocation << ": " << run.out;
            EXPECT_EQ(report["found"][0]["findings"][0]["file"], c.out) << invocation;
        } else if (c.out.empty()) {
            EXPECT_EQ(run.out, "") << invocation;
        } else {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << invocation << ": " << run.out;
            EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << invocation << ": " << run.out;
        }
        if (!c.error.empty()) {
            EXPECT_TRUE(HasLine(run.err, c.error)) << invocation << ": " << run.err;
        }
        for (const std::string& line : c.error.empty() ? Lines(run.err) : std::vector<std::string>()) {
            // A removal backs up the management files it rewrites, and says nothing else.
            EXPECT_TRUE(!c.gone.empty() && line.starts_with("MGRファイルのバックアップを作成しました "))
                << invocation << ": " << line;
        }
        std::vector<std::string> exported;
        for (const fs::directory_entry& file : fs::directory_iterator(target)) {
            exported.push_back(Utf8(file.path().filename()));
        }
        std::sort(exported.begin(), exported.end());
        EXPECT_EQ(exported, c.exported) << invocation;
        EXPECT_EQ(ReadFileBytes(outside), "outside the card") << invocation;
        EXPECT_EQ(fs::last_write_time(outside), outsideDate) << invocation;
        auto cardAfter = FilesBelow(card);
        if (!c.gone.empty()) {
            // The management file that registered the removed entry changes with it.
            EXPECT_FALSE(fs::exists(fs::symlink_status(entry))) << invocation;
            const auto isMgr = [](const auto& file) { return file.first.ends_with("MGR00.MGR"); };
            std::erase_if(cardAfter, isMgr);
            std::erase_if(expectedCard, isMgr);
        }
        EXPECT_EQ(cardAfter, expectedCard) << invocation;
    }
#endif
}

// Output lost to a full disk or a broken stream is a failure, said on the
// error output, never status 0.
TEST_F(CliTest, OutputThatCannotBeWrittenEndsWithStatus1)
{
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(RunCli({"--version"}, broken, err, false), 1);
    EXPECT_EQ(err.str(), "quillfern-cli: the output could not be written\n");

#ifdef _WIN32
    GTEST_SKIP() << "no /dev/full on Windows";
#else
    const fs::path errFile = scratch.path() / "err.txt";
    const std::string command = "\"" + program.string() + "\" --ini \"" + std::string(QUILLFERN_INI_DIR) +
                                "\" --card \"" + card.string() + "\" ls 画像 > /dev/full 2> \"" + errFile.string() + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFileBytes(errFile), "quillfern-cli: the output could not be written\n");
#endif
}

// log.txt is CP932 with CR LF, as the window writes it; the command shows it
// as UTF-8 lines, a control in a logged name escaped, as every output does.
TEST_F(CliTest, LogPrintsTheWindowsLogInUtf8)
{
    // "カードを使う" and "画像" in CP932.
    std::ofstream(programDir / "log.txt", std::ios::binary)
        << "2026/12/31 10:00:00 - \x83J\x81[\x83h\x82\xf0\x8eg\x82\xa4\r\n"
           "2026/12/31 10:00:01 - \x89\xe6\x91\x9c \x1b[2J\r\n";
    const ProgramRun run = Run({"log"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with('\n')) << run.out;
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{"2026/12/31 10:00:00 - カードを使う", "2026/12/31 10:00:01 - 画像 \\x1b[2J"}));
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, LogThatCannotBeReadIsAFailureNamingTheFile)
{
    // The folder as the system names the program's own (Wine may spell it otherwise than the test does).
    const std::string start = "quillfern-cli: the log ";
    const std::string named = "log.txt could not be read: ";
    for (const bool asFolder : {false, true}) {
        if (asFolder) {
            fs::create_directory(programDir / "log.txt");
        }
        const ProgramRun run = Run({"log"});
        EXPECT_EQ(run.status, 1) << asFolder;
        EXPECT_EQ(run.out, "") << asFolder;
        EXPECT_TRUE(run.err.starts_with(start)) << run.err;
        const std::size_t reason = run.err.find(named);
        ASSERT_NE(reason, std::string::npos) << run.err;
        EXPECT_GT(run.err.size(), reason + named.size() + 1) << "no reason given: " << run.err;
    }
}

// A card that fills up for real: a file with room for its own clusters but
// not for the staging file that then replaces PICMGR00.MGR is refused whole;
// one with room for both goes on and is registered.
TEST_F(CliTest, OnAFullCardAFileGoesOnlyWithRoomForItsManagementFiles)
{
#ifdef _WIN32
    GTEST_SKIP() << "no tmpfs on Windows";
#else
    const fs::path volumeRoot = scratch.path() / "volume";
    const SmallVolume volume(volumeRoot, 256 << 10);
    if (!volume.IsMounted()) {
        GTEST_SKIP() << "this process may not mount a tmpfs";
    }
    const fs::path small = volumeRoot / "MINISD";
    ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, small), DemoCardResult::Made);
    const std::uint64_t cluster = platform::ClusterSize(small).value();
    const std::uint64_t freeBytes = platform::FreeBytes(small).value();
    const std::uint64_t mgrClusters = (9632 + cluster - 1) / cluster * cluster;
    ASSERT_GT(freeBytes, mgrClusters + cluster);
    const fs::path tooBig = scratch.WriteFile("too-big.png", std::string(freeBytes - cluster, 'x'));
    const fs::path fits = scratch.WriteFile("fits.png", std::string(freeBytes - mgrClusters, 'x'));

    const ProgramRun refused = RunOn(QUILLFERN_INI_DIR, small, {"add", "画像", Utf8(tooBig)});
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("quillfern-cli: miniSDカードの空き容量が足りないため、何も転送しませんでした。"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(Picture(small, 3)));
    EXPECT_EQ(NumbersAndNames(RunOn(QUILLFERN_INI_DIR, small, {"ls", "画像"}).out), kDemoPictures);

    const ProgramRun added = RunOn(QUILLFERN_INI_DIR, small, {"add", "画像", Utf8(fits)});
    EXPECT_EQ(added.status, 0) << added.err;
    std::vector<std::string> pictures = kDemoPictures;
    pictures.push_back("3 fits");
    EXPECT_EQ(NumbersAndNames(RunOn(QUILLFERN_INI_DIR, small, {"ls", "画像"}).out), pictures);
    const ProgramRun check = RunOn(QUILLFERN_INI_DIR, small, {"check"});
    EXPECT_EQ(check.status, 0) << check.out;
#endif
}

#ifndef _WIN32
std::uintmax_t SizeOrZero(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}
#endif

const std::string kInterruptedLine =
    "quillfern-cli: interrupted; the card's management files were written whole, and what is named above was not done";

// Ctrl+C or SIGTERM during a copy is the progress window's cancel: the file
// under way leaves no staging file, the files not copied are named, the card
// stays as its management files say, and the status is 130.
TEST_F(CliTest, AnInterruptedCopyStopsAsACancelDoesAndEndsWith130)
{
#ifdef _WIN32
    GTEST_SKIP() << "a test cannot send a console program Ctrl+C under Wine, nor Windows a signal";
#else
    const fs::path big = scratch.path() / "big.png";
    const std::uintmax_t bigSize = std::uintmax_t{128} << 20;
    std::ofstream(big).close();
    fs::resize_file(big, bigSize);
    const fs::path late = scratch.WriteFile("late.png", "late");
    const fs::path staging = card / kPictures / kCopyStagingFileName;
    for (const int signal : {SIGINT, SIGTERM}) {
        // Two chunks short of the whole file: the copier asks for a cancel at least once more.
        const std::unique_ptr<ChildProgram> child = StartAndStopWhen(
            {"add", "画像", Utf8(big), Utf8(late)},
            [&] { return fs::exists(staging) && SizeOrZero(staging) + (2 << 20) < bigSize; });
        ASSERT_TRUE(child) << "no run was caught copying; signal " << signal;

        child->Signal(signal);
        child->Continue();
        const ProgramRun run = child->Wait();

        EXPECT_EQ(run.status, kCliInterrupted) << signal << ": " << run.err;
        EXPECT_FALSE(fs::exists(staging)) << signal;
        EXPECT_FALSE(fs::exists(Picture(card, 3))) << signal;
        EXPECT_FALSE(fs::exists(Picture(card, 4))) << signal;
        for (const fs::path& file : {big, late}) {
            EXPECT_TRUE(HasLine(run.err, "quillfern-cli: " + Utf8(file) + " : 転送が取り消されました")) << run.err;
        }
        EXPECT_TRUE(HasLine(run.err, kInterruptedLine)) << run.err;
        EXPECT_EQ(NumbersAndNames(Run({"ls", "画像"}).out), kDemoPictures) << signal;
        const ProgramRun check = Run({"check"});
        EXPECT_EQ(check.status, 0) << signal << ": " << check.out;
    }
#endif
}

// A signal once the copy is done waits for the management files: the new
// item is registered whole, and then the program ends with status 130.
TEST_F(CliTest, ASignalAfterTheCopyLetsTheCommitFinishAndEndsWith130)
{
#ifdef _WIN32
    GTEST_SKIP() << "a test cannot send a console program Ctrl+C under Wine, nor Windows a signal";
#else
    const fs::path photo = scratch.WriteFile("new.png", "picture bytes");
    const std::unique_ptr<ChildProgram> child =
        StartAndStopWhen({"add", "画像", Utf8(photo)}, [&] { return fs::exists(Picture(card, 3)); });
    ASSERT_TRUE(child) << "every run ended before it could be stopped after its copy";

    child->Signal(SIGTERM);
    child->Continue();
    const ProgramRun run = child->Wait();

    EXPECT_EQ(run.status, kCliInterrupted) << run.err;
    EXPECT_TRUE(HasLine(run.err, kInterruptedLine)) << run.err;
    std::vector<std::string> pictures = kDemoPictures;
    pictures.push_back("3 new");
    EXPECT_EQ(NumbersAndNames(Run({"ls", "画像"}).out), pictures);
    const ProgramRun check = Run({"check"});
    EXPECT_EQ(check.status, 0) << check.out;
#endif
}

// Each control character as \x and two hex digits, whatever its range;
// bytes that are no UTF-8 as U+FFFD; showing a shown text again changes nothing.
TEST(TerminalTextTest, ShowsControlsEscapedAndNonUtf8Replaced)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"a\tb\nc\r", "a\\x09b\\x0ac\\x0d"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"\xC2\x85\xC2\x9B\xC2\xA0", "\\x85\\x9b\xC2\xA0"},
        {"C:\\写真\\富士山.png", "C:\\写真\\富士山.png"},
        // Overlong, a surrogate, past U+10FFFF: one U+FFFD for each byte.
        {"\xFF\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80x",
         "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDx"},
        {"\xE5\x86", "\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        const std::string shown = TerminalText(c.text);
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(TerminalText(shown), shown) << c.text;
    }
}

// One line, rewritten in place; a shorter line blanks out what a longer one left.
TEST(TerminalProgressTest, RewritesOneLineWithThePercentAndTheFile)
{
    std::ostringstream out;
    TerminalProgress progress(out, "copy");

    progress.Start(200, 2);
    progress.FileStarted(0, "long-name.png");
    // The argument is the running total, not a step: 100 of 200 bytes is 50%. At 101 the
    // percentage is still 50 after rounding down, so the line is not written again.
    progress.BytesCopied(100);
    progress.BytesCopied(101);
    progress.FileStarted(1, "b.png");
    progress.Finished();

    // File numbers start at 0 in the calls and at 1 in the text. "b.png" is 8 characters shorter
    // than "long-name.png", hence the 8 blanks after it; the line feed comes with the end.
    EXPECT_EQ(out.str(), "\rcopy: 0% (1/2) "
                         "\rcopy: 0% (1/2) long-name.png"
                         "\rcopy: 50% (1/2) long-name.png"
                         "\rcopy: 50% (2/2) b.png        "
                         "\n");
}

} // namespace
