#include "ops/drives.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/main_window_controls.h"
#include "platform/platform.h"

#include <boost/format.hpp>

#include <algorithm>
#include <charconv>

bool FindRemovableDrives(AppState& state)
{
    std::vector<std::filesystem::path> roots = platform::RemovableCardRoots();
    roots.insert(roots.end(), state.cardFolders.begin(), state.cardFolders.end());
    return FillDriveList(state, roots);
}

bool FillDriveList(AppState& state, const std::vector<std::filesystem::path>& roots)
{
    MainWindowControls& window = *state.mainDlg;
    window.ResetCombo(MainWindowControls::kDriveCombo);

    std::vector<std::string> entries;
    for (const std::filesystem::path& root : roots) {
        const std::optional<std::string> text = NativePathToCp932(root);
        if (!text) {
            // The drive list and Setting.ini keep CP932 texts; a root they cannot hold could not be found again.
            WriteLog(Text(SystemText::DriveNameUnusable) + NativePathToCp932Lossy(root));
            continue;
        }
        if (std::find(entries.begin(), entries.end(), *text) != entries.end()) {
            continue;
        }
        WriteLog(boost::str(boost::format(Text(SystemText::DriveFound)) % *text));
        entries.push_back(*text);
    }

    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        window.AppendComboEntry(MainWindowControls::kDriveCombo, entry);
    }
    if (entries.empty()) {
        return false;
    }
    window.SelectComboEntry(MainWindowControls::kDriveCombo, 0);
    return true;
}

std::filesystem::path ChosenCardRoot(AppState& state)
{
    const std::string drive = state.mainDlg->GetComboText(MainWindowControls::kDriveCombo);
    return drive.empty() ? std::filesystem::path() : Cp932ToNativePath(drive).value_or(std::filesystem::path());
}

void UpdateFreeSpace(AppState& state)
{
    std::string text;
    const std::filesystem::path root = ChosenCardRoot(state);
    if (!root.empty()) {
        if (const auto freeBytes = platform::FreeBytes(root)) {
            text = FormatFreeSpace(*freeBytes);
        }
    }
    state.mainDlg->SetFreeSpaceText(text);
}

std::string FormatFreeSpace(std::uint64_t freeBytes)
{
    return FormatMebibytes(static_cast<double>(freeBytes) / 1048576.0) + Text(SystemText::FreeSpaceSuffix);
}

std::string FormatMebibytes(double mebibytes)
{
    // to_chars rounds like printf's "%.1f" but never takes the locale's decimal comma.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mebibytes, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}
