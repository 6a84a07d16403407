#include "win32app/main_window.h"

#include "core/activity_log.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drag_out.h"
#include "ops/folder_change.h"
#include "ops/session.h"
#include "platform/platform.h"
#include "win32app/about_box.h"
#include "win32app/accessible_name.h"
#include "win32app/message_box.h"
#include "win32app/win32_text.h"
#include "window/about_dialog_template.h"
#include "window/background_pictures.h"
#include "window/card_watch.h"
#include "window/command_runner.h"
#include "window/window_commands.h"

#include <dbt.h>
#include <shellapi.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"QuillfernMainWindow";
// A fixed-size window: nothing to maximise or drag to another size. Not clipping its
// children, as a dialog does not, so it paints the inside of its group boxes.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFrameExtendedStyle = WS_EX_CONTROLPARENT;
// The command id of the version box in the window's system menu.
constexpr UINT kAboutCommandId = 16;
// The icon the program's resources give, when they give one.
constexpr int kIconResource = 1;
// What a screen reader calls the two controls whose template gives no caption.

std::size_t IndexOf(std::string_view objectName)
{
    const auto found = std::find_if(kMainDialogControls.begin(), kMainDialogControls.end(),
                                    [&](const ControlTemplate& control) { return objectName == control.objectName; });
    return static_cast<std::size_t>(found - kMainDialogControls.begin());
}

int IdOf(std::string_view objectName)
{
    return kMainDialogControls[IndexOf(objectName)].id;
}

void SetIcon(HWND window, UINT dpi)
{
    for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int size = ::GetSystemMetricsForDpi(metric, dpi);
        HANDLE icon = ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size,
                                   size, LR_DEFAULTCOLOR | LR_SHARED);
        if (icon != nullptr) {
            ::SendMessageW(window, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon));
        }
    }
}

} // namespace

MainWindow::MainWindow(AppState& state)
    : m_state(state)
    , m_ui(m_calls)
    , m_dragOut(std::make_unique<DragOutFolder>())
{
    m_window = CreateFrame();
    m_ui.SetOwner(m_window);
    m_runner = std::make_unique<CommandRunner>([this](bool enable) { EnableControls(enable); }, m_ui,
                                               m_calls.MakeServer());
    m_cardWatch = std::make_unique<CardWatch>(m_state, *m_runner, [this](const Outcome& outcome) { Finish(outcome); });
    BuildControls();
    // Files and folders dropped from Explorer anywhere on the window go to the card.
    ::DragAcceptFiles(m_window, TRUE);
}

MainWindow::~MainWindow()
{
    // The commands still queued show their state on the window, so it goes after them.
    m_runner.reset();
    m_cardWatch.reset();
    if (::IsWindow(m_window)) {
        // What the controls report as they go down would start commands on a runner that is gone.
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
}

HWND MainWindow::CreateFrame()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &MainWindow::Receive;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    // A second window registers the class again, which fails harmlessly.
    ::RegisterClassExW(&windowClass);
    const std::wstring caption = Utf8ToWide(kMainDialogCaption);
    return ::CreateWindowExW(kFrameExtendedStyle, kClassName, caption.c_str(), kFrameStyle, CW_USEDEFAULT,
                             CW_USEDEFAULT, 0, 0, nullptr, nullptr, windowClass.hInstance, this);
}

