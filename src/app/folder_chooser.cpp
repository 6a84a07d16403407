/*
 * Asks for a folder with Qt's directory dialog, unless an answer was stored beforehand, which is
 * then used up by one call.
 */
#include "app/folder_chooser.h"

#include "app/qt_text.h"

#include <QFileDialog>

#include <utility>

// The outer optional tells whether an answer is waiting; an empty inner one stands for a cancelled
// dialog.
std::optional<std::optional<std::filesystem::path>> FolderChooser::s_nextAnswer;

std::optional<std::filesystem::path> FolderChooser::Ask(QWidget* owner, const QString& title,
                                                        const std::filesystem::path& initial)
{
    if (s_nextAnswer) {
        std::optional<std::filesystem::path> answer = std::move(*s_nextAnswer);
        // Moving from the inner value leaves the outer optional set, so without this the next Ask
        // would not show the dialog.
        s_nextAnswer.reset();
        return answer;
    }
    const QString chosen = QFileDialog::getExistingDirectory(owner, title, QtPath(initial));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return NativePath(chosen);
}

void FolderChooser::setNextAnswer(std::optional<std::filesystem::path> answer)
{
    s_nextAnswer = std::move(answer);
}
