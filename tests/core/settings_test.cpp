/*
 * Checks what the program keeps from one run to the next. RestoreSettings turns the stored keys
 * into the model, card and selected folder of the shared state and returns the transfer options;
 * ShowStartupFolder then reads the items of that selection, so it comes second. SaveSettings goes
 * the other way and writes state and options to the settings file. The tests feed in stored texts,
 * complete, partial or unusable, and compare the state, the file's bytes and the log with what is
 * expected.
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

// The text must have a CP932 form: value() throws when there is none, which fails the test at
// once.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// Names a folder by its section alone; a user folder would carry a number in the second field.
FolderRef Section(const std::string& section)
{
    return {section, std::nullopt};
}

using SettingsTest = TwoCardProgram;

} // namespace

TEST_F(SettingsTest, FirstRunShowsDefaultsAndExitWritesEveryKeyInByteOrder)
{
    const TransferOptions restored = RestoreSettings(state);
    ShowStartupFolder(state);

    EXPECT_EQ(model(), "FIXTURE");
    const std::string firstFolder = "A";
    EXPECT_EQ(state.tree.selected, Section(firstFolder));
    EXPECT_EQ(restored, TransferOptions{});
    EXPECT_TRUE(restored.fitPictures);
    EXPECT_FALSE(restored.allowDuplicates);

    // Both ticks at the end are the opposite of their defaults, so the 0 for FIT_PICTURES and the
    // 1 for ALLOW_DUPLICATES in the file can only come from these options.
    SaveSettings(state, TransferOptions{RewriteOptions{false, false, "find", Cp932("置換")}, false, true});

    EXPECT_EQ(ReadFileBytes(settingsPath()), "[]\r\nALLOW_DUPLICATES=1\r\nCHECKBOX0=0\r\nCHECKBOX1=0\r\nDRIVE="
                                                 + state.card.text + "\r\nEDIT0=find\r\nEDIT1=" + Cp932("置換")
                                                 + "\r\nFIT_PICTURES=0\r\nFOLDER=" + firstFolder
                                                 + "\r\nMACHINE=" + model() + "\r\n");
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SettingsTest, SecondStartRestoresModelDriveFolderTextsAndTicks)
{
    // The second card is stored because the first is also the fallback, and finding the first
    // would not show that DRIVE was read.
    const CardRoot secondCard = state.cardRoots[1];
    storeSettings("ALLOW_DUPLICATES=1\r\nCHECKBOX0=1\r\nCHECKBOX1=1\r\nDRIVE=" + secondCard.text
                  + "\r\nEDIT0=abc\r\nEDIT1=xyz\r\nFIT_PICTURES=0\r\nFOLDER=B\r\nMACHINE=FIXTURE\r\n");

    const TransferOptions restored = RestoreSettings(state);
    ShowStartupFolder(state);

    EXPECT_EQ(model(), "FIXTURE");
    EXPECT_EQ(state.card, secondCard);
    EXPECT_EQ(state.tree.selected, Section("B"));
    ASSERT_EQ(state.items.Size(), 1u);
    // The item's name carries the root of its card, so this shows that the items were read from
    // the second card and not just that its root was selected.
    EXPECT_EQ(state.items.All()[0].name, "on " + secondCard.text);
    EXPECT_EQ(restored, (TransferOptions{RewriteOptions{true, true, "abc", "xyz"}, false, true}));
}

TEST_F(SettingsTest, RestoringPutsTheStateBackButLeavesTheCardsItemsUnread)
{
    const CardRoot secondCard = state.cardRoots[1];
    storeSettings("CHECKBOX0=1\r\nDRIVE=" + secondCard.text + "\r\nEDIT0=abc\r\nFOLDER=B\r\nMACHINE=FIXTURE\r\n");

    const TransferOptions restored = RestoreSettings(state);

    EXPECT_EQ(state.card, secondCard);
    EXPECT_EQ(state.tree.selected, Section("B"));
    // CHECKBOX1 and EDIT1 are absent from the stored text and come back as false and empty; the
    // options outside the rewrite part keep their defaults.
    EXPECT_EQ(restored, (TransferOptions{RewriteOptions{true, false, "abc", ""}}));
    EXPECT_TRUE(state.items.Empty());
    // The selected folder and the shown folder are separate: restoring sets the first, and the
    // second stays unset until ShowStartupFolder.
    EXPECT_FALSE(state.shown.folder);
}

TEST_F(SettingsTest, ModelIsFoundByTheBeginningOfItsNameInAnyCase)
{
    // "oth" is enough to find OTHER. No FOLDER is stored, so the first folder of that model, C, is
    // selected.
    storeSettings("MACHINE=oth\r\n");

    RestoreSettings(state);
    ShowStartupFolder(state);

    EXPECT_EQ(model(), "OTHER");
    EXPECT_EQ(state.tree.selected, Section("C"));
}

TEST_F(SettingsTest, ACardRootIsFoundOnlyWholeElseTheFirstCard)
{
    const CardRoot first = state.cardRoots[0];
    const std::string second = state.cardRoots[1].text;
    // A root one byte too short, one byte too long and one that is not listed at all: neither a
    // prefix nor a longer text counts as a match.
    for (const std::string& stored : {second.substr(0, second.size() - 1), second + "x", std::string("/gone")}) {
        storeSettings("DRIVE=" + stored + "\r\n");
        // Start each pass on the second card. Otherwise the first card could simply be left over
        // from the pass before and the fallback would go unproved.
        state.card = state.cardRoots[1];
        RestoreSettings(state);
        ShowStartupFolder(state);
        EXPECT_EQ(state.card, first) << stored;
    }
}

TEST_F(SettingsTest, AUserFolderIsFoundAgainByItsFirstFiveBytesInBrackets)
{
    // The stored number is one higher than the user folder's own, so [001] selects number 0. [002]
    // has no folder here, and it falls back to the first section just as the unknown name and the
    // empty text do.
    const struct {
        std::string stored;
        FolderRef selected;
    } cases[] = {
        {"[001]", FolderRef{Text(SystemText::UserFolderSection), 0}},
        {"[002]", Section("A")},
        {"Work|", Section("A")},
        {"B", Section("B")},
        {"", Section("A")},
    };
    for (const auto& [stored, selected] : cases) {
        storeSettings("FOLDER=" + stored + "\r\nMACHINE=FIXTURE\r\n");
        RestoreSettings(state);
        ShowStartupFolder(state);
        EXPECT_EQ(state.tree.selected, selected) << stored;
        EXPECT_EQ(state.shown.folder, selected) << stored;
    }

    // The way back: number 0 has to be written as [001] again.
    state.tree.selected = FolderRef{Text(SystemText::UserFolderSection), state.tree.userFolders.front().number};
    SaveSettings(state, TransferOptions{});
    // The line ends on both sides make sure that FOLDER starts its line and that nothing follows
    // the bracket.
    EXPECT_NE(ReadFileBytes(settingsPath()).find("\r\nFOLDER=[001]\r\n"), std::string::npos);
}

TEST_F(SettingsTest, OnlyAStoredOneOrZeroDecidesABoxElseItKeepsItsDefault)
{
    using Tick = bool (*)(const TransferOptions&);
    // FIT_PICTURES is the one box ticked by default. It tells a kept default from an unreadable
    // value that is merely taken as unticked.
    const struct {
        const char* key;
        Tick tick;
        bool byDefault;
    } boxes[] = {
        {"CHECKBOX0", [](const TransferOptions& o) { return o.rewrite.rewrite; }, false},
        {"CHECKBOX1", [](const TransferOptions& o) { return o.rewrite.backup; }, false},
        {"FIT_PICTURES", [](const TransferOptions& o) { return o.fitPictures; }, true},
        {"ALLOW_DUPLICATES", [](const TransferOptions& o) { return o.allowDuplicates; }, false},
    };
    // An empty second value means that the default must hold, and an absent first value means that
    // the key is not stored at all.
    const std::pair<std::optional<std::string>, std::optional<bool>> values[] = {
        {"1", true}, {"0", false}, {"2", {}}, {"-1", {}}, {"x", {}}, {"", {}}, {std::nullopt, {}}};
    for (const auto& box : boxes) {
        for (const auto& [value, ticked] : values) {
            storeSettings(value ? std::string(box.key) + "=" + *value + "\r\n" : std::string("MACHINE=FIXTURE\r\n"));
            // With "2" stored, for example, FIT_PICTURES stays true and CHECKBOX0 stays false,
            // while "0" makes both false.
            EXPECT_EQ(box.tick(RestoreSettings(state)), ticked.value_or(box.byDefault))
                << box.key << "=" << value.value_or("(absent)");
        }
    }
}

TEST_F(SettingsTest, EveryOptionComesBackAsItWasLeft)
{
    RestoreSettings(state);
    ShowStartupFolder(state);
    // Between them the three sets give each tick both of its values. The empty texts follow "a"
    // and "b", so a save that kept old texts would be noticed.
    for (const TransferOptions& left : {TransferOptions{RewriteOptions{true, false, "a", "b"}, false, false},
                                        TransferOptions{RewriteOptions{false, true, "", ""}, true, true},
                                        TransferOptions{RewriteOptions{}, false, true}}) {
        SaveSettings(state, left);
        EXPECT_EQ(RestoreSettings(state), left);
    }
}

TEST_F(SettingsTest, ModelChangeOnAUserFolderShowsTheNewModelsFirstFolder)
{
    storeSettings("FOLDER=[001]\r\nMACHINE=FIXTURE\r\n");
    RestoreSettings(state);
    ShowStartupFolder(state);
    // Without a user folder on show at this point, the checks after the model change would prove
    // nothing.
    ASSERT_TRUE((state.shown.folder && state.shown.folder->userFolder.has_value()));

    ChangeModel(state, ui, state.models[kOtherModel]);

    EXPECT_EQ(model(), "OTHER");
    EXPECT_EQ(state.tree.selected, Section("C"));
    // The section list is replaced, not extended, and the old model's user folders go with it.
    EXPECT_EQ(state.tree.sections, (std::vector<std::string>{"C"}));
    EXPECT_TRUE(state.tree.userFolders.empty());
    EXPECT_FALSE((state.shown.folder && state.shown.folder->userFolder.has_value()));
    EXPECT_FALSE(ShowsUserFolderList(state));
    EXPECT_EQ(state.folderDef->GetFolderPath(), drive() / "C");
}

TEST_F(SettingsTest, KeysOfAnyOtherKindAreGoneAfterTheNextExit)
{
    // Written directly so that the file can hold an unknown key in the unnamed section as well as
    // a whole section of its own.
    programDir.WriteFile("Setting.ini", "[]\r\nMACHINE=FIXTURE\r\nEXTRA=1\r\n[old]\r\nKEY=value\r\n");
    const TransferOptions restored = RestoreSettings(state);
    ShowStartupFolder(state);

    SaveSettings(state, restored);

    const std::string saved = ReadFileBytes(settingsPath());
    EXPECT_EQ(saved.find("EXTRA"), std::string::npos);
    EXPECT_EQ(saved.find("[old]"), std::string::npos);
    // The file is built from the state and the options, not merged with the old one:
    // ALLOW_DUPLICATES appears with its default though it was not stored before.
    EXPECT_TRUE(saved.starts_with("[]\r\nALLOW_DUPLICATES=0\r\nCHECKBOX0=0\r\n"));
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsLogged)
{
    // A folder under the file's name makes opening it for writing fail.
    fs::create_directory(settingsPath());
    RestoreSettings(state);
    ShowStartupFolder(state);

    SaveSettings(state, TransferOptions{});

    // The log holds this one text, so restoring with a folder in the file's place reports nothing
    // itself.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::SettingsNotSaved)}));
}

TEST_F(SettingsTest, ACardWhoseRootCp932CannotHoldIsShownButNotStored)
{
    // Hangul has no CP932 form.
    const fs::path card = programDir.path() / fs::path(u8"카드");
    fs::create_directory(card);
    // The card with the Hangul name comes first in the list, so it is the one chosen at the start.
    ListCardRoots(state, {card, cards[0].root()});
    RestoreSettings(state);
    ShowStartupFolder(state);
    EXPECT_EQ(state.folderDef->GetFolderPath(), card / "A");

    SaveSettings(state, TransferOptions{});

    // The key is left out altogether instead of being stored in a lossy form; that form appears
    // only in the log line.
    EXPECT_EQ(ReadFileBytes(settingsPath()).find("DRIVE="), std::string::npos);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::DriveNotStorable) + NativePathToCp932Lossy(card)}));
}
