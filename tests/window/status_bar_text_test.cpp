/*
 * Checks the status bar's three texts: item count, ticked count and the result of the last
 * command. Helpers build an Outcome from a list of statuses, CommandResultText turns it and the
 * command kind into a CP932 sentence, and SetLastResult puts such a sentence in the bar. The last
 * test covers the step before that, from a button or an opened list item to the command kind.
 */
#include "core/cp932.h"
#include "window/command_result.h"
#include "window/status_bar_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string Utf8(const std::string& cp932)
{
    return Cp932ToUtf8(cp932).value();
}

// Gives a reason to each status other than Done, so failed and skipped items carry a text as well.
ItemResult Item(ItemStatus status)
{
    return {"name", status, status == ItemStatus::Done ? "" : "reason"};
}

// An empty list with refused set stands for a command turned down as a whole, which differs from
// one that ran and had no items to report.
Outcome OutcomeOf(std::vector<ItemStatus> statuses, bool refused = false)
{
    Outcome outcome;
    for (const ItemStatus status : statuses) {
        outcome.items.push_back(Item(status));
    }
    outcome.refused = refused;
    return outcome;
}

// Takes the outcome by value, so it can wrap a temporary from OutcomeOf inside the case table.
Outcome Undoable(Outcome outcome)
{
    outcome.undoable = true;
    return outcome;
}

} // namespace

TEST(StatusBarText, CountsTheItemsShownAndTheTickedOnes)
{
    FolderItems items;
    // The third item has number 7 though it stands at position 2, so the later Remove({7}) shows
    // that removal goes by number.
    items.Assign({{0, "a", {}, {}, false}, {1, "b", {}, {}, true}, {7, "c", {}, {}, true}});
    StatusBarText bar;

    bar.ShowItems(items);
    EXPECT_EQ(Utf8(bar.Parts()[StatusBarText::Items]), "項目: 3件");
    EXPECT_EQ(Utf8(bar.Parts()[StatusBarText::Ticked]), "チェック: 2件");

    // Clearing the ticks before removing item 7 leaves two items and no ticks, so the two counts
    // must change independently: 3 to 2 and 2 to 0.
    items.SetAllChecked(false);
    items.Remove({7});
    bar.ShowItems(items);
    EXPECT_EQ(Utf8(bar.Parts()[StatusBarText::Items]), "項目: 2件");
    EXPECT_EQ(Utf8(bar.Parts()[StatusBarText::Ticked]), "チェック: 0件");
    // The widest text is built without a bar or a list, and uses a five-digit count.
    EXPECT_EQ(Utf8(WidestCountText(StatusBarText::Items)), "項目: 10000件");
}

