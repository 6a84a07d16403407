/*
 * Checks how items of a card are copied to a folder of the PC, and how their names are made fit
 * for it. SaveItemsToPc asks for a folder, chooses the file names, copies with progress shown and
 * closes with a question; the fake interaction answers from scripted lists and records what it was
 * asked. The tests then compare what is in the PC folder, the returned Outcome and the last log
 * line. Each data file holds the number of its item, so its bytes tell which item ended up under
 * which name. Texts shown to the user are CP932, while names on the PC are native paths.
 */
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/folder_tree.h"
#include "ops/pc_file_name.h"
#include "ops/save_to_pc.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Turns the UTF-8 of a literal into the encoding of the program's texts. A character without a
// CP932 form makes value() throw, so a bad literal ends the test rather than comparing wrongly.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// The closing question, spelt out here rather than filled by the code under test.
std::string SavedQuestion(int files, const fs::path& folder)
{
    // Joined piece by piece, so a percent sign in the folder's name stays as it is.
    return std::to_string(files) + Cp932("個のファイルを") + NativePathToCp932Lossy(folder)
        + Cp932("に保存しました。フォルダを開きますか？");
}

// Folder B of a fixture card, open in the list, and a PC folder to save into.
struct SaveToPcTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    FakeInteraction ui;
    AppState state;
    // Made from card and so declared after it, as members are initialised in the order of
    // declaration.
    const CFolderDef b = card.Folder("B");

    // Items named as given, numbered 10, 11, …, each with a data file ABC00nn.JPG holding its number.
    void Open(const std::vector<std::string>& names)
    {
        OpenNamedItemsInB(state, ui, card, names);
        // By default the chooser picks the PC folder and the closing question is answered with no.
        // A test that wants other answers has to set them after Open, which overwrites both lists.
        ui.folderAnswers = {pc.path()};
        ui.yesNoAnswers = {false};
    }

    // Every entry of the PC folder with its bytes, a folder as "<folder>".
    std::vector<std::pair<fs::path, std::string>> Contents() const
    {
        std::vector<std::pair<fs::path, std::string>> contents;
        for (const fs::path& name : Saved()) {
            const fs::path path = pc.path() / name;
            contents.emplace_back(name, fs::is_directory(path) ? "<folder>" : ReadFileBytes(path));
        }
        return contents;
    }

    // The names directly in the PC folder, in a fixed order, so that whole lists can be compared.
    std::vector<fs::path> Saved() const
    {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(pc.path())) {
            names.push_back(entry.path().filename());
        }
        // A directory is listed in no particular order. Sorted, "x (2).JPG" comes before "x.JPG",
        // because a space is less than a dot, and capitals come before small letters; the expected
        // lists follow this.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST(SafePcFileName, CharactersNoFileNameMayHoldBecomeUnderscores)
{
    // The rules for Windows are chosen by an argument, so both sets are tested on every system.
    // With "end. ." the closing dots and spaces are dropped for Windows only. From "..." that
    // leaves nothing, so the fallback is used. The characters in "*?\"<>|\\" are replaced one for
    // one, seven underscores for seven characters, even without the Windows rules.
    const struct {
        std::string name;
        bool windows;
        std::string safe;
    } cases[] = {
        {"a/b", false, "a_b"},
        {"a:b*?\"<>|\\c", false, "a_b_______c"},
        {"tab\there", false, "tab_here"},
        {"..", false, "FALLBACK"},
        {".", true, "FALLBACK"},
        {"", false, "FALLBACK"},
        {"end. .", true, "end"},
        {"end. .", false, "end. ."},
        {"CON", true, "CON_"},
        {"com3.txt", true, "com3.txt_"},
        {"CON", false, "CON"},
        {"...", true, "FALLBACK"},
        // 表 is 0x95 0x5C: its second byte is no backslash.
        {Cp932("表/"), false, Cp932("表_")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafePcFileName(c.name, "FALLBACK", c.windows), c.safe) << c.name << " windows " << c.windows;
    }
}

