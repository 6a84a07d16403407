// The main window's side of MainWindowControls: every call may come from the
// command worker and is carried out on the GUI thread.
#include "app/main_dialog.h"

#include "app/card_combo_box.h"
#include "app/copy_progress_window.h"
#include "app/folder_chooser.h"
#include "app/folder_tree_adapter.h"
#include "app/gui_thread.h"
#include "app/item_list_model.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "app/qt_text.h"
#include "ops/drives.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

// Disabling greys out every input at once. Enabling first turns all of them on, then shows the
// pending rows and narrows the option controls again, so the order of the steps matters.
void CMainDlg::EnableControls(bool enable)
{
    RunOnGuiThread(this, [this, enable] {
        for (QComboBox* combo : m_combo) {
            combo->setEnabled(enable);
        }
        for (QPushButton* button : m_buttons) {
            button->setEnabled(enable);
        }
        for (QCheckBox* check : m_check) {
            check->setEnabled(enable);
        }
        for (QLineEdit* edit : m_edit) {
            edit->setEnabled(enable);
        }
        m_tree->setEnabled(enable);
        m_list->setEnabled(enable);
        if (enable) {
            // A command ends here; the rows it appended are all in view before the user works on.
            m_listModel->ShowPendingRows();
            // The loops above enabled the backup box and both edits whatever the rewrite box says.
            // This turns them off again when it is not ticked, and has to come after the loops.
            UpdateOptionControls();
        }
    });
}

// The backup box and the two edits are usable only while the rewrite box is ticked. A user's click
// on that box leads here, and so does the end of EnableControls(true).
void CMainDlg::UpdateOptionControls()
{
    RunOnGuiThread(this, [this] {
        const bool rewrite = m_check[0]->isChecked();
        m_check[1]->setEnabled(rewrite);
        for (QLineEdit* edit : m_edit) {
            edit->setEnabled(rewrite);
        }
    });
}

std::string CMainDlg::GetComboText(int combo)
{
    // The index is read and turned into text within one GUI-thread call, so the user cannot change
    // the choice in between. With nothing chosen the index is -1, which ComboEntryText answers
    // with an empty text.
    return RunOnGuiThread(
        this, [this, combo] { return ComboEntryText(combo, m_combo.at(static_cast<std::size_t>(combo))->currentIndex()); });
}

// Program code filling or choosing entries is not the user choosing one, so the
// box's change signals stay quiet.
void CMainDlg::ResetCombo(int combo)
{
    RunOnGuiThread(this, [this, combo] {
        // Combo 0 is the model list and 1 the drive list; at() throws std::out_of_range for any
        // other number, a negative one included.
        QComboBox* box = m_combo.at(static_cast<std::size_t>(combo));
        // Clearing moves the current index to -1. Unblocked, that would reach OnModelChanged or
        // OnDriveChanged and start a command.
        const QSignalBlocker blocker(box);
        box->clear();
    });
}

void CMainDlg::AppendComboEntry(int combo, const std::string& text)
{
    // The text is captured by reference, so this relies on RunOnGuiThread returning only after the
    // lambda has run.
    RunOnGuiThread(this, [this, combo, &text] {
        QComboBox* box = m_combo.at(static_cast<std::size_t>(combo));
        // Qt makes the first entry added to an empty box the current one, so even an append can
        // change the index from -1 to 0 and signal it.
        const QSignalBlocker blocker(box);
        box->addItem(FromCp932(text));
    });
}

int CMainDlg::ComboCount(int combo)
{
    return RunOnGuiThread(this, [this, combo] { return m_combo.at(static_cast<std::size_t>(combo))->count(); });
}

void CMainDlg::SelectComboEntry(int combo, int position)
{
    RunOnGuiThread(this, [this, combo, position] {
        QComboBox* box = m_combo.at(static_cast<std::size_t>(combo));
        const QSignalBlocker blocker(box);
        // A position of -1 leaves the box with no entry chosen.
        box->setCurrentIndex(position);
    });
}

int CMainDlg::SelectedComboEntry(int combo)
{
    return RunOnGuiThread(this, [this, combo] { return m_combo.at(static_cast<std::size_t>(combo))->currentIndex(); });
}

