/*
 * Follows the settings through a start and an exit: RestoreSettings puts model, card, folder,
 * texts and ticks back into the window, ShowStartupFolder then reads the folder's items, and
 * SaveSettings writes the window's state to the file. The fixture supplies two cards and two
 * models, so a wrong choice can be told from the right one. Values that match nothing fall back to
 * the first entry.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/drives.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "ops/settings.h"
#include "two_card_program.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

using SettingsTest = TwoCardProgram;

} // namespace

TEST_F(SettingsTest, FirstRunShowsDefaultsAndExitWritesEveryKeyInByteOrder)
{
    RestoreSettings(state);
    ShowStartupFolder(state);

    EXPECT_EQ(model(), "FIXTURE");
    const std::string firstFolder = "A";
    EXPECT_EQ(selectedNodeText(), firstFolder);
    EXPECT_EQ(window.edits, (std::array<std::string, 2>{}));
    EXPECT_EQ(window.checks, (std::array<bool, 2>{}));
    EXPECT_TRUE(state.ready);

    window.edits = {"find", Cp932("置換")};
    SaveSettings(state);

    // The whole file is compared: an empty section name, CRLF line ends, keys sorted by their
    // bytes and text in CP932.
    EXPECT_EQ(ReadFileBytes(settingsPath()), "[]\r\nCHECKBOX0=0\r\nCHECKBOX1=0\r\nDRIVE=" + drive() + "\r\nEDIT0=find\r\nEDIT1="
                                                 + Cp932("置換") + "\r\nFOLDER=" + firstFolder + "\r\nMACHINE=" + model() + "\r\n");
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SettingsTest, SecondStartRestoresModelDriveFolderTextsAndTicks)
{
    // The second card, because the first is also what a failed lookup would give.
    const std::string secondCard = window.combos[1].entries[1];
    storeSettings("CHECKBOX0=1\r\nCHECKBOX1=1\r\nDRIVE=" + secondCard + "\r\nEDIT0=abc\r\nEDIT1=xyz\r\nFOLDER=B\r\n"
                  "MACHINE=FIXTURE\r\n");

    RestoreSettings(state);
    ShowStartupFolder(state);

    EXPECT_EQ(model(), "FIXTURE");
    EXPECT_EQ(drive(), secondCard);
    EXPECT_EQ(selectedNodeText(), "B");
    // The item's name carries the root of its card, which proves that the list was read from the
    // second one and not only that the box shows it.
    EXPECT_EQ(window.list.CellText(0, 0), "on " + secondCard);
    EXPECT_EQ(window.edits, (std::array<std::string, 2>{"abc", "xyz"}));
    EXPECT_EQ(window.checks, (std::array<bool, 2>{true, true}));
}

TEST_F(SettingsTest, RestoringPutsTheWindowBackButLeavesTheCardsItemsUnread)
{
    const std::string secondCard = window.combos[1].entries[1];
    storeSettings("CHECKBOX0=1\r\nDRIVE=" + secondCard + "\r\nEDIT0=abc\r\nFOLDER=B\r\nMACHINE=FIXTURE\r\n");

    RestoreSettings(state);

    EXPECT_EQ(drive(), secondCard);
    EXPECT_EQ(selectedNodeText(), "B");
    EXPECT_EQ(window.edits, (std::array<std::string, 2>{"abc", ""}));
    EXPECT_EQ(window.checks, (std::array<bool, 2>{true, false}));
    // The folder is selected, yet no row is filled: that is left to ShowStartupFolder.
    EXPECT_EQ(window.list.RowCount(), 0);
}

TEST_F(SettingsTest, ModelIsFoundByTheBeginningOfItsNameInAnyCase)
{
    // "oth" is enough for OTHER. No folder is stored, so the model's first one, C, is shown.
    storeSettings("MACHINE=oth\r\n");

    RestoreSettings(state);
    ShowStartupFolder(state);

    EXPECT_EQ(model(), "OTHER");
    EXPECT_EQ(selectedNodeText(), "C");
}

TEST_F(SettingsTest, ACardRootIsFoundOnlyWholeElseTheFirstCard)
{
    const std::string first = window.combos[1].entries[0];
    const std::string second = window.combos[1].entries[1];
    // One byte short, one byte too long and unknown altogether: a card, unlike a model, is not
    // matched by the beginning of its name.
    for (const std::string& stored : {second.substr(0, second.size() - 1), second + "x", std::string("/gone")}) {
        storeSettings("DRIVE=" + stored + "\r\n");
        RestoreSettings(state);
        ShowStartupFolder(state);
        EXPECT_EQ(drive(), first) << stored;
    }
}

// [001] is matched with the first five bytes of "[001]Trip|0|". "Work|" has five bytes too but no
// brackets, and [002] does not exist, so both end at the first folder, A.
TEST_F(SettingsTest, AUserFolderIsFoundAgainByItsFirstFiveBytesInBrackets)
{
    const struct {
        std::string stored;
        std::string selected;
    } cases[] = {
        {"[001]", "[001]Trip|0|"},
        {"[002]", "A"},
        {"Work|", "A"},
        {"B", "B"},
        {"", "A"},
    };
    for (const auto& [stored, selected] : cases) {
        storeSettings("FOLDER=" + stored + "\r\nMACHINE=FIXTURE\r\n");
        RestoreSettings(state);
        ShowStartupFolder(state);
        // Only the beginning is compared, as a node's text may go on after the stored part.
        EXPECT_TRUE(selectedNodeText().starts_with(selected)) << stored << " -> " << selectedNodeText();
    }

    window.tree.SelectNode(window.tree.FirstChild(window.tree.Find(Text(SystemText::UserFolderSection))));
    SaveSettings(state);
    // The line ends on both sides make sure that just the five bytes are stored, without the name
    // behind them.
    EXPECT_NE(ReadFileBytes(settingsPath()).find("\r\nFOLDER=[001]\r\n"), std::string::npos);
}

TEST_F(SettingsTest, OnlyAStoredOneTicksABox)
{
    // All values run on one window, and "1" comes first, so "0" also shows that a ticked box is
    // cleared again.
    for (const auto& [value, ticked] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"x", false}, {"", false}}) {
        storeSettings(std::string("CHECKBOX0=") + value + "\r\n");
        RestoreSettings(state);
        ShowStartupFolder(state);
        EXPECT_EQ(window.checks[0], ticked) << value;
    }
}

TEST_F(SettingsTest, ModelChangeOnAUserFolderShowsTheNewModelsFirstFolder)
{
    storeSettings("FOLDER=[001]\r\nMACHINE=FIXTURE\r\n");
    RestoreSettings(state);
    ShowStartupFolder(state);
    // Without this the two flags checked at the end could be false from the start, and the test
    // would prove nothing.
    ASSERT_TRUE(state.inUserFolder);

    window.SelectComboEntry(MainWindowControls::kModelCombo, kOtherModel);
    ChangeModel(state);

    EXPECT_EQ(model(), "OTHER");
    EXPECT_EQ(selectedNodeText(), "C");
    EXPECT_FALSE(state.inUserFolder);
    EXPECT_FALSE(state.onUserFolderList);
    // The new model's folder is looked for on the card that was already chosen.
    EXPECT_EQ(state.folderDef->GetFolderPath(), fs::path(drive()) / "C");
    EXPECT_TRUE(state.ready);
}

TEST_F(SettingsTest, KeysOfAnyOtherKindAreGoneAfterTheNextExit)
{
    // Written as a whole file, header included, so that it can hold a second section. The exit
    // writes the file anew from the known keys instead of merging into it.
    programDir.WriteFile("Setting.ini", "[]\r\nMACHINE=FIXTURE\r\nEXTRA=1\r\n[old]\r\nKEY=value\r\n");
    RestoreSettings(state);
    ShowStartupFolder(state);

    SaveSettings(state);

    const std::string saved = ReadFileBytes(settingsPath());
    EXPECT_EQ(saved.find("EXTRA"), std::string::npos);
    EXPECT_EQ(saved.find("[old]"), std::string::npos);
    EXPECT_TRUE(saved.starts_with("[]\r\nCHECKBOX0=0\r\n"));
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsLogged)
{
    // A folder in the file's place cannot be opened for writing, not even by root, so this needs
    // no permission bits.
    fs::create_directory(settingsPath());
    RestoreSettings(state);
    ShowStartupFolder(state);

    SaveSettings(state);

    // Exactly one entry: the restore before it met the same folder and logged nothing.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::SettingsNotSaved)}));
}

TEST_F(SettingsTest, ACardWhoseRootCp932CannotHoldIsShownButNotStored)
{
    // Hangul has no CP932 form.
    const fs::path card = programDir.path() / fs::path(u8"카드");
    fs::create_directory(card);
    // Listed first, so with no stored drive this card is the one chosen.
    ListCardRoots(state, {card, cards[0].root()});
    RestoreSettings(state);
    ShowStartupFolder(state);
    EXPECT_EQ(state.folderDef->GetFolderPath(), card / "A");

    SaveSettings(state);

    // The key is left out altogether, as a lossy root would match no card at the next start. The
    // lossy form serves only the log line.
    EXPECT_EQ(ReadFileBytes(settingsPath()).find("DRIVE="), std::string::npos);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::DriveNotStorable) + NativePathToCp932Lossy(card)}));
}