TEST_F(SaveToPcTest, CheckedItemsArriveUnderTheirNamesWithTheCardFilesExtension)
{
    // The items get the numbers 10 to 14. Item 12 has no name and falls back to that of its data
    // file, ABC0012.JPG.
    Open({Cp932("写真1"), "skipped", "", "x", "x"});
    for (int number : {10, 12, 13, 14}) {
        state.items.SetChecked(number, true);
    }
    // The selected item is the one left unchecked: the numbers passed in decide what is saved, not
    // the selection.
    state.items.Select(11);

    const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

    // Items 13 and 14 share a name; the first keeps it and the second becomes "x (2)".
    EXPECT_EQ(Saved(), (std::vector<fs::path>{"ABC0012.JPG", "x (2).JPG", "x.JPG", fs::path(u8"写真1.JPG")}));
    // The name is CP932 in the list and has to arrive as the same characters in the file system,
    // hence the u8 literal.
    EXPECT_EQ(ReadFileBytes(pc.path() / u8"写真1.JPG"), "data 10");
    EXPECT_EQ(ReadFileBytes(pc.path() / "x.JPG"), "data 13");
    EXPECT_EQ(ReadFileBytes(pc.path() / "x (2).JPG"), "data 14");
    EXPECT_EQ(ui.folderTitles, (std::vector<std::string>{Text(SystemText::ChooseFolderTitle)}));
    EXPECT_EQ(ui.progressTitles, (std::vector<std::string>{Text(SystemText::SaveProgressTitle)}));
    EXPECT_EQ(outcome.items.size(), 4u);
    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(outcome.messages.empty());
    // Saving only reads from the card, so the list must not count as changed.
    EXPECT_FALSE(state.listChanged);
}

// The rows of the user-folder list are folders, no files of the card to copy.
TEST_F(SaveToPcTest, TheUserFolderListIsRefusedBeforeAFolderIsAskedFor)
{
    OpenTickedUserFolderList(state, ui, card);
    // An answer lies ready, so the empty list of titles below shows that the chooser was never
    // reached, not that it had nothing to give.
    ui.folderAnswers = {pc.path()};

    const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::UserFoldersNotSaved)}));
    EXPECT_TRUE(ui.folderTitles.empty());
    EXPECT_TRUE(fs::is_empty(pc.path()));
}

TEST_F(SaveToPcTest, AMissingDataFileIsNamedAtTheEndAndTheOthersArrive)
{
    Open({"kept", "gone"});
    // Removed only after the list was read, so item 11 is still in it and fails when it is copied.
    fs::remove(b.GetFolderPath() / "ABC0011.JPG");
    state.items.SetAllChecked(true);

    const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

    EXPECT_EQ(Saved(), (std::vector<fs::path>{"kept.JPG"}));
    // The question counts the files that arrived, 1, not the 2 that were checked.
    EXPECT_EQ(ui.questions, (std::vector<std::string>{SavedQuestion(1, pc.path())}));
    // The reason is taken from the system's own error for a missing file, so the expected text
    // fits each platform.
    const std::string reason = SystemErrorReason(platform::NotFoundErrorCode());
    const std::string line = "gone : " + reason;
    // All failures go into one message: the header, then a line with the item's name and the
    // reason.
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::SaveFailuresHeader) + "\n" + line}));
    EXPECT_TRUE(outcome.Failed());
    ASSERT_EQ(outcome.items.size(), 2u);
    EXPECT_EQ(outcome.items[0].subject, "kept");
    EXPECT_EQ(outcome.items[0].status, ItemStatus::Done);
    EXPECT_EQ(outcome.items[1].subject, "gone");
    EXPECT_EQ(outcome.items[1].status, ItemStatus::Failed);
    EXPECT_EQ(outcome.items[1].reason, reason);
    EXPECT_TRUE(outcome.items[1].listedInMessage);
    // The log has its own opening text before the same line, and the whole passes through
    // CleanLogText.
    EXPECT_EQ(log.Texts().back(), CleanLogText(Text(SystemText::SaveFailedLog) + line));
}

