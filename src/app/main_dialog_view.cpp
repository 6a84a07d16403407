// The main window's side of the state: what the command worker hands over
// is shown here, on the GUI thread, and the options box is read here.
#include "app/main_dialog.h"

#include "app/card_combo_box.h"
#include "app/folder_tree_view.h"
#include "app/gui_thread.h"
#include "app/item_list_model.h"
#include "app/preview_pane.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/system_texts.h"
#include "ops/drives.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>

void CMainDlg::EnableControls(bool enable)
{
    RunOnGuiThread(this, [this, enable] {
        if (!enable && m_controlsEnabled) {
            m_focusBeforeCommand = focusWidget();
        }
        m_controlsEnabled = enable;
        m_modelList->setEnabled(enable);
        m_cardList->setEnabled(enable);
        for (QPushButton* button : m_buttons) {
            button->setEnabled(enable);
        }
        for (QWidget* option : std::initializer_list<QWidget*>{m_rewriteCheck, m_backupCheck, m_findEdit, m_replaceEdit,
                                                                         m_fitPicturesCheck, m_allowDuplicatesCheck}) {
            option->setEnabled(enable);
        }
        m_tree->setEnabled(enable);
        m_list->setEnabled(enable);
        m_preview->SetEnabled(enable);
        if (enable) {
            UpdateOptionControls();
            RestoreFocus();
        }
    });
}

void CMainDlg::ShowPreview()
{
    m_preview->Show(m_listModel->Items().SelectedItem());
}

void CMainDlg::RestoreFocus()
{
    // Whatever took the focus meanwhile (the user, a dialog that closed) keeps it; a window that
    // had none before the command gets none, as Qt gives a window its first focus itself.
    if (focusWidget() != nullptr || m_focusBeforeCommand == nullptr) {
        return;
    }
    if (m_focusBeforeCommand->isEnabled() && m_focusBeforeCommand->isVisible()) {
        m_focusBeforeCommand->setFocus(Qt::OtherFocusReason);
    } else {
        focusNextChild();
    }
}

void CMainDlg::UpdateOptionControls()
{
    const bool rewrite = m_rewriteCheck->isChecked();
    m_backupCheck->setEnabled(rewrite);
    m_findEdit->setEnabled(rewrite);
    m_replaceEdit->setEnabled(rewrite);
    // Both change nothing where the model gives the folder no limits.
    m_fitPicturesCheck->setEnabled(m_shown.folderHasPhoneLimits);
    m_allowDuplicatesCheck->setEnabled(m_shown.folderHasPhoneLimits);
}

void CMainDlg::Publish(std::optional<std::string> lastResult)
{
    // Copied here, on the worker, so the GUI thread never reads the state a command changes.
    ShownState shown = ShownStateOf(m_state);
    RunOnGuiThread(this, [this, &shown, &lastResult] { ShowState(std::move(shown), std::move(lastResult)); });
}

void CMainDlg::ShowState(ShownState shown, std::optional<std::string> lastResult)
{
    ShowModels(shown);
    ShowCards(shown);
    // Also when only the selection differs: a click the command did not take (the user kept
    // changes that belong to another folder) is taken back.
    if (shown.tree != m_shown.tree || FolderOfNode(m_tree->currentItem()) != shown.tree.selected) {
        ShowFolderTree(*m_tree, shown.tree);
    }
    m_status.ShowItems(shown.items);
    if (lastResult) {
        m_status.SetLastResult(std::move(*lastResult));
    }
    m_statusBar->Show(m_status);
    // Moved, not copied: the GUI thread keeps one copy of the items, the list's.
    m_listModel->Show(std::move(shown.items));
    ShowPreview();
    WantThumbnails();
    ShowSortIndicator();
    m_freeSpace->setText(FromCp932(shown.freeSpaceText));
    Button(MainButton::Open)->setText(
        FromCp932(Text(shown.userFolderList ? SystemText::CreateFolderButton : SystemText::OpenButton)));
    m_shown = std::move(shown);
    // The folder shown decides whether the picture options apply; while a
    // command runs they stay disabled, and enabling sets them again.
    if (m_controlsEnabled) {
        UpdateOptionControls();
    }
}

// Program code filling or choosing entries is not the user choosing one, so the
// boxes' change signals stay quiet.
void CMainDlg::ShowModels(const ShownState& shown)
{
    const QSignalBlocker blocker(m_modelList);
    if (shown.models != m_shown.models) {
        m_modelList->clear();
        for (const std::string& model : shown.models) {
            m_modelList->addItem(FromCp932(model));
        }
    }
    const auto chosen = std::find(shown.models.begin(), shown.models.end(), shown.model);
    m_modelList->setCurrentIndex(chosen == shown.models.end() ? -1 : static_cast<int>(chosen - shown.models.begin()));
}

void CMainDlg::ShowCards(const ShownState& shown)
{
    const QSignalBlocker blocker(m_cardList);
    if (shown.cardRoots != m_shown.cardRoots) {
        m_cardList->clear();
        for (const CardRoot& root : shown.cardRoots) {
            m_cardList->addCardRoot(QtPath(root.path), QtPath(CardVolumeName(root.path)));
        }
        // A mount point is longer than the narrow drive box; the opened list shows it whole.
        QAbstractItemView* view = m_cardList->view();
        view->setMinimumWidth(std::max(m_cardList->width(), view->sizeHintForColumn(0) + 2 * view->frameWidth()));
    }
    const auto chosen = std::find_if(shown.cardRoots.begin(), shown.cardRoots.end(),
                                     [&](const CardRoot& root) { return !shown.card.empty() && root.path == shown.card; });
    m_cardList->setCurrentIndex(chosen == shown.cardRoots.end() ? -1 : static_cast<int>(chosen - shown.cardRoots.begin()));
}

TransferOptions CMainDlg::Options() const
{
    // The edit fields accept only what CP932 can hold.
    const RewriteOptions rewrite{m_rewriteCheck->isChecked(), m_backupCheck->isChecked(),
                                 ToCp932(m_findEdit->text()).value_or(std::string()),
                                 ToCp932(m_replaceEdit->text()).value_or(std::string())};
    return {rewrite, m_fitPicturesCheck->isChecked(), m_allowDuplicatesCheck->isChecked()};
}

void CMainDlg::ShowOptions(const TransferOptions& options)
{
    m_rewriteCheck->setChecked(options.rewrite.rewrite);
    m_backupCheck->setChecked(options.rewrite.backup);
    m_findEdit->setText(FromCp932(options.rewrite.find));
    m_replaceEdit->setText(FromCp932(options.rewrite.replacement));
    m_fitPicturesCheck->setChecked(options.fitPictures);
    m_allowDuplicatesCheck->setChecked(options.allowDuplicates);
    UpdateOptionControls();
}

