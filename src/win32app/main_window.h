#pragma once

#include "ops/transfer_options.h"
#include "ops/outcome.h"
#include "win32app/card_combo.h"
#include "win32app/control_factory.h"
#include "win32app/folder_tree_view.h"
#include "win32app/gui_calls.h"
#include "win32app/item_list_view.h"
#include "win32app/preview_pane.h"
#include "win32app/status_bar.h"
#include "win32app/window_interaction.h"
#include "window/command_result.h"
#include "window/main_dialog_template.h"
#include "window/shown_state.h"
#include "window/status_bar_text.h"

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BackgroundPictures;
class CardWatch;
class CommandRunner;
class DragOutFolder;
struct AppState;

// The main window: every control the user works with, for the whole run. It
// shows the program's state as the command worker hands it over after each
// command, and turns each of the user's choices into a command with its inputs.
class MainWindow {
public:
    // Makes the window and its controls, hidden until the start-up has run.
    explicit MainWindow(AppState& state);
    // Lets the commands still queued finish, then takes the window down.
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Opens the log and runs the start-up sequence; false when the program
    // must end (the reason has been logged and shown). The first folder's
    // items are then read on the command worker.
    bool OnInitDialog(const std::filesystem::path& programDir);

    HWND handle() const { return m_window; }
    // The control made from the template of that name.
    HWND Control(const char* objectName) const;
    CommandRunner& commandRunner() { return *m_runner; }
    CardWatch& cardWatch() { return *m_cardWatch; }
    Interaction& interaction() { return m_ui; }
    const DialogUnits& dialogUnits() const { return m_units; }
    const ItemListView& itemList() const { return *m_list; }
    const CardCombo& cardList() const { return m_cardList; }
    const PreviewPane& preview() const { return *m_preview; }
    // True once the window has been saved and closed.
    bool closed() const { return m_closed; }
    // The window menu's entry that undoes the last removal, as Ctrl+Z does.
    static constexpr UINT kUndoCommandId = 32;
    // Posted by the picture workers when something arrived.
    static constexpr UINT kPicturesArrived = WM_APP + 8;

    // Ends the message loop when the window closes, as the program's only window.
    void QuitWhenClosed() { m_quitWhenClosed = true; }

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
    HWND statusBar() const { return m_statusBar->handle(); }

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateFrame();
    void BuildControls();
    // Places every control for the font of the DPI, widening the units so no caption is cut.
    void LayOut(UINT dpi);
    void AddAboutToSystemMenu();
    // Ctrl+Z and the system menu's "元に戻す": the last removal from the card put back.
    void AddUndoToSystemMenu(HMENU systemMenu);
    // Greys the entry while there is nothing to undo or a command runs.
    void OnSystemMenuOpens(HMENU systemMenu);
    void UndoIfIdle();
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    void OnDropFiles(HDROP drop);
    void OnDeviceChange(WPARAM event, LPARAM data);
    // Runs the command on the worker with the controls disabled, then finishes it.
    void RunCommand(CommandKind kind, std::function<Outcome()> command);
    void RunButton(MainButton button);
    // The item list's menu of the buttons, at the mouse or, from the keyboard (-1), at the selected row.
    void OnItemListMenu(LPARAM screenPoint);
    // Opens the one item, on the worker as the open button does.
    void OpenListItemAlone(int number);
    // Offers the ticked items, or else the selected one, to a drop target as
    // files, copied off the card under their save-to-PC names.
    void DragItemsOut();
    void MoveSelectedItem(bool up);
    void SetAllChecked(bool checked);
    // Hands the state, as the worker holds it now, to the GUI thread: one
    // hand-over for all of it, however many items changed, with the last
    // command's result when one ended.
    void Publish(std::optional<std::string> lastResult = std::nullopt);
    // Shows the state; GUI thread.
    void ShowState(ShownState shown, std::optional<std::string> lastResult);
    void ShowModels(const ShownState& shown);
    void ShowCards(const ShownState& shown);
    void ShowOptions(const TransferOptions& options);
    void SaveAndExitIfIdle();
    void Close();
    void OnModelChanged();
    void OnDriveChanged();
    // Gives the keyboard focus back where a command took it from, as disabling a control drops it.
    void RestoreFocus();
    // Shows the list's selected item in the preview.
    void ShowPreview();
    void SetUpPictures();
    // Hands what the picture workers made to the preview and the list.
    void TakePictures();
    HWND Button(MainButton which) const;
    bool IsChecked(const char* objectName) const;
    void SetChecked(const char* objectName, bool checked);

    AppState& m_state;
    GuiCalls m_calls;
    WindowInteraction m_ui;
    HWND m_window = nullptr;
    FontHandle m_font;
    DialogUnits m_units{0, 0};
    // The window's outer size for the units: it has no other.
    SIZE m_frameSize{0, 0};
    // The controls in template order.
    std::vector<HWND> m_controls;
    CardCombo m_cardList{nullptr};
    std::unique_ptr<FolderTreeView> m_tree;
    std::unique_ptr<ItemListView> m_list;
    std::unique_ptr<MainStatusBar> m_statusBar;
    std::unique_ptr<PreviewPane> m_preview;
    std::unique_ptr<BackgroundPictures> m_pictures;
    // What the status bar says; GUI thread.
    StatusBarText m_status;
    // What the window shows now but the items, which the list holds; GUI thread.
    ShownState m_shown;
    // Whether the user has the controls, or a command holds them. Kept on the
    // GUI thread, where the controls come back, so that leaving the moment
    // they do is never taken for leaving while the command still ran.
    bool m_controlsEnabled = true;
    // The control that had the focus when a command took the controls; GUI thread.
    HWND m_focusBeforeCommand = nullptr;
    bool m_closed = false;
    bool m_quitWhenClosed = false;
    // Before the runner, which may still prepare a drag as the window closes.
    std::unique_ptr<DragOutFolder> m_dragOut;
    // Before the runner: the refreshes it still runs as the window closes use it.
    std::unique_ptr<CardWatch> m_cardWatch;
    std::unique_ptr<CommandRunner> m_runner;
};

// Sends Ctrl+Z typed in the window, outside its edit fields, to the window as
// its menu's undo; true when it did.
bool PassUndoKey(HWND window, const MSG& message);

// Passes the message to the window's dialog navigation (Tab, Esc, Enter) or dispatches it.
void DispatchWindowMessage(HWND window, MSG& message);
