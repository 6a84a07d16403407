#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

// The program's folder chooser. Tests answer in advance, so a GUI test never
// waits for a click.
class FolderChooser {
public:
    // Modal over the owner, opening at the folder; call on the GUI thread.
    static std::optional<std::filesystem::path> Ask(QWidget* owner, const QString& title,
                                                    const std::filesystem::path& initial);
    // The next Ask returns this without showing anything (nothing: as if cancelled).
    static void setNextAnswer(std::optional<std::filesystem::path> answer);

private:
    static std::optional<std::optional<std::filesystem::path>> s_nextAnswer;
};