TEST_F(SaveToPcTest, ACancelledChooserCopiesNothing)
{
    Open({"a"});
    state.items.SetAllChecked(true);
    // Replaces the answer that Open prepared; nullopt is a cancelled chooser.
    ui.folderAnswers = {std::nullopt};

    const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

    EXPECT_TRUE(Saved().empty());
    // The command ends at the chooser: no progress is shown, no question asked and no item
    // reported.
    EXPECT_TRUE(ui.progressTitles.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(outcome.items.empty());
    EXPECT_TRUE(outcome.messages.empty());
}

// An item whose data file is a symbolic link (to a file off the card), a
// folder or a FIFO is named with what it is, typed in the outcome, without
// the link being followed or the FIFO waited on; the other items arrive.
TEST_F(SaveToPcTest, AnEntryThatIsNoFileIsNamedByWhatItIs)
{
    // The data file of item 11, the second one in the list.
    const fs::path item = b.GetFolderPath() / "ABC0011.JPG";
    const struct {
        platform::EntryKind kind;
        SystemText reason;
    } cases[] = {
        {platform::EntryKind::Folder, SystemText::RefusedFolder},
        {platform::EntryKind::Link, SystemText::RefusedLink},
        {platform::EntryKind::Fifo, SystemText::RefusedFifo},
    };
    const TempDir elsewhere;
    // The link's target is off the card. Were the link followed, these bytes would arrive as
    // odd.JPG.
    const fs::path outside = elsewhere.WriteFile("outside.JPG", "not on the card");
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.reason));
        // Each round needs an empty PC folder; a kept.JPG left from the round before would turn
        // the next one into "kept (2).JPG".
        fs::remove_all(pc.path());
        fs::create_directory(pc.path());
        Open({"kept", "odd"});
        // The path has to be free, as neither a link, a folder nor a FIFO can be made where an
        // entry already stands.
        fs::remove(item);
        std::error_code error;
        if (c.kind == platform::EntryKind::Link) {
            fs::create_symlink(outside, item, error);
        } else if (c.kind == platform::EntryKind::Folder) {
            fs::create_directory(item, error);
        } else {
#ifdef _WIN32
            std::printf("skipped the FIFO: Windows has none\n");
            continue;
#else
            // Not every file system can hold a FIFO, so this is asked of the very folder it would
            // go into.
            if (!HoldsFifos(item.parent_path())) {
                std::printf("skipped the FIFO: no FIFOs on this file system\n");
                continue;
            }
            ASSERT_EQ(::mkfifo(item.c_str(), 0600), 0);
#endif
        }
        // Only the link and folder branches can set this error; a FIFO that cannot be made stops
        // the test above.
        if (error) {
            std::printf("skipped the link: no symbolic links here: %s\n", error.message().c_str());
            continue;
        }
        state.items.SetAllChecked(true);

        const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

        EXPECT_EQ(Saved(), (std::vector<fs::path>{"kept.JPG"}));
        const std::string line = "odd : " + Text(c.reason);
        EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::SaveFailuresHeader) + "\n" + line}));
        ASSERT_EQ(outcome.items.size(), 2u);
        EXPECT_EQ(outcome.items[1].status, ItemStatus::Failed);
        EXPECT_EQ(outcome.items[1].refusedAs, c.kind);
        // File is the value of an item that was not refused.
        EXPECT_EQ(outcome.items[0].refusedAs, platform::EntryKind::File);
        EXPECT_EQ(log.Texts().back(), CleanLogText(Text(SystemText::SaveFailedLog) + line));
    }
}

