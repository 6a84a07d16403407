#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

// The program's folder chooser. Tests answer in advance, so a test never
// waits for a click.
class FolderChooser {
public:
    // Modal over the owner, opening at the folder; call on the GUI thread.
    // Nothing when the user cancelled or no chooser could be shown.
    static std::optional<std::filesystem::path> Ask(HWND owner, const std::wstring& title,
                                                    const std::filesystem::path& initial);
    // The next Ask returns this without showing anything (nothing: as if cancelled).
    static void setNextAnswer(std::optional<std::filesystem::path> answer);

private:
    static std::optional<std::optional<std::filesystem::path>> s_nextAnswer;
};
