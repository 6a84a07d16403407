/*
 * Carries a command's questions to the user: CP932 texts become Qt strings, the dialog or desktop
 * call runs through RunOnGuiThread with the owner widget, and its answer comes back as the return
 * value. The object keeps only a reference to the owner, which must outlive it.
 */
#include "app/window_interaction.h"

#include "app/copy_progress_window.h"
#include "app/folder_chooser.h"
#include "app/gui_thread.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "app/qt_text.h"
#include "core/copy_progress.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

WindowInteraction::WindowInteraction(QWidget& owner)
    : m_owner(owner)
{
}

void WindowInteraction::ShowMessage(const std::string& text)
{
    // The text is captured by reference, which holds only while the caller waits for the dialog to
    // close.
    RunOnGuiThread(&m_owner, [this, &text] { MessageBox::warning(&m_owner, FromCp932(text)); });
}

bool WindowInteraction::AskYesNo(const std::string& text)
{
    // Just the Yes button gives true; any other way of closing the question counts as no.
    return RunOnGuiThread(&m_owner,
                          [this, &text] { return MessageBox::question(&m_owner, FromCp932(text)) == QMessageBox::Yes; });
}

std::optional<std::string> WindowInteraction::AskName(const std::string& currentName, std::int32_t maxNameLength)
{
    return RunOnGuiThread(&m_owner, [&] { return CNewNameDlg::Ask(&m_owner, currentName, maxNameLength); });
}

std::optional<std::filesystem::path> WindowInteraction::ChooseFolder(const std::string& title,
                                                                     const std::filesystem::path& initial)
{
    return RunOnGuiThread(&m_owner, [&] { return FolderChooser::Ask(&m_owner, FromCp932(title), initial); });
}

std::unique_ptr<CopyProgress> WindowInteraction::OpenProgress(const std::string& title)
{
    return OpenCopyProgressWindow(&m_owner, FromCp932(title));
}

bool WindowInteraction::OpenWithAssociatedProgram(const std::filesystem::path& file)
{
    const QUrl url = QUrl::fromLocalFile(QtPath(file));
    return RunOnGuiThread(&m_owner, [&url] { return QDesktopServices::openUrl(url); });
}
