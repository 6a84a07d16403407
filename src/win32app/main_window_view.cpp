// The main window's side of the state: what the command worker hands over
// is shown here, on the GUI thread, and the options box is read here.
#include "win32app/main_window.h"

#include "core/system_texts.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The controls a running command takes from the user, by template name.
constexpr std::initializer_list<const char*> kCommandControls = {
    "modelList",   "driveList",        "rewriteCheck",         "backupCheck", "findEdit",
    "replaceEdit", "fitPicturesCheck", "allowDuplicatesCheck", "folderTree",  "itemList"};

} // namespace

void MainWindow::EnableControls(bool enable)
{
    m_calls.Run([this, enable] {
        if (!enable && m_controlsEnabled) {
            HWND focus = ::GetFocus();
            m_focusBeforeCommand = ::IsChild(m_window, focus) ? focus : nullptr;
        }
        m_controlsEnabled = enable;
        for (const char* name : kCommandControls) {
            ::EnableWindow(Control(name), enable);
        }
        for (const char* name : kMainButtonNames) {
            ::EnableWindow(Control(name), enable);
        }
        m_preview->SetEnabled(enable);
        if (enable) {
            UpdateOptionControls();
            RestoreFocus();
        }
    });
}

void MainWindow::ShowPreview()
{
    m_preview->Show(m_list->Items().SelectedItem());
}

void MainWindow::RestoreFocus()
{
    if (::GetActiveWindow() != m_window || ::IsChild(m_window, ::GetFocus())) {
        return;
    }
    HWND target = m_focusBeforeCommand != nullptr && ::IsWindowEnabled(m_focusBeforeCommand)
                      ? m_focusBeforeCommand
                      : ::GetNextDlgTabItem(m_window, nullptr, FALSE);
    if (target != nullptr) {
        ::SetFocus(target);
    }
}

bool MainWindow::IsChecked(const char* objectName) const
{
    return ::SendMessageW(Control(objectName), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::UpdateOptionControls()
{
    const bool rewrite = IsChecked("rewriteCheck");
    for (const char* name : {"backupCheck", "findEdit", "replaceEdit"}) {
        ::EnableWindow(Control(name), rewrite);
    }
    // Both change nothing where the model gives the folder no limits.
    for (const char* name : {"fitPicturesCheck", "allowDuplicatesCheck"}) {
        ::EnableWindow(Control(name), m_shown.folderHasPhoneLimits);
    }
}

void MainWindow::Publish(std::optional<std::string> lastResult)
{
    // Copied here, on the worker, so the GUI thread never reads the state a command changes.
    ShownState shown = ShownStateOf(m_state);
    m_calls.Run([this, &shown, &lastResult] { ShowState(std::move(shown), std::move(lastResult)); });
}

void MainWindow::ShowState(ShownState shown, std::optional<std::string> lastResult)
{
    ShowModels(shown);
    ShowCards(shown);
    // Also when only the selection differs: a click the command did not take (the user kept
    // changes that belong to another folder) is taken back.
    if (shown.tree != m_shown.tree || m_tree->SelectedFolder() != shown.tree.selected) {
        m_tree->Show(shown.tree);
    }
    m_status.ShowItems(shown.items);
    if (lastResult) {
        m_status.SetLastResult(std::move(*lastResult));
    }
    m_statusBar->Show(m_status);
    // Moved, not copied: the GUI thread keeps one copy of the items, the list's.
    m_list->Show(std::move(shown.items));
    ShowPreview();
    ::SetWindowTextW(Control("freeSpaceText"), FromCp932(shown.freeSpaceText).c_str());
    ::SetWindowTextW(Button(MainButton::Open),
                     FromCp932(Text(shown.userFolderList ? SystemText::CreateFolderButton : SystemText::OpenButton)).c_str());
    m_shown = std::move(shown);
    // The folder shown decides whether the picture options apply; while a
    // command runs they stay disabled, and enabling sets them again.
    if (m_controlsEnabled) {
        UpdateOptionControls();
    }
}

// Program code filling or choosing entries sends no CBN_SELCHANGE, so nothing
// here is taken for the user's choice.
void MainWindow::ShowModels(const ShownState& shown)
{
    HWND models = Control("modelList");
    if (shown.models != m_shown.models) {
        ::SendMessageW(models, CB_RESETCONTENT, 0, 0);
        for (const std::string& model : shown.models) {
            ::SendMessageW(models, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FromCp932(model).c_str()));
        }
    }
    const auto chosen = std::find(shown.models.begin(), shown.models.end(), shown.model);
    ::SendMessageW(models, CB_SETCURSEL, chosen == shown.models.end() ? static_cast<WPARAM>(-1)
                                                                      : static_cast<WPARAM>(chosen - shown.models.begin()), 0);
}

void MainWindow::ShowCards(const ShownState& shown)
{
    if (shown.cardRoots != m_shown.cardRoots) {
        m_cardList.Show(shown.cardRoots);
    }
    const auto chosen = std::find_if(shown.cardRoots.begin(), shown.cardRoots.end(),
                                     [&](const CardRoot& root) { return !shown.card.empty() && root.path == shown.card; });
    ::SendMessageW(Control("driveList"), CB_SETCURSEL,
                   chosen == shown.cardRoots.end() ? static_cast<WPARAM>(-1)
                                                   : static_cast<WPARAM>(chosen - shown.cardRoots.begin()), 0);
}

TransferOptions MainWindow::Options() const
{
    // The edit fields accept only what CP932 can hold.
    const RewriteOptions rewrite{IsChecked("rewriteCheck"), IsChecked("backupCheck"),
                                 ToCp932(WindowText(Control("findEdit"))).value_or(std::string()),
                                 ToCp932(WindowText(Control("replaceEdit"))).value_or(std::string())};
    return {rewrite, IsChecked("fitPicturesCheck"), IsChecked("allowDuplicatesCheck")};
}

void MainWindow::SetChecked(const char* objectName, bool checked)
{
    ::SendMessageW(Control(objectName), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::ShowOptions(const TransferOptions& options)
{
    SetChecked("rewriteCheck", options.rewrite.rewrite);
    SetChecked("backupCheck", options.rewrite.backup);
    ::SetWindowTextW(Control("findEdit"), FromCp932(options.rewrite.find).c_str());
    ::SetWindowTextW(Control("replaceEdit"), FromCp932(options.rewrite.replacement).c_str());
    SetChecked("fitPicturesCheck", options.fitPictures);
    SetChecked("allowDuplicatesCheck", options.allowDuplicates);
    UpdateOptionControls();
}