TEST(StatusBarText, SaysWhatTheLastCommandDidOrThatPartOfItFailed)
{
    using enum ItemStatus;
    const struct {
        const char* name;
        CommandKind command;
        // Only Done items are counted: Done, Failed, Done gives 2 deleted plus the failure
        // sentence. An empty outcome means nothing was done for Rename and Delete, yet success for
        // InitFolder and Shuffle, which need no items to succeed. The undo hint is added only when
        // undoable is set, and Show stays silent even when refused.
        Outcome outcome;
        std::string expected;
    } cases[] = {
        {"every item renamed", CommandKind::Rename, OutcomeOf({Done, Done}), "2件の名前を変更しました"},
        {"a rename cancelled", CommandKind::Rename, OutcomeOf({}), "何も行いませんでした"},
        {"a delete with nothing ticked", CommandKind::Delete, OutcomeOf({}), "何も行いませんでした"},
        {"part deleted", CommandKind::Delete, OutcomeOf({Done, Failed, Done}),
         "2件を削除しました。削除できない項目がありました"},
        {"nothing deleted", CommandKind::Delete, OutcomeOf({Failed}), "削除できない項目がありました"},
        {"a delete refused", CommandKind::Delete, OutcomeOf({}, true), "削除できない項目がありました"},
        {"opened", CommandKind::Open, OutcomeOf({Done}), "1件を開きました"},
        {"one not opened", CommandKind::Open, OutcomeOf({Skipped}), "開けない項目がありました"},
        {"a folder made", CommandKind::CreateFolder, OutcomeOf({Done}), "フォルダを作成しました"},
        {"no folder made", CommandKind::CreateFolder, OutcomeOf({}, true), "フォルダを作成できませんでした"},
        {"a folder emptied", CommandKind::InitFolder, OutcomeOf({}), "フォルダを初期化しました"},
        {"a folder not emptied", CommandKind::InitFolder, OutcomeOf({Failed}), "フォルダを初期化できませんでした"},
        {"saved", CommandKind::SaveToPc, OutcomeOf({Done, Done, Done}), "3件をPCへ保存しました"},
        {"shuffled", CommandKind::Shuffle, OutcomeOf({}), "順番をシャッフルしました"},
        {"a shuffle with dates kept", CommandKind::Shuffle, OutcomeOf({Done, Failed}), "日付を変更できない項目がありました"},
        {"moved", CommandKind::Move, OutcomeOf({Done}), "移動しました"},
        {"not moved", CommandKind::Move, OutcomeOf({Failed}), "移動できませんでした"},
        {"transferred", CommandKind::Transfer, OutcomeOf({Done, Done}), "2件のファイルを転送しました"},
        {"a transfer short of room", CommandKind::Transfer, OutcomeOf({}, true), "転送できないファイルがありました"},
        {"deleted into the trash", CommandKind::Delete, Undoable(OutcomeOf({Done, Done})),
         "2件を削除しました。「元に戻す」(Ctrl+Z)で元に戻せます"},
        {"a folder emptied into the trash", CommandKind::InitFolder, Undoable(OutcomeOf({})),
         "フォルダを初期化しました。「元に戻す」(Ctrl+Z)で元に戻せます"},
        {"put back", CommandKind::Undo, OutcomeOf({Done, Done, Done}), "3件を元に戻しました"},
        {"nothing to put back", CommandKind::Undo, OutcomeOf({}, true), "元に戻せない項目がありました"},
        {"another folder shown", CommandKind::Show, OutcomeOf({}), ""},
        {"another folder refused", CommandKind::Show, OutcomeOf({}, true), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CommandResultText(c.command, c.outcome)), c.expected) << c.name;
    }
}

TEST(StatusBarText, ACommandMaySayItsResultInWordsOfItsOwn)
{
    StatusBarText bar;
    bar.SetLastResult(CommandResultText(CommandKind::Delete, OutcomeOf({ItemStatus::Done})));

    // A free text replaces the delete result set just before. It must be converted to CP932 first,
    // as the bar's parts are read back as CP932 below.
    bar.SetLastResult(Utf8ToCp932("元に戻しました").value());

    EXPECT_EQ(Utf8(bar.Parts()[StatusBarText::Result]), "元に戻しました");
}

TEST(StatusBarText, EachButtonNamesTheCommandItStarts)
{
    const struct {
        MainButton button;
        // Changes the meaning of Open, which creates a folder while the user folder list is shown.
        // Buttons expecting nullopt start no command kind, so they have no result text to look up.
        bool userFolderList;
        std::optional<CommandKind> expected;
    } cases[] = {
        {MainButton::Open, false, CommandKind::Open},
        {MainButton::Open, true, CommandKind::CreateFolder},
        {MainButton::Delete, true, CommandKind::Delete},
        {MainButton::Rename, false, CommandKind::Rename},
        {MainButton::InitFolder, false, CommandKind::InitFolder},
        {MainButton::SaveToPc, false, CommandKind::SaveToPc},
        {MainButton::Shuffle, false, CommandKind::Shuffle},
        {MainButton::MoveUp, false, CommandKind::Move},
        {MainButton::MoveDown, false, CommandKind::Move},
        {MainButton::CheckAll, false, std::nullopt},
        {MainButton::SaveAndExit, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandKindOf(c.button, c.userFolderList), c.expected) << static_cast<int>(c.button);
    }
    // Opening a list item differs from pressing the Open button: in the user folder list it gives
    // Show, whose result text is empty, and not CreateFolder.
    EXPECT_EQ(OpenListItemKind(false), CommandKind::Open);
    EXPECT_EQ(OpenListItemKind(true), CommandKind::Show);
}
