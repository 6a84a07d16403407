/*
 * Brings a model and a card together in one AppState that the commands then work on. Opening runs
 * in a fixed order: refill the model list, pick and load a model, settle the card root, set the
 * claim, list the card, check the lock when writing, build the folder tree. A step that cannot go
 * on returns a Failure and leaves the later ones undone. Folder arguments are looked up in the
 * tree, so they can be resolved only after a successful Open; the reference found is what
 * ShowFolder takes.
 */
#include "cli/card_view.h"

#include "cli/item_number.h"
#include "cli/terminal_text.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "platform/platform.h"

#include <algorithm>

CardView::CardView(const std::filesystem::path& programDir, const std::filesystem::path& modelDir,
                   std::ostream* progressOut)
    : m_ui(progressOut)
{
    InitProgramEnvironment(m_state, programDir);
    if (!modelDir.empty()) {
        // Replaces the whole list, so the definitions are then looked for in this one folder only.
        m_state.files.modelDirs = {modelDir};
    }
}

const std::vector<std::string>& CardView::Models()
{
    // The list is filled anew on each call, and the reference returned is to the state's own
    // vector: a later call changes what an earlier caller still holds.
    FillModelList(m_state);
    return m_state.models;
}

std::string CardView::NoModelsReason() const
{
    std::string folders;
    for (const std::filesystem::path& folder : m_state.files.modelDirs) {
        folders += (folders.empty() ? "" : " or ") + PathToTerminal(folder);
    }
    return "no model definition in " + folders;
}

std::optional<CardView::Failure> CardView::Open(const std::string& model, const std::filesystem::path& card,
                                                CardClaim::Purpose purpose)
{
    const std::vector<std::string>& models = Models();
    if (models.empty()) {
        return Failure{NoModelsReason()};
    }
    // An empty name takes the first model. The check for an empty list has to come before this, or
    // begin() would equal end() and be reported as an unknown model.
    const auto chosen = model.empty() ? models.begin() : std::find(models.begin(), models.end(), model);
    if (chosen == models.end()) {
        return Failure{"no such model: " + Cp932ToTerminal(model), true};
    }
    m_state.model = *chosen;
    LoadModelDefinition(m_state);
    if (m_state.modelDef->sectionNames.empty()) {
        return Failure{"the model definition holds no folder: " + Cp932ToTerminal(*chosen)};
    }

    const std::vector<std::filesystem::path> roots =
        card.empty() ? platform::RemovableCardRoots() : std::vector<std::filesystem::path>{card};
    if (roots.empty()) {
        return Failure{"no removable card found; name the card folder with --card"};
    }
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    if (!std::filesystem::is_directory(roots.front(), error)) {
        return Failure{"no card folder at " + PathToTerminal(roots.front()), true};
    }
    // The claim has to be in the state with its purpose before the card is listed, and only then
    // can the refusal be asked for below.
    m_state.cardClaim = CardClaim(purpose);
    ListCardRoots(m_state, {roots.front()});
    // Nothing of the card is read before its lock is held, so what is read is what is written back.
    if (purpose == CardClaim::Purpose::Writing) {
        if (m_state.cardClaim.WriteRefusal()) {
            const std::string card = PathToTerminal(roots.front());
            return Failure{m_state.cardClaim.InUseByAnother()
                               ? "the card at " + card + " is in use by another copy of Quillfern; nothing was changed"
                               : "the card at " + card + " cannot be locked for writing; nothing was changed"};
        }
    }
    BuildFolderTree(m_state);
    return std::nullopt;
}

std::optional<FolderRef> CardView::FindFolder(const std::string& argument) const
{
    const FolderTree& tree = m_state.tree;
    const std::string& userFolders = Text(SystemText::UserFolderSection);
    if (!argument.starts_with(userFolders + "/")) {
        return tree.HasSection(argument) ? std::optional<FolderRef>(FolderRef{argument, std::nullopt}) : std::nullopt;
    }
    // The 1 skips the slash. With "#12" the number 12 is looked for; "#abc" gives no number, so
    // the whole text, "#" included, is compared with the folder names.
    const std::string wanted = argument.substr(userFolders.size() + 1);
    // "#1", as folders prints it, or "#001", as the folder's name on the
    // card holds it: the number read as every item number is.
    const std::optional<int> number =
        wanted.starts_with("#") ? ParseItemNumber(std::string_view(wanted).substr(1)) : std::nullopt;
    const auto findWhere = [&](auto matches) {
        return std::find_if(tree.userFolders.begin(), tree.userFolders.end(), matches);
    };
    const auto named = number ? findWhere([wantedNumber = *number](const UserFolder& folder) {
        return folder.number == wantedNumber;
    })
                              : findWhere([&wanted](const UserFolder& folder) { return folder.name == wanted; });
    if (named == tree.userFolders.end()) {
        return std::nullopt;
    }
    // The reference carries the number even when the folder was found by its name; of several with
    // the same name the first is taken.
    return FolderRef{userFolders, named->number};
}

Outcome CardView::ShowFolder(const FolderRef& folder)
{
    return ChangeFolder(m_state, m_ui, folder);
}
