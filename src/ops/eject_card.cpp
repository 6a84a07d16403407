#include "ops/eject_card.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/item_list_sync.h"
#include "platform/card_eject.h"
#include "platform/platform.h"

#include <boost/format.hpp>

namespace {

// No card chosen, nothing read: the card's lock and the open folders go, so
// the system may unmount it, and no later command finds a card to write to.
void LetGoOfCard(AppState& state)
{
    state.listChanged = false;
    state.folderDef.reset();
    state.mgrFilesWithRows.clear();
    state.items.Clear();
    SetChosenCard(state, CardRoot{});
}

// The drive list without the card taken out, before the system's mount change reaches the card watch.
void UnlistCard(AppState& state, const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> roots;
    for (const CardRoot& entry : state.cardRoots) {
        if (entry.path != root) {
            roots.push_back(entry.path);
        }
    }
    PutCardRoots(state, roots);
}

} // namespace

Outcome EjectCard(AppState& state, Interaction& ui, platform::CardEjector& ejector)
{
    Outcome outcome;
    const std::filesystem::path root = state.card.path;
    if (root.empty()) {
        outcome.Refuse(Text(SystemText::EjectNoCard));
        return outcome;
    }
    // The user chose to keep changes that could not be written: the card stays.
    if (!CommitBeforeLeaving(state, ui)) {
        return outcome;
    }
    const std::string card = NativePathToCp932Lossy(root);
    const auto refuse = [&](SystemText text, const std::string& reason) {
        const std::string message = boost::str(boost::format(Text(text)) % card % reason);
        WriteLog(message);
        outcome.Refuse(message);
    };
    if (!platform::SyncVolume(root)) {
        refuse(SystemText::EjectFailed, platform::SystemErrorText(platform::LastErrorCode()));
        return outcome;
    }
    LetGoOfCard(state);
    const platform::EjectResult result = ejector.Eject(root);
    switch (result.status) {
    case platform::EjectStatus::Ejected: {
        if (!result.detail.empty()) {
            WriteLog(Text(SystemText::EjectPowerOffFailed) + Utf8ToCp932Lossy(result.detail));
        }
        const std::string message = boost::str(boost::format(Text(SystemText::CardEjected)) % card);
        WriteLog(message);
        outcome.Tell(message);
        UnlistCard(state, root);
        break;
    }
    case platform::EjectStatus::NotRemovable: {
        const std::string message = boost::str(boost::format(Text(SystemText::EjectNotRemovable)) % card);
        // Why the system could not be asked (no udisks2, say) is for the log alone.
        WriteLog(result.detail.empty() ? message : message + " " + Utf8ToCp932Lossy(result.detail));
        outcome.Refuse(message);
        break;
    }
    case platform::EjectStatus::Busy:
    case platform::EjectStatus::Failed:
        refuse(result.status == platform::EjectStatus::Busy ? SystemText::EjectBusy : SystemText::EjectFailed,
               Utf8ToCp932Lossy(result.detail));
        // Still mounted: the user goes on where the card was let go.
        outcome.Merge(ChangeCard(state, ui, root));
        return outcome;
    }
    UpdateFreeSpace(state);
    return outcome;
}