void MainWindow::BuildControls()
{
    const UINT dpi = WindowDpi(m_window);
    m_font = DialogFont(dpi);
    for (const ControlTemplate& control : kMainDialogControls) {
        m_controls.push_back(CreateControl(control, m_window, m_font.get()));
    }
    // A tree's and a list's window text is theirs to name them by; a box's and an edit's is their
    // content, so those are named for the screen reader alone.
    for (const AccessibleName& accessible : kMainDialogAccessibleNames) {
        const std::string_view objectName = accessible.objectName;
        const std::wstring name = Utf8ToWide(accessible.name);
        if (objectName == "folderTree" || objectName == "itemList") {
            ::SetWindowTextW(Control(accessible.objectName), name.c_str());
        } else {
            SetAccessibleName(Control(accessible.objectName), name.c_str());
        }
    }
    m_cardList = CardCombo(Control("driveList"));
    m_cardList.AddTip(m_window);
    m_tree = std::make_unique<FolderTreeView>(Control("folderTree"));
    SetUpPictures();
    m_list = std::make_unique<ItemListView>(
        Control("itemList"),
        ItemListView::Handlers{
            // Each of these waits its turn in the command queue: the moves run without disabling the
            // list, and a sort or a tick between a move's reading and its rewriting of the items
            // would act on the wrong ones.
            [this](int number, bool checked) {
                m_runner->RunAlongside([this, number, checked] {
                    m_state.items.SetChecked(number, checked);
                    Publish();
                });
            },
            [this](std::optional<int> number) {
                ShowPreview();
                m_runner->RunAlongside([this, number] { m_state.items.Select(number); });
            },
            [this](ItemColumn column) {
                m_runner->RunAlongside([this, column] {
                    m_state.items.SortBy(column);
                    Publish();
                });
            },
            [this](MainButton button) { RunButton(button); },
            [this](int number) { OpenListItemAlone(number); },
            [this] { DragItemsOut(); },
            [this](std::vector<std::filesystem::path> files) { m_pictures->WantThumbnails(std::move(files)); }});
    m_preview = std::make_unique<PreviewPane>(m_window, Control("previewPicture"), Control("previewText"),
                                              Control("playButton"), Control("stopButton"),
                                              [this](std::optional<std::filesystem::path> file) {
                                                  m_pictures->WantPreview(std::move(file), m_preview->PictureBox());
                                              });
    // After the template's controls, so the tab order stays the template's.
    m_statusBar = std::make_unique<MainStatusBar>(m_window);
    SetIcon(m_window, dpi);
    LayOut(dpi);
}

void MainWindow::LayOut(UINT dpi)
{
    // Each control takes the new font before the old one goes.
    FontHandle previous = std::exchange(m_font, DialogFont(dpi));
    for (HWND control : m_controls) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    }
    previous.reset();
    m_units = DialogUnitsOf(m_font.get());
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        m_units = m_units.widenedToFit(CaptionWidth(m_controls[i]), kMainDialogControls[i].width);
    }
    // The drive list draws its own entries, as tall as a line of the font.
    const int entryHeight = TextExtent(m_font.get(), L"0").cy + 2;
    for (const WPARAM part : {static_cast<WPARAM>(-1), WPARAM{0}}) {
        ::SendMessageW(Control("driveList"), CB_SETITEMHEIGHT, part, entryHeight);
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        PlaceControl(m_controls[i], kMainDialogControls[i], m_units);
    }
    m_list->SetUp();
    m_cardList.FitDroppedWidth();
    // Below the template's area, however tall the template grows; the window grows by the bar.
    const int barHeight = m_statusBar->LayOut(m_font.get(), m_units, dpi);
    RECT frame{0, 0, m_units.toPixelsX(kMainDialogWidth), m_units.toPixelsY(kMainDialogHeight) + barHeight};
    ::AdjustWindowRectExForDpi(&frame, kFrameStyle, FALSE, kFrameExtendedStyle, dpi);
    m_frameSize = {frame.right - frame.left, frame.bottom - frame.top};
    ::SetWindowPos(m_window, nullptr, 0, 0, m_frameSize.cx, m_frameSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_window, nullptr, TRUE);
}

HWND MainWindow::Control(const char* objectName) const
{
    const std::size_t index = IndexOf(objectName);
    return index < m_controls.size() ? m_controls[index] : nullptr;
}

HWND MainWindow::Button(MainButton which) const
{
    return Control(kMainButtonNames[static_cast<std::size_t>(which)]);
}

bool MainWindow::OnInitDialog(const std::filesystem::path& programDir)
{
    AddAboutToSystemMenu();
    // On Windows the system tells the window of volumes through WM_DEVICECHANGE; the watcher
    // only tells which card roots changed.
    const std::optional<TransferOptions> options = StartSession(
        m_state, m_ui, programDir, [this] { m_cardWatch->Watch(std::make_unique<platform::MountChangeWatcher>()); });
    if (!options) {
        return false;
    }
    ShowOptions(*options);
    Publish();
    // A large folder takes the card a while to read; the window shows at once meanwhile, its
    // controls disabled as during any folder change.
    RunCommand(CommandKind::Show, [this] { return ShowStartupFolder(m_state); });
    return true;
}

void MainWindow::AddAboutToSystemMenu()
{
    HMENU systemMenu = ::GetSystemMenu(m_window, FALSE);
    if (systemMenu != nullptr) {
        ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        AddUndoToSystemMenu(systemMenu);
        ::AppendMenuW(systemMenu, MF_STRING, kAboutCommandId, Utf8ToWide(kAboutMenuText).c_str());
    }
}

