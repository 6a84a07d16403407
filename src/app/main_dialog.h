#pragma once

#include "app/dialog_units.h"
#include "app/main_dialog_template.h"
#include "ops/main_window_controls.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <memory>

class CardComboBox;
class CardWatch;
class CommandRunner;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FolderTreeAdapter;
class ItemListModel;
class QTableView;
class QTreeWidget;
struct AppState;


// The main window: every control the user works with, for the whole run.
// Workers reach its controls through MainWindowControls; each call is carried
// out on the GUI thread.
class CMainDlg : public QDialog, public MainWindowControls {
    Q_OBJECT
public:
    explicit CMainDlg(AppState& state);
    ~CMainDlg() override;

    // Opens the log and runs the start-up sequence; false when the program
    // must end (the reason has been logged and shown). The first folder's
    // list is then filled on the command worker.
    bool OnInitDialog(const std::filesystem::path& programDir);

    CommandRunner& commandRunner() { return *m_runner; }
    // What keeps the drive list in step with the cards the system shows.
    CardWatch& cardWatch() { return *m_cardWatch; }
    // The dialog units the controls were placed with.
    const DialogUnits& dialogUnits() const { return m_units; }

    void EnableControls(bool enable) override;
    void UpdateOptionControls() override;
    std::string GetComboText(int combo) override;
    void ResetCombo(int combo) override;
    void AppendComboEntry(int combo, const std::string& text) override;
    int ComboCount(int combo) override;
    void SelectComboEntry(int combo, int position) override;
    int SelectedComboEntry(int combo) override;
    void AppendCardEntry(const std::filesystem::path& root) override;
    std::string ComboEntryText(int combo, int position) override;
    std::string GetEditText(int edit) override;
    void SetEditText(int edit, const std::string& text) override;
    bool IsChecked(int check) override;
    void SetChecked(int check, bool checked) override;
    void SetOpenButtonText(const std::string& text) override;
    ItemListControl& ItemList() override;
    FolderTreeControl& FolderTree() override;
    void SetFreeSpaceText(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) override;
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                         const std::filesystem::path& initial) override;
    void OpenWithAssociatedProgram(const std::filesystem::path& file) override;
    std::unique_ptr<CopyProgress> OpenCopyProgress(const std::string& title) override;
    void EndDialog() override;

protected:
    // Esc and the close box save and exit, as the save-and-exit button does.
    void reject() override;
    // Local files and folders dropped anywhere on the window go to the card.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#else
    void contextMenuEvent(QContextMenuEvent* event) override;
#endif

private:
    void BuildControls();
    // The template control of that name, made by BuildControls.
    template <typename Widget>
    Widget* Control(const char* objectName) const;
    QPushButton* Button(MainButton which) const;
    void SetUpItemList();
    void ConnectHandlers();
    // The buttons that start card commands on the worker.
    void ConnectCardCommands();
#ifdef Q_OS_WIN
    void AddAboutToSystemMenu();
#endif
    void SaveAndExitIfIdle();
    void OnTreeSelectionChanged();
    void OnDriveChanged();
    void OnModelChanged();
    // The version box, modal over the main window.
    void ShowAbout();

    AppState& m_state;
    DialogUnits m_units;
    std::array<QComboBox*, 2> m_combo{};
    // The drive list, m_combo's second entry, as the box it is.
    CardComboBox* m_cardList = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTableView* m_list = nullptr;
    ItemListModel* m_listModel = nullptr;
    std::unique_ptr<FolderTreeAdapter> m_treeAdapter;
    std::array<QPushButton*, kMainButtonNames.size()> m_buttons{};
    QLabel* m_freeSpace = nullptr;
    std::array<QCheckBox*, 2> m_check{};
    std::array<QLineEdit*, 2> m_edit{};
    // Before the runner: the refreshes it still runs as the window closes use it.
    std::unique_ptr<CardWatch> m_cardWatch;
    std::unique_ptr<CommandRunner> m_runner;
};
