#pragma once

#include "app/dialog_units.h"
#include "app/window_interaction.h"
#include "ops/transfer_options.h"
#include "ops/outcome.h"
#include "window/command_result.h"
#include "window/main_dialog_template.h"
#include "window/shown_state.h"
#include "window/status_bar_text.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class CardComboBox;
class CardWatch;
class CommandRunner;
class DragOutFolder;
class ItemListModel;
class MainStatusBar;
class PreviewPane;
class BackgroundPictures;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
struct AppState;

// The main window: every control the user works with, for the whole run. It
// shows the program's state as the command worker hands it over after each
// command, and turns each of the user's choices into a command with its inputs.
class CMainDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMainDlg(AppState& state);
    ~CMainDlg() override;

    // Opens the log and runs the start-up sequence; false when the program
    // must end (the reason has been logged and shown). The first folder's
    // items are then read on the command worker.
    bool OnInitDialog(const std::filesystem::path& programDir);

    CommandRunner& commandRunner() { return *m_runner; }
    // What keeps the drive list in step with the cards the system shows.
    CardWatch& cardWatch() { return *m_cardWatch; }
    // The dialog units the controls were placed with.
    const DialogUnits& dialogUnits() const { return m_units; }
    Interaction& interaction() { return m_ui; }
    PreviewPane& preview() { return *m_preview; }

    // Disables or enables every command control; enabling ends with
    // UpdateOptionControls. From a worker it is carried out on the GUI thread.
    void EnableControls(bool enable);
    // The backup check box and both edit fields follow the rewrite check box;
    // the fit and duplicates check boxes take input only for a folder with the
    // phone's limits, and keep their ticks meanwhile.
    void UpdateOptionControls();

    // The options box as the user left it; GUI thread.
    TransferOptions Options() const;

    // Ends a command on the worker: the window is handed the state to show,
    // with what the status bar says of the command when it is named, then the
    // outcome's messages are shown one by one.
    void Finish(const Outcome& outcome, std::optional<CommandKind> command = std::nullopt);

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
    // The item list's keys, which the view would otherwise take or pass on to the default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void ConnectItemList();
    // The item list's keys, double-click and context menu, as the native window has them too.
    void ConnectListGestures();
    // True when the key was the list's to act on.
    bool OnListKey(const QKeyEvent& key);
    // A press and a move far enough on the list's viewport start a drag out of
    // the list; true when the event started one.
    bool OnListMouseForDrag(const QEvent& event);
    // Offers the ticked items, or else the selected one, to a drop target as
    // files, copied off the card under their save-to-PC names.
    void DragItemsOut();
    // The menu of the list's commands at the point of the list's viewport.
    void ShowItemMenu(const QPoint& point);
    // Opens the one item, on the worker as the open button does.
    void OpenListItemAlone(std::optional<int> number);
    // The header's arrow on the column the items were last sorted by.
    void ShowSortIndicator();
    // Starts hearing of the volumes the system mounts and takes out.
    void WatchMounts();
    // True while a command runs, which a drag or a drop then hears of: a tip
    // beside the refused drag, a box for a drop.
    bool RefusesDropWhileBusy(bool dropped);
#ifdef Q_OS_WIN
    void AddAboutToSystemMenu();
#endif
    // Runs the command on the worker with the controls disabled, then finishes it.
    void RunCommand(CommandKind kind, std::function<Outcome()> command);
    // Hands the state, as the worker holds it now, to the GUI thread: one
    // hand-over for all of it, however many items changed, with the last
    // command's result when one ended.
    void Publish(std::optional<std::string> lastResult = std::nullopt);
    // Shows the state; GUI thread.
    void ShowState(ShownState shown, std::optional<std::string> lastResult);
    // Gives the keyboard focus back where a command took it from, as disabling a control drops it.
    void RestoreFocus();
    // Shows the list's selected item in the preview.
    void ShowPreview();
    void SetUpPictures();
    // Asks for the thumbnails of the rows in view and the next screenful.
    void WantThumbnails();
    // Hands what the picture workers made to the preview and the list.
    void TakePictures();
    void ShowModels(const ShownState& shown);
    void ShowCards(const ShownState& shown);
    void ShowOptions(const TransferOptions& options);
    void SaveAndExitIfIdle();
    void OnTreeSelectionChanged(QTreeWidgetItem* current);
    void OnDriveChanged(int index);
    void OnModelChanged(int index);
    void MoveSelectedItem(bool up);
    // The version box, modal over the main window.
    void ShowAbout();
    // Ctrl+Z and the window menu's "元に戻す": the last removal from the card put back.
    void ConnectUndo();
    void UndoIfIdle();
    // The menu's entry, greyed while there is nothing to undo or a command runs.
    void AddUndoTo(QMenu& menu);

    AppState& m_state;
    DialogUnits m_units;
    WindowInteraction m_ui;
    QComboBox* m_modelList = nullptr;
    CardComboBox* m_cardList = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTableView* m_list = nullptr;
    ItemListModel* m_listModel = nullptr;
    std::array<QPushButton*, kMainButtonNames.size()> m_buttons{};
    QLabel* m_freeSpace = nullptr;
    QCheckBox* m_rewriteCheck = nullptr;
    QCheckBox* m_backupCheck = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLineEdit* m_replaceEdit = nullptr;
    QCheckBox* m_fitPicturesCheck = nullptr;
    QCheckBox* m_allowDuplicatesCheck = nullptr;
    MainStatusBar* m_statusBar = nullptr;
    PreviewPane* m_preview = nullptr;
    // Destroyed before the widgets its arrivals go to.
    std::unique_ptr<BackgroundPictures> m_pictures;
    // What the status bar says; GUI thread.
    StatusBarText m_status;
    // What the window shows now but the items, which the list's model holds; GUI thread.
    ShownState m_shown;
    // Whether the user has the controls, or a command holds them. Kept on the
    // GUI thread, where the controls come back, so that leaving the moment
    // they do is never taken for leaving while the command still ran.
    bool m_controlsEnabled = true;
    // Where a press on a row of the list was, while its button is held.
    std::optional<QPoint> m_dragFrom;
    // Before the runner, which may still prepare a drag as the window closes.
    std::unique_ptr<DragOutFolder> m_dragOut;
    // The control that had the focus when a command took the controls; GUI thread.
    QPointer<QWidget> m_focusBeforeCommand;
    // Before the runner: the refreshes it still runs as the window closes use it.
    std::unique_ptr<CardWatch> m_cardWatch;
    std::unique_ptr<CommandRunner> m_runner;
};
