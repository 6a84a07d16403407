#pragma once

#include "core/system_texts.h"
#include "ops/outcome.h"
#include "window/main_dialog_template.h"

#include <cstddef>
#include <optional>
#include <string>

// The window's commands as the status bar tells of them once they end.
enum class CommandKind { Show, Rename, Delete, Open, CreateFolder, InitFolder, SaveToPc, Shuffle, Move, Transfer, Undo };

// What the status bar says of a command that ended so (CP932): what it did, or
// that part of it failed, and how to undo it where it can be; the messages say
// which part failed and why. Empty for a command that only showed another
// folder, model or card.
std::string CommandResultText(CommandKind command, const Outcome& outcome);

// The command a button starts, as the window shows it: over the list of user
// folders "開く" makes a folder. Nothing for the buttons that start no command of their own.
std::optional<CommandKind> CommandKindOf(MainButton button, bool userFolderList);
// The command opening the one item the user pointed at in the list: over the
// list of user folders it shows that folder.
CommandKind OpenListItemKind(bool userFolderList);

// The system text with its %1% filled in with the count (CP932).
std::string TextWithCount(SystemText text, std::size_t count);