void CMainDlg::AppendCardEntry(const std::filesystem::path& root)
{
    RunOnGuiThread(this, [this, &root] {
        const QSignalBlocker blocker(m_cardList);
        m_cardList->addCardRoot(QtPath(root), QtPath(CardVolumeName(root)));
        // A mount point is longer than the narrow drive box; the opened list shows it whole.
        QAbstractItemView* view = m_cardList->view();
        // The list is never narrower than the box. With a box of 60 pixels, a widest entry of 150
        // and a frame of 1, it gets 152; with a widest entry of 40 it stays at 60.
        view->setMinimumWidth(std::max(m_cardList->width(), view->sizeHintForColumn(0) + 2 * view->frameWidth()));
    });
}

std::string CMainDlg::ComboEntryText(int combo, int position)
{
    return RunOnGuiThread(this, [this, combo, position] {
        // A bad position is tolerated where a bad combo number throws: with three entries, 0 to 2
        // give their texts, while -1 and 3 give an empty one.
        const QComboBox* box = m_combo.at(static_cast<std::size_t>(combo));
        // Model entries came from CP932 texts; a card root CP932 cannot hold gives an empty text.
        return position >= 0 && position < box->count() ? ToCp932(box->itemText(position)).value_or(std::string())
                                                         : std::string();
    });
}

void CMainDlg::SetEditText(int edit, const std::string& text)
{
    RunOnGuiThread(this, [this, edit, &text] { m_edit.at(static_cast<std::size_t>(edit))->setText(FromCp932(text)); });
}

bool CMainDlg::IsChecked(int check)
{
    return RunOnGuiThread(this, [this, check] { return m_check.at(static_cast<std::size_t>(check))->isChecked(); });
}

// Ticking from code does not emit clicked, so setting the rewrite box here leaves the controls
// that depend on it as they were until UpdateOptionControls runs.
void CMainDlg::SetChecked(int check, bool checked)
{
    RunOnGuiThread(this, [this, check, checked] { m_check.at(static_cast<std::size_t>(check))->setChecked(checked); });
}

std::string CMainDlg::GetEditText(int edit)
{
    return RunOnGuiThread(this, [this, edit] {
        // The edit fields accept only what CP932 can hold.
        return ToCp932(m_edit.at(static_cast<std::size_t>(edit))->text()).value_or(std::string());
    });
}

void CMainDlg::SetOpenButtonText(const std::string& text)
{
    RunOnGuiThread(this, [this, &text] { Button(MainButton::Open)->setText(FromCp932(text)); });
}

// Only the reference is handed out here, without a switch of thread; the model's own methods do
// that for each call. The dialog owns the model, so the reference must not outlive the window.
ItemListControl& CMainDlg::ItemList()
{
    return *m_listModel;
}

FolderTreeControl& CMainDlg::FolderTree()
{
    return *m_treeAdapter;
}

void CMainDlg::SetFreeSpaceText(const std::string& text)
{
    RunOnGuiThread(this, [this, &text] { m_freeSpace->setText(FromCp932(text)); });
}

void CMainDlg::ShowMessage(const std::string& text)
{
    RunOnGuiThread(this, [this, &text] { MessageBox::warning(this, FromCp932(text)); });
}

bool CMainDlg::AskYesNo(const std::string& text)
{
    // Any answer other than Yes counts as false.
    return RunOnGuiThread(this, [this, &text] { return MessageBox::question(this, FromCp932(text)) == QMessageBox::Yes; });
}

std::optional<std::string> CMainDlg::AskName(const std::string& currentName, std::int32_t maxNameLength)
{
    return RunOnGuiThread(this, [&] { return CNewNameDlg::Ask(this, currentName, maxNameLength); });
}

std::optional<std::filesystem::path> CMainDlg::BrowseForFolder(const std::string& title,
                                                              const std::filesystem::path& initial)
{
    return RunOnGuiThread(this, [&] { return FolderChooser::Ask(this, FromCp932(title), initial); });
}

void CMainDlg::OpenWithAssociatedProgram(const std::filesystem::path& file)
{
    // Built from a local path rather than parsed as a URL, so characters such as # or % in a file
    // name keep their plain meaning.
    const QUrl url = QUrl::fromLocalFile(QtPath(file));
    RunOnGuiThread(this, [&url] { QDesktopServices::openUrl(url); });
}

std::unique_ptr<CopyProgress> CMainDlg::OpenCopyProgress(const std::string& title)
{
    // Unlike its neighbours, this runs on the calling thread, so getting to the GUI thread is left
    // to OpenCopyProgressWindow.
    return OpenCopyProgressWindow(this, FromCp932(title));
}

void CMainDlg::EndDialog()
{
    // Calls done() rather than reject(), which this class overrides to save and exit: that would
    // begin another save, or do nothing while a command is running.
    RunOnGuiThread(this, [this] { QDialog::done(QDialog::Rejected); });
}
