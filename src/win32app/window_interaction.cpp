/*
 * Carries a command's questions from its worker to the GUI thread. Each dialog runs inside
 * m_calls.Run, whose result is the user's answer, and CP932 texts become UTF-16 there. The lambdas
 * hold the arguments by reference, so they depend on Run returning only after they have finished.
 */
#include "win32app/window_interaction.h"

#include "core/copy_progress.h"
#include "win32app/control_factory.h"
#include "win32app/copy_progress_window.h"
#include "win32app/folder_chooser.h"
#include "win32app/gui_calls.h"
#include "win32app/message_box.h"
#include "win32app/new_name_dialog.h"

#include <shellapi.h>

#include <utility>

WindowInteraction::WindowInteraction(GuiCalls& calls)
    : m_calls(calls)
{
}

void WindowInteraction::SetOwner(HWND owner)
{
    m_owner = owner;
}

void WindowInteraction::ShowMessage(const std::string& text)
{
    m_calls.Run([&] { ProgramMessageBox::Warning(m_owner, FromCp932(text)); });
}

bool WindowInteraction::AskYesNo(const std::string& text)
{
    return m_calls.Run([&] { return ProgramMessageBox::Question(m_owner, FromCp932(text)); });
}

std::optional<std::string> WindowInteraction::AskName(const std::string& currentName, std::int32_t maxNameLength)
{
    return m_calls.Run([&] { return CNewNameDlg::Ask(m_owner, currentName, maxNameLength); });
}

std::optional<std::filesystem::path> WindowInteraction::ChooseFolder(const std::string& title,
                                                                     const std::filesystem::path& initial)
{
    return m_calls.Run([&] { return FolderChooser::Ask(m_owner, FromCp932(title), initial); });
}

std::unique_ptr<CopyProgress> WindowInteraction::OpenProgress(const std::string& title)
{
    // m_owner belongs to the GUI thread, so even this plain read goes through Run. The window
    // itself is opened from the calling thread, which hands on m_calls for it.
    const HWND owner = m_calls.Run([this] { return m_owner; });
    return OpenCopyProgressWindow(m_calls, owner, FromCp932(title));
}

// Shared by all instances, so one setOpener call changes every window.
std::function<bool(const std::filesystem::path& file)> WindowInteraction::s_opener;

void WindowInteraction::setOpener(std::function<bool(const std::filesystem::path& file)> opener)
{
    // Stored with no lock and not through Run, so set it while no command is opening a file.
    s_opener = std::move(opener);
}

bool WindowInteraction::OpenWithAssociatedProgram(const std::filesystem::path& file)
{
    return m_calls.Run([&] {
        // The opener's answer is returned as the result, and the shell is not asked after a false.
        if (s_opener) {
            return s_opener(file);
        }
        const HINSTANCE started = ::ShellExecuteW(m_owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        // ShellExecuteW's result is a number dressed as a handle: above 32 means started.
        return reinterpret_cast<INT_PTR>(started) > 32;
    });
}
