#include "ops/settings.h"

#include "config/ascii_case.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_tree.h"
#include "ops/item_texts.h"
#include "ops/model_selection.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Every key lives in the section with the empty name.
const std::string kSection;
// The numbers Setting.ini gives the option box's fields: EDIT0 and CHECKBOX0,
// EDIT1 and CHECKBOX1.
constexpr int kFindIndex = 0;
constexpr int kReplacementIndex = 1;
constexpr int kRewriteIndex = 0;
constexpr int kBackupIndex = 1;
// The options that came after the byte rewrite go by name: the numbered
// CHECKBOXn keys follow the boxes of the window they were first written for,
// and a file left by that window or by a program numbering its boxes
// otherwise could hold a CHECKBOX2 that meant something else. A name is ours
// alone, and a file without it gives the option its default.
const std::string kFitPicturesKey = "FIT_PICTURES";
const std::string kAllowDuplicatesKey = "ALLOW_DUPLICATES";
// A user folder is stored by its first bytes only; "[" + three bytes + "]" is the form found again.
constexpr std::size_t kUserFolderKeyLength = 5;

std::filesystem::path SettingsPath(const AppState& state)
{
    return state.files.settingsDir / "Setting.ini";
}

std::string Indexed(const char* key, int index)
{
    return key + FormatNumber(index, 0);
}

// Only a stored 1 or 0 decides a box: a value edited by hand into anything
// else leaves the default.
bool StoredTick(const CIniFile& settings, const std::string& key, bool fallback)
{
    const std::int64_t value = settings.GetInt(kSection, key);
    return value == 1 || value == 0 ? value == 1 : fallback;
}

// A model is found by the beginning of its name, ignoring the case of ASCII
// letters; an empty text therefore finds the first. Without any match the first is chosen.
std::string StoredModel(const AppState& state, const std::string& text)
{
    const std::string wanted = ToLowerAscii(text);
    const auto found = std::find_if(state.models.begin(), state.models.end(),
                                    [&](const std::string& model) { return ToLowerAscii(model).starts_with(wanted); });
    return found != state.models.end() ? *found : state.models.empty() ? std::string() : state.models.front();
}

// Card roots are paths: a stored one is found again only whole and in its own
// case, so a card that has gone is never replaced by one whose name merely begins alike.
void ChooseStoredCard(AppState& state, const std::string& text)
{
    ChooseCard(state, [&](const CardRoot& root) { return !root.text.empty() && root.text == text; });
}

bool NamesUserFolder(const std::string& value)
{
    return value.size() >= kUserFolderKeyLength && value.front() == '[' && value.find(']') == kUserFolderKeyLength - 1;
}

// The stored folder: a user folder is found by the first bytes of its tree text.
std::optional<FolderRef> StoredFolder(const FolderTree& tree, const std::string& value)
{
    if (!NamesUserFolder(value)) {
        const FolderRef section{value, std::nullopt};
        return tree.Shows(section) ? std::optional<FolderRef>(section) : tree.FirstFolder();
    }
    if (tree.HasUserFolderRoot()) {
        for (const UserFolder& folder : tree.userFolders) {
            if (UserFolderNodeText(folder.name, folder.number, folder.times).find(value) != std::string::npos) {
                return FolderRef{Text(SystemText::UserFolderSection), folder.number};
            }
        }
    }
    return tree.FirstFolder();
}

std::string StoredFolderText(const FolderTree& tree, const FolderRef& folder)
{
    if (!folder.userFolder) {
        return folder.section;
    }
    const UserFolder* userFolder = tree.FindUserFolder(*folder.userFolder);
    const std::string text =
        userFolder != nullptr ? UserFolderNodeText(userFolder->name, userFolder->number, userFolder->times) : std::string();
    return text.substr(0, kUserFolderKeyLength);
}

} // namespace

TransferOptions RestoreSettings(AppState& state)
{
    CIniFile settings;
    const bool stored = settings.Load(SettingsPath(state));
    state.model = StoredModel(state, stored ? settings.GetString(kSection, "MACHINE") : std::string());
    if (stored) {
        ChooseStoredCard(state, settings.GetString(kSection, "DRIVE"));
    }
    LoadModelDefinition(state);
    BuildFolderTree(state);
    state.tree.selected = stored ? StoredFolder(state.tree, settings.GetString(kSection, "FOLDER"))
                                 : state.tree.FirstFolder();

    TransferOptions options;
    RewriteOptions& rewrite = options.rewrite;
    rewrite.find = settings.GetString(kSection, Indexed("EDIT", kFindIndex));
    rewrite.replacement = settings.GetString(kSection, Indexed("EDIT", kReplacementIndex));
    rewrite.rewrite = StoredTick(settings, Indexed("CHECKBOX", kRewriteIndex), rewrite.rewrite);
    rewrite.backup = StoredTick(settings, Indexed("CHECKBOX", kBackupIndex), rewrite.backup);
    options.fitPictures = StoredTick(settings, kFitPicturesKey, options.fitPictures);
    options.allowDuplicates = StoredTick(settings, kAllowDuplicatesKey, options.allowDuplicates);
    return options;
}

void SaveSettings(const AppState& state, const TransferOptions& options)
{
    CIniFile settings;
    if (!state.model.empty()) {
        settings.SetString(kSection, "MACHINE", state.model);
    }
    if (state.tree.selected) {
        settings.SetString(kSection, "FOLDER", StoredFolderText(state.tree, *state.tree.selected));
    }
    const RewriteOptions& rewrite = options.rewrite;
    settings.SetString(kSection, Indexed("EDIT", kFindIndex), rewrite.find);
    settings.SetInt(kSection, Indexed("CHECKBOX", kRewriteIndex), rewrite.rewrite ? 1 : 0);
    settings.SetString(kSection, Indexed("EDIT", kReplacementIndex), rewrite.replacement);
    settings.SetInt(kSection, Indexed("CHECKBOX", kBackupIndex), rewrite.backup ? 1 : 0);
    settings.SetInt(kSection, kFitPicturesKey, options.fitPictures ? 1 : 0);
    settings.SetInt(kSection, kAllowDuplicatesKey, options.allowDuplicates ? 1 : 0);
    if (!state.card.text.empty()) {
        settings.SetString(kSection, "DRIVE", state.card.text);
    } else if (!state.card.path.empty()) {
        WriteLog(Text(SystemText::DriveNotStorable) + NativePathToCp932Lossy(state.card.path));
    }
    // An installed copy's settings folder is made on the first save.
    std::error_code error;
    std::filesystem::create_directories(state.files.settingsDir, error);
    if (!settings.Save(SettingsPath(state))) {
        WriteLog(Text(SystemText::SettingsNotSaved));
    }
}
