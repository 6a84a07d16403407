#include "window/command_result.h"

#include "core/system_texts.h"
#include "core/text_replace.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct ResultTexts {
    CommandKind command;
    SystemText done;   // %1%, where it has one: the items done
    SystemText failed;
    // Whether the command acts on items one by one, so that none done means it had nothing to do.
    bool perItem;
};

constexpr std::array kResultTexts = {
    ResultTexts{CommandKind::Rename, SystemText::StatusRenamed, SystemText::StatusRenameFailed, true},
    ResultTexts{CommandKind::Delete, SystemText::StatusDeleted, SystemText::StatusDeleteFailed, true},
    ResultTexts{CommandKind::Open, SystemText::StatusOpened, SystemText::StatusOpenFailed, true},
    ResultTexts{CommandKind::CreateFolder, SystemText::StatusFolderCreated, SystemText::StatusFolderCreateFailed, true},
    ResultTexts{CommandKind::InitFolder, SystemText::StatusFolderInitialised, SystemText::StatusFolderInitFailed, false},
    ResultTexts{CommandKind::SaveToPc, SystemText::StatusSaved, SystemText::StatusSaveFailed, true},
    ResultTexts{CommandKind::Shuffle, SystemText::StatusShuffled, SystemText::StatusShuffleFailed, false},
    ResultTexts{CommandKind::Move, SystemText::StatusMoved, SystemText::StatusMoveFailed, true},
    ResultTexts{CommandKind::Transfer, SystemText::StatusTransferred, SystemText::StatusTransferFailed, true},
    ResultTexts{CommandKind::Undo, SystemText::StatusUndone, SystemText::StatusUndoFailed, true},
};

// What the command did and failed, as the bar says it.
std::string DoneAndFailedText(const ResultTexts& texts, const Outcome& outcome)
{
    const auto done = static_cast<std::size_t>(std::count_if(
        outcome.items.begin(), outcome.items.end(), [](const ItemResult& item) { return item.status == ItemStatus::Done; }));
    if (!outcome.Failed()) {
        return texts.perItem && done == 0 ? Text(SystemText::StatusNothingDone) : TextWithCount(texts.done, done);
    }
    // Part done and part not: both are so, and a user reading only the bar should know both.
    if (texts.perItem && done > 0) {
        return TextWithCount(texts.done, done) + Text(SystemText::StatusSeparator) + Text(texts.failed);
    }
    return Text(texts.failed);
}

} // namespace

std::string TextWithCount(SystemText text, std::size_t count)
{
    std::string filled = Text(text);
    ReplaceAll(filled, "%1%", std::to_string(count));
    return filled;
}

std::string CommandResultText(CommandKind command, const Outcome& outcome)
{
    const auto texts = std::find_if(kResultTexts.begin(), kResultTexts.end(),
                                    [&](const ResultTexts& entry) { return entry.command == command; });
    if (texts == kResultTexts.end()) {
        return {};
    }
    const std::string said = DoneAndFailedText(*texts, outcome);
    // Where the bar is the only word after a delete, it is the place to say the delete can be taken back.
    return outcome.undoable ? said + Text(SystemText::StatusSeparator) + Text(SystemText::UndoAvailable) : said;
}

CommandKind OpenListItemKind(bool userFolderList)
{
    return userFolderList ? CommandKind::Show : CommandKind::Open;
}

std::optional<CommandKind> CommandKindOf(MainButton button, bool userFolderList)
{
    static constexpr std::pair<MainButton, CommandKind> kButtons[] = {
        {MainButton::Rename, CommandKind::Rename},         {MainButton::Delete, CommandKind::Delete},
        {MainButton::InitFolder, CommandKind::InitFolder}, {MainButton::SaveToPc, CommandKind::SaveToPc},
        {MainButton::Shuffle, CommandKind::Shuffle},       {MainButton::MoveUp, CommandKind::Move},
        {MainButton::MoveDown, CommandKind::Move},
    };
    if (button == MainButton::Open) {
        return userFolderList ? CommandKind::CreateFolder : CommandKind::Open;
    }
    for (const auto& [which, kind] : kButtons) {
        if (which == button) {
            return kind;
        }
    }
    return std::nullopt;
}
