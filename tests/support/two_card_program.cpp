/*
 * Sets up a program folder and two cards on disk, then loads the models and the card roots into
 * the state. FolderBShown builds on that: it stores settings, restores them and shows the startup
 * folder, so its order of calls matters.
 */
#include "two_card_program.h"

#include "core/system_texts.h"
#include "ops/drives.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "ops/settings.h"

#include <vector>

TwoCardProgram::TwoCardProgram()
{
    programDir.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
    programDir.WriteFile("ini/OTHER.ini", "[C]\r\nFOLDER=\\C\r\nMGR_FILE=CMGR%02d.MGR\r\nMGR_HEADER=00\r\n");
    InitProgramEnvironment(state, programDir.path());
    FillModelList(state);
    ListCardRoots(state, {cards[0].root(), cards[1].root()});
    const std::string userFolders = Text(SystemText::UserFolderSection);
    for (FixtureCard& card : cards) {
        card.WriteMgr(card.Folder("B"), 0, {{0, "on " + card.root().string()}});
        card.WriteMgr(card.Folder(userFolders), 0, {{0, "[001]Trip"}, {1, "Work"}});
    }
}

FolderBShown::FolderBShown()
{
    storeSettings("FOLDER=B\r\nMACHINE=FIXTURE\r\n");
    RestoreSettings(state);
    ShowStartupFolder(state);
    shownCard = state.card.path;
    otherCard = shownCard == cards[0].root() ? cards[1].root() : cards[0].root();
    mgrFile = state.folderDef->GetMgrFilePath(0);
    // Read before the test changes anything, to compare with later.
    mgrBytes = ReadFileBytes(mgrFile);
}

void FolderBShown::RenameTheItem()
{
    // Writes straight into the item in memory, so the changed flag is set by hand.
    state.items.Find(0)->name = "renamed";
    state.listChanged = true;
}