// A name the PC folder holds already, by a file or a folder, is never
// replaced: the item takes the next free " (n)", as a second item of one
// name does, also when the file appears only after the names were chosen.
TEST_F(SaveToPcTest, ANameTakenOnThePcGetsTheNextFreeNumber)
{
    using Entries = std::vector<std::pair<fs::path, std::string>>;
    // Windows, and FAT wherever it is mounted, take names in other case for one name.
    const bool namesMatchWithoutCase = NamesMatchWithoutCase(pc.path());
    // Rows trace how numbers are given out. With x.JPG there and two items "x", item 10 gets (2)
    // and item 11 gets (3). In the last row the names chosen first are x.JPG for item 10 and (2)
    // for item 11; then x.JPG appears, and item 10 has to pass over (2) and takes (3).
    const struct {
        const char* what;
        std::vector<std::string> items;
        std::vector<fs::path> filesThere;
        std::vector<fs::path> foldersThere;
        // Made as the first file starts: after naming, before placing.
        std::vector<fs::path> appearing;
        // Listed in the order in which Contents sorts, or the comparison would fail.
        Entries after;
    } cases[] = {
        {"a file of the name", {"x"}, {"x.JPG"}, {}, {}, {{"x (2).JPG", "data 10"}, {"x.JPG", "mine"}}},
        {"a folder of the name", {"x"}, {}, {"x.JPG"}, {}, {{"x (2).JPG", "data 10"}, {"x.JPG", "<folder>"}}},
        {"the name and its (2)", {"x"}, {"x.JPG", "x (2).JPG"}, {}, {},
         {{"x (2).JPG", "mine"}, {"x (3).JPG", "data 10"}, {"x.JPG", "mine"}}},
        {"two items of one name and a file", {"x", "x"}, {"x.JPG"}, {}, {},
         {{"x (2).JPG", "data 10"}, {"x (3).JPG", "data 11"}, {"x.JPG", "mine"}}},
        {"the name in other case", {"x"}, {"X.jpg"}, {}, {},
         namesMatchWithoutCase ? Entries{{"X.jpg", "mine"}, {"x (2).JPG", "data 10"}}
                                : Entries{{"X.jpg", "mine"}, {"x.JPG", "data 10"}}},
        {"a file appearing", {"x"}, {}, {}, {"x.JPG"}, {{"x (2).JPG", "data 10"}, {"x.JPG", "theirs"}}},
        // The (2) the second item was given stays its own.
        {"a file appearing before two of one name", {"x", "x"}, {}, {}, {"x.JPG"},
         {{"x (2).JPG", "data 11"}, {"x (3).JPG", "data 10"}, {"x.JPG", "theirs"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(pc.path());
        fs::create_directory(pc.path());
        for (const fs::path& name : c.filesThere) {
            // "mine" marks files there before the save and "theirs" those that appear during it,
            // so an overwritten file would show by its bytes.
            pc.WriteFile(name, "mine");
        }
        for (const fs::path& name : c.foldersThere) {
            fs::create_directory(pc.path() / name);
        }
        // Set anew in each round, since it refers to the row of that round.
        ui.copyProgress->onFileStarted = [&](std::size_t index) {
            // Later files get an empty list, so the new file appears once only.
            for (const fs::path& name : index == 0 ? c.appearing : std::vector<fs::path>{}) {
                pc.WriteFile(name, "theirs");
            }
        };
        Open(c.items);
        state.items.SetAllChecked(true);

        const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

        EXPECT_EQ(Contents(), c.after);
        // Taking another number is no failure and gives no message.
        EXPECT_FALSE(outcome.Failed());
        EXPECT_TRUE(outcome.messages.empty());
        // Each item arrives under some name, so the count is that of all the items.
        EXPECT_EQ(ui.questions.back(), SavedQuestion(static_cast<int>(c.items.size()), pc.path()));
    }
}

// After a save, the question says how many files went where, filled in
// without reading the folder's name as a pattern; Yes opens the folder.
TEST_F(SaveToPcTest, TheClosingQuestionOpensTheFolderOnYes)
{
    // A row without an answer expects no question. "opened" says that the desktop was asked to
    // open the folder, which is recorded even if it fails; "openFailed" says that the failure is
    // reported.
    const struct {
        const char* what;
        bool dataThere;
        std::optional<bool> answer;
        bool desktopOpens;
        bool opened;
        bool openFailed;
    } cases[] = {
        {"no", true, false, true, false, false},
        {"yes", true, true, true, true, false},
        {"yes, nothing opens folders", true, true, false, true, true},
        {"nothing arrived", false, std::nullopt, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One fake serves all rounds, and what it records adds up unless cleared.
        ui.questions.clear();
        ui.openedFiles.clear();
        Open({"a", "b"});
        // A name full of "%", "%s" and "%1%" would come out changed if it were ever used as a
        // format pattern.
        const fs::path folder = pc.path() / u8"100% %s %1% 保存";
        fs::create_directory(folder);
        // Set after Open, which has just put the PC folder itself and a "no" into these lists.
        ui.folderAnswers = {folder};
        ui.yesNoAnswers.clear();
        if (c.answer) {
            ui.yesNoAnswers.push_back(*c.answer);
        }
        ui.desktopOpensFiles = c.desktopOpens;
        // With both data files gone nothing arrives, and then there must be neither a question nor
        // an opened folder.
        if (!c.dataThere) {
            fs::remove(b.GetFolderPath() / "ABC0010.JPG");
            fs::remove(b.GetFolderPath() / "ABC0011.JPG");
        }
        state.items.SetAllChecked(true);

        const Outcome outcome = SaveItemsToPc(state, ui, state.items.CheckedNumbers());

        EXPECT_EQ(ui.questions, c.dataThere ? std::vector<std::string>{SavedQuestion(2, folder)}
                                            : std::vector<std::string>{});
        EXPECT_EQ(ui.openedFiles, c.opened ? std::vector<fs::path>{folder} : std::vector<fs::path>{});
        const std::string line = NativePathToCp932Lossy(folder) + " : " + Text(SystemText::NoProgramToOpenFolder);
        // The row where nothing arrived fits neither branch: its outcome tells of the missing data
        // files, which another test checks.
        if (c.openFailed) {
            EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::OpenFailuresHeader) + "\n" + line}));
            EXPECT_EQ(log.Texts().back(), CleanLogText(Text(SystemText::OpenFailedLog) + line));
            EXPECT_TRUE(outcome.Failed());
        } else if (c.dataThere) {
            EXPECT_TRUE(outcome.messages.empty());
            EXPECT_FALSE(outcome.Failed());
        }
        // Removed so that the next round can create the folder again, empty.
        fs::remove_all(folder);
    }
}
