/*
 * Gathers from the program's state the values the window shows, so it can draw without that state.
 */
#include "window/shown_state.h"

#include "config/folder_def.h"
#include "ops/drives.h"
#include "ops/undo.h"

ShownState ShownStateOf(const AppState& state)
{
    // Filled by position: the order must follow the fields of ShownState.
    return {state.models,     state.model, state.cardRoots,        state.card.path,
            state.tree,       state.items, FreeSpaceText(state), ShowsUserFolderList(state),
            CanUndo(state),   state.folderDef != nullptr && state.folderDef->m_phoneLimits.Any()};
}