void MainWindow::RunCommand(CommandKind kind, std::function<Outcome()> command)
{
    m_runner->RunDisabling([this, kind, command = std::move(command)] { Finish(command(), kind); });
}

void MainWindow::Finish(const Outcome& outcome, std::optional<CommandKind> command)
{
    Publish(command ? std::optional(CommandResultText(*command, outcome)) : std::nullopt);
    for (const std::string& message : outcome.messages) {
        m_ui.ShowMessage(message);
    }
}

void MainWindow::RunButton(MainButton button)
{
    const auto command = std::find_if(kCardCommands.begin(), kCardCommands.end(),
                                      [&](const CardCommand& entry) { return entry.button == button; });
    if (command != kCardCommands.end()) {
        const CommandKind kind = CommandKindOf(button, m_shown.userFolderList).value_or(CommandKind::Show);
        RunCommand(kind, [this, &command = *command] { return RunCardCommand(command, m_state, m_ui); });
        return;
    }
    switch (button) {
    case MainButton::SaveAndExit:
        SaveAndExitIfIdle();
        break;
    // The moves run without disabling the controls, so a user can click on through a long list.
    case MainButton::MoveUp:
    case MainButton::MoveDown:
        MoveSelectedItem(button == MainButton::MoveUp);
        break;
    case MainButton::CheckAll:
    case MainButton::UncheckAll:
        SetAllChecked(button == MainButton::CheckAll);
        break;
    default:
        break;
    }
}

void MainWindow::MoveSelectedItem(bool up)
{
    // The item, not its row: a move queued behind another finds its neighbour in the order of then.
    const std::optional<int> number = m_list->Items().Selected();
    if (!number) {
        return;
    }
    m_runner->RunAlongside(
        [this, number = *number, up] { Finish(MoveItemOnCard(m_state, number, up), CommandKind::Move); });
}

void MainWindow::SetAllChecked(bool checked)
{
    m_runner->RunAlongside([this, checked] {
        m_state.items.SetAllChecked(checked);
        Publish();
    });
}

void MainWindow::SaveAndExitIfIdle()
{
    // A running command owns the card and the items; leaving now could cut it short. What
    // runs beside the controls (a move, a tick) is done before the save, which queues behind it.
    if (!m_controlsEnabled) {
        return;
    }
    // The items go to the card on the worker, as every card write does; the window waits
    // with its controls disabled, and they stay so when it closes.
    EnableControls(false);
    m_runner->RunAlongside([this, options = Options()] {
        if (SaveForExit(m_state, m_ui, m_cardWatch->removedCard(), options)) {
            m_calls.Run([this] { Close(); });
            return;
        }
        Publish();
        EnableControls(true);
    });
}

void MainWindow::Close()
{
    // Hidden now, destroyed once the commands still queued behind the save have shown their state.
    m_closed = true;
    ::ShowWindow(m_window, SW_HIDE);
    if (m_quitWhenClosed) {
        ::PostQuitMessage(0);
    }
}

void MainWindow::OnModelChanged()
{
    const auto index = static_cast<int>(::SendMessageW(Control("modelList"), CB_GETCURSEL, 0, 0));
    if (index < 0 || index >= static_cast<int>(m_shown.models.size())) {
        return;
    }
    RunCommand(CommandKind::Show, [this, model = m_shown.models[static_cast<std::size_t>(index)]] {
        return ChooseModel(m_state, m_ui, m_cardWatch->removedCard(), model);
    });
}

void MainWindow::OnDriveChanged()
{
    const auto index = static_cast<int>(::SendMessageW(Control("driveList"), CB_GETCURSEL, 0, 0));
    if (index < 0 || index >= static_cast<int>(m_shown.cardRoots.size())) {
        return;
    }
    RunCommand(CommandKind::Show, [this, root = m_shown.cardRoots[static_cast<std::size_t>(index)].path] {
        return ChooseCard(m_state, m_ui, m_cardWatch->removedCard(), root);
    });
}

void MainWindow::OnCommand(int id, int code)
{
    if (id == IdOf("rewriteCheck") && code == BN_CLICKED) {
        UpdateOptionControls();
        return;
    }
    if (id == IdOf("modelList") && code == CBN_SELCHANGE) {
        OnModelChanged();
        return;
    }
    if (id == IdOf("driveList") && code == CBN_SELCHANGE) {
        OnDriveChanged();
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    if (m_preview->OnButton(::GetDlgItem(m_window, id))) {
        return;
    }
    for (std::size_t i = 0; i < kMainButtonNames.size(); ++i) {
        if (id == IdOf(kMainButtonNames[i])) {
            RunButton(static_cast<MainButton>(i));
            return;
        }
    }
}

LRESULT MainWindow::OnNotify(const NMHDR& header)
{
    if (header.code == TTN_GETDISPINFOW && header.idFrom == reinterpret_cast<UINT_PTR>(Control("driveList"))) {
        m_cardList.FillTip(*reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header)));
        return 0;
    }
    if (header.hwndFrom == Control("itemList")) {
        return m_list->OnNotify(header);
    }
    if (header.hwndFrom == Control("folderTree") && header.code == TVN_SELCHANGEDW) {
        if (const std::optional<FolderRef> folder = m_tree->ChosenByUser(reinterpret_cast<const NMTREEVIEWW&>(header))) {
            RunCommand(CommandKind::Show, [this, folder = *folder] { return ChangeFolder(m_state, m_ui, folder); });
        }
    }
    return 0;
}

void MainWindow::OnDropFiles(HDROP drop)
{
    std::vector<std::filesystem::path> paths;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty()) {
            paths.emplace_back(path);
        }
    }
    ::DragFinish(drop);
    // Items dragged out of the list and let go over the window stay where they are, not copied back.
    if (paths.empty() || m_dragOut->HoldsAll(paths)) {
        return;
    }
    // A running command owns the items and the card; a second transfer queued behind it
    // would number its files against items that are still changing. WM_DROPFILES
    // arrives only once the files are let go, with no say in the cursor over the
    // window, so the refusal can only be told afterwards.
    if (m_runner->IsBusy()) {
        WriteLog(Text(SystemText::DropRefusedWhileBusy));
        ProgramMessageBox::Warning(m_window, FromCp932(Text(SystemText::DropWhileBusy)));
        return;
    }
    RunCommand(CommandKind::Transfer, [this, paths = std::move(paths), options = Options()] {
        return TransferDroppedFiles(m_state, m_ui, paths, options);
    });
}

void MainWindow::OnDeviceChange(WPARAM event, LPARAM data)
{
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) {
        return;
    }
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (header != nullptr && header->dbch_devicetype == DBT_DEVTYP_VOLUME) {
        m_cardWatch->MountsChanged();
    }
}

LRESULT CALLBACK MainWindow::Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->Handle(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case PreviewPane::kPlayerNews:
        m_preview->OnPlayerNews();
        return 0;
    case kPicturesArrived:
        TakePictures();
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case DM_GETDEFID:
        // Enter presses the template's default button, as in a dialog.
        return MAKELRESULT(IdOf("saveAndExitButton"), DC_HASDEFID);
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(TextExtent(m_font.get(), L"0").cy + 2);
        return TRUE;
    case WM_DRAWITEM:
        if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem == Control("driveList")) {
            m_cardList.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == Control("itemList")) {
            OnItemListMenu(lParam);
            return 0;
        }
        break;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_DEVICECHANGE:
        OnDeviceChange(wParam, lParam);
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == kAboutCommandId) {
            ShowAboutBox(m_window);
            return 0;
        }
        if ((wParam & 0xFFF0) == kUndoCommandId) {
            UndoIfIdle();
            return 0;
        }
        break;
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam) != 0) {
            OnSystemMenuOpens(reinterpret_cast<HMENU>(wParam));
        }
        break;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetIcon(m_window, HIWORD(wParam));
        LayOut(HIWORD(wParam));
        return 0;
    }
    case WM_GETMINMAXINFO:
        // The size the units give, even where it passes the screen's, which would otherwise cut the window.
        if (m_frameSize.cx > 0) {
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            limits.ptMinTrackSize = limits.ptMaxTrackSize = {m_frameSize.cx, m_frameSize.cy};
        }
        return 0;
    case WM_CLOSE:
        // The close box saves and exits, as the save-and-exit button does.
        SaveAndExitIfIdle();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

void DispatchWindowMessage(HWND window, MSG& message)
{
    if (PassUndoKey(window, message)) {
        return;
    }
    if (window != nullptr && ::IsDialogMessageW(window, &message)) {
        return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}
