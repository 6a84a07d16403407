#include "app/main_dialog.h"

#include "app/about_dialog.h"
#include "app/card_combo_box.h"
#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "app/folder_tree_view.h"
#include "app/gui_thread.h"
#include "app/item_list_model.h"
#include "app/message_box.h"
#include "app/preview_pane.h"
#include "app/qt_gui_call_server.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/activity_log.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drag_out.h"
#include "ops/folder_change.h"
#include "ops/session.h"
#include "platform/platform.h"
#include "window/about_dialog_template.h"
#include "window/background_pictures.h"
#include "window/card_watch.h"
#include "window/command_runner.h"
#include "window/main_dialog_template.h"
#include "window/window_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>

#include <dbt.h>
#endif

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The local files and folders a drag carries, in the order it lists them.
std::vector<std::filesystem::path> DroppedLocalPaths(const QMimeData& data)
{
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            paths.push_back(NativePath(url.toLocalFile()));
        }
    }
    return paths;
}

// The pixels a column needs to show its header title whole.
int HeaderTitleWidth(const QHeaderView& header, int column)
{
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QString title = header.model()->headerData(column, Qt::Horizontal).toString();
    return header.fontMetrics().horizontalAdvance(title) + 4 * margin;
}

// The pixels a column of the item list gets: the template's, unless its title or its widest cell needs more.
int ItemListColumnWidth(const QTableView& list, int column)
{
    // A Japanese font may need more than the given width for a title or a date; neither is ever cut.
    const auto index = static_cast<std::size_t>(column);
    const QHeaderView& header = *list.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int sampleWidth = list.fontMetrics().horizontalAdvance(Utf8(kItemListColumnSamples[index])) + 4 * margin;
    return std::max({kItemListColumnWidths[index], HeaderTitleWidth(header, column), sampleWidth});
}

} // namespace

CMainDlg::CMainDlg(AppState& state)
    // Customized, so the window manager offers exactly these boxes: a fixed-size window has nothing to maximise.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_units(DialogUnitsOf(DialogFont()))
    , m_ui(*this)
    , m_dragOut(std::make_unique<DragOutFolder>())
    , m_runner(std::make_unique<CommandRunner>([this](bool enable) { EnableControls(enable); }, m_ui,
                                               std::make_unique<QtGuiCallServer>()))
{
    m_cardWatch = std::make_unique<CardWatch>(m_state, *m_runner, [this](const Outcome& outcome) { Finish(outcome); });
    // The icon is compiled into the GUI library, which a linker drops unless something refers to it.
    Q_INIT_RESOURCE(quillfern);
    setObjectName(QStringLiteral("mainDialog"));
    setWindowTitle(Utf8(kMainDialogCaption));
    setWindowIcon(QIcon(QStringLiteral(":/quillfern.png")));
    setFont(DialogFont());
    setAcceptDrops(true);
    BuildControls();
    ConnectHandlers();
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::BuildControls()
{
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : kMainDialogControls) {
        widgets.push_back(CreateControl(control, this));
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        m_units = m_units.widenedToFit(CaptionWidth(widgets[i]), kMainDialogControls[i].width);
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        PlaceControl(widgets[i], kMainDialogControls[i], m_units);
    }
    for (const AccessibleName& accessible : kMainDialogAccessibleNames) {
        Control<QWidget>(accessible.objectName)->setAccessibleName(Utf8(accessible.name));
    }
    m_modelList = Control<QComboBox>("modelList");
    m_cardList = Control<CardComboBox>("driveList");
    m_tree = Control<QTreeWidget>("folderTree");
    m_list = Control<QTableView>("itemList");
    for (std::size_t i = 0; i < kMainButtonNames.size(); ++i) {
        m_buttons[i] = Control<QPushButton>(kMainButtonNames[i]);
    }
    m_freeSpace = Control<QLabel>("freeSpaceText");
    m_rewriteCheck = Control<QCheckBox>("rewriteCheck");
    m_backupCheck = Control<QCheckBox>("backupCheck");
    m_findEdit = Control<QLineEdit>("findEdit");
    m_replaceEdit = Control<QLineEdit>("replaceEdit");
    m_fitPicturesCheck = Control<QCheckBox>("fitPicturesCheck");
    m_allowDuplicatesCheck = Control<QCheckBox>("allowDuplicatesCheck");
    SetUpItemList();
    m_preview = new PreviewPane(*this, [this](std::optional<std::filesystem::path> file) {
        const QSize box = m_preview->PictureBox();
        m_pictures->WantPreview(std::move(file), Size{box.width(), box.height()});
    });
    // Below the template's area, however tall the template grows; the window grows by the bar.
    m_statusBar = new MainStatusBar(this);
    const int templateHeight = m_units.toPixelsY(kMainDialogHeight);
    const int barHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, templateHeight, m_units.toPixelsX(kMainDialogWidth), barHeight);
    setFixedSize(m_units.toPixelsX(kMainDialogWidth), templateHeight + barHeight);
    SetUpPictures();
}

template <typename Widget>
Widget* CMainDlg::Control(const char* objectName) const
{
    auto* widget = findChild<Widget*>(QLatin1String(objectName), Qt::FindDirectChildrenOnly);
    Q_ASSERT(widget != nullptr);
    return widget;
}

QPushButton* CMainDlg::Button(MainButton which) const
{
    return m_buttons[static_cast<std::size_t>(which)];
}

void CMainDlg::SetUpItemList()
{
    std::vector<std::string> titles;
    for (std::string_view title : kItemListColumns) {
        titles.push_back(ToCp932(Utf8(title)).value_or(std::string()));
    }
    m_listModel = new ItemListModel(titles, this);
    m_list->setModel(m_listModel);
    m_listModel->AttachSelection(m_list->selectionModel());
    for (int column = 0; column < static_cast<int>(kItemListColumnWidths.size()); ++column) {
        m_list->setColumnWidth(column, ItemListColumnWidth(*m_list, column));
    }
    // The name takes whatever width the number and date leave, so no empty band shows beside them.
    m_list->horizontalHeader()->setSectionResizeMode(static_cast<int>(ItemColumn::Name), QHeaderView::Stretch);
}

void CMainDlg::ConnectHandlers()
{
    connect(Button(MainButton::SaveAndExit), &QPushButton::clicked, this, &CMainDlg::SaveAndExitIfIdle);
    connect(m_rewriteCheck, &QCheckBox::clicked, this, &CMainDlg::UpdateOptionControls);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CMainDlg::OnTreeSelectionChanged);
    connect(m_modelList, &QComboBox::currentIndexChanged, this, &CMainDlg::OnModelChanged);
    connect(m_cardList, &QComboBox::currentIndexChanged, this, &CMainDlg::OnDriveChanged);
    ConnectCardCommands();
    ConnectItemList();
    ConnectListGestures();
    ConnectUndo();
}

void CMainDlg::ConnectCardCommands()
{
    for (const CardCommand& command : kCardCommands) {
        connect(Button(command.button), &QPushButton::clicked, this, [this, &command] {
            const CommandKind kind = CommandKindOf(command.button, m_shown.userFolderList).value_or(CommandKind::Show);
            RunCommand(kind, [this, &command] { return RunCardCommand(command, m_state, m_ui); });
        });
    }
    // The moves run without disabling the controls, so a user can click on through a long list.
    connect(Button(MainButton::MoveUp), &QPushButton::clicked, this, [this] { MoveSelectedItem(true); });
    connect(Button(MainButton::MoveDown), &QPushButton::clicked, this, [this] { MoveSelectedItem(false); });
}

void CMainDlg::ConnectItemList()
{
    // Each of these waits its turn in the command queue: the moves run without disabling the
    // list, and a sort or a tick between a move's reading and its rewriting of the items
    // would act on the wrong ones.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_runner->RunAlongside([this, column] {
            m_state.items.SortBy(static_cast<ItemColumn>(column));
            Publish();
        });
    });
    for (const auto& [button, checked] : {std::pair{MainButton::CheckAll, true}, std::pair{MainButton::UncheckAll, false}}) {
        connect(Button(button), &QPushButton::clicked, this, [this, checked] {
            m_runner->RunAlongside([this, checked] {
                m_state.items.SetAllChecked(checked);
                Publish();
            });
        });
    }
    connect(m_listModel, &ItemListModel::itemChecked, this, [this](int number, bool checked) {
        m_runner->RunAlongside([this, number, checked] {
            m_state.items.SetChecked(number, checked);
            Publish();
        });
    });
    connect(m_listModel, &ItemListModel::itemSelected, this, [this](std::optional<int> number) {
        ShowPreview();
        m_runner->RunAlongside([this, number] { m_state.items.Select(number); });
    });
}

void CMainDlg::RunCommand(CommandKind kind, std::function<Outcome()> command)
{
    m_runner->RunDisabling([this, kind, command = std::move(command)] { Finish(command(), kind); });
}

void CMainDlg::MoveSelectedItem(bool up)
{
    // The item, not its row: a move queued behind another finds its neighbour in the order of then.
    const std::optional<int> number = m_listModel->Items().Selected();
    if (!number) {
        return;
    }
    m_runner->RunAlongside(
        [this, number = *number, up] { Finish(MoveItemOnCard(m_state, number, up), CommandKind::Move); });
}

void CMainDlg::Finish(const Outcome& outcome, std::optional<CommandKind> command)
{
    Publish(command ? std::optional(CommandResultText(*command, outcome)) : std::nullopt);
    for (const std::string& message : outcome.messages) {
        m_ui.ShowMessage(message);
    }
}

bool CMainDlg::OnInitDialog(const std::filesystem::path& programDir)
{
#ifdef Q_OS_WIN
    AddAboutToSystemMenu();
#endif
    const std::optional<TransferOptions> options = StartSession(m_state, m_ui, programDir, [this] { WatchMounts(); });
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

void CMainDlg::WatchMounts()
{
    const std::intptr_t handle = m_cardWatch->Watch(std::make_unique<platform::MountChangeWatcher>());
    if (handle >= 0) {
        // The mount table reports a change as an exceptional condition, never as data to read.
        auto* notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Exception, this);
        notifier->setObjectName(QStringLiteral("mountNotifier"));
        connect(notifier, &QSocketNotifier::activated, this, [this] { m_cardWatch->MountsChanged(); });
    }
}

void CMainDlg::reject()
{
    SaveAndExitIfIdle();
}

// A running command owns the items and the card; a second transfer queued behind it
// would number its files against items that are still changing. A drag refused
// shows the no-drop cursor, and the tip says why.
bool CMainDlg::RefusesDropWhileBusy(bool dropped)
{
    if (!m_runner->IsBusy()) {
        return false;
    }
    WriteLog(Text(SystemText::DropRefusedWhileBusy));
    const QString text = FromCp932(Text(SystemText::DropWhileBusy));
    if (dropped) {
        MessageBox::warning(this, text);
    } else {
        QToolTip::showText(QCursor::pos(), text, this);
    }
    return true;
}

void CMainDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Items dragged out of the list and let go over the window stay where they are, not copied back.
    if (event->source() == m_list) {
        return;
    }
    if (!DroppedLocalPaths(*event->mimeData()).empty() && !RefusesDropWhileBusy(false)) {
        event->acceptProposedAction();
    }
}

void CMainDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_runner->IsBusy()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void CMainDlg::dropEvent(QDropEvent* event)
{
    if (event->source() == m_list) {
        return;
    }
    std::vector<std::filesystem::path> paths = DroppedLocalPaths(*event->mimeData());
    if (paths.empty()) {
        return;
    }
    if (RefusesDropWhileBusy(true)) {
        return;
    }
    event->acceptProposedAction();
    RunCommand(CommandKind::Transfer, [this, paths = std::move(paths), options = Options()] {
        return TransferDroppedFiles(m_state, m_ui, paths, options);
    });
}

void CMainDlg::SaveAndExitIfIdle()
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
            RunOnGuiThread(this, [this] { QDialog::done(QDialog::Rejected); });
            return;
        }
        Publish();
        EnableControls(true);
    });
}

void CMainDlg::OnTreeSelectionChanged(QTreeWidgetItem* current)
{
    const std::optional<FolderRef> folder = FolderOfNode(current);
    if (!folder) {
        return;
    }
    RunCommand(CommandKind::Show, [this, folder = *folder] { return ChangeFolder(m_state, m_ui, folder); });
}

void CMainDlg::OnModelChanged(int index)
{
    if (index < 0 || index >= static_cast<int>(m_shown.models.size())) {
        return;
    }
    RunCommand(CommandKind::Show, [this, model = m_shown.models[static_cast<std::size_t>(index)]] {
        return ChooseModel(m_state, m_ui, m_cardWatch->removedCard(), model);
    });
}

void CMainDlg::OnDriveChanged(int index)
{
    if (index < 0 || index >= static_cast<int>(m_shown.cardRoots.size())) {
        return;
    }
    RunCommand(CommandKind::Show, [this, root = m_shown.cardRoots[static_cast<std::size_t>(index)].path] {
        return ChooseCard(m_state, m_ui, m_cardWatch->removedCard(), root);
    });
}

void CMainDlg::ShowAbout()
{
    CAboutDlg about(this);
    about.exec();
}

#ifdef Q_OS_WIN
namespace {

// The command ids of the version box and of undo in the window's system menu.
constexpr int kAboutCommandId = 16;
constexpr int kUndoCommandId = 32;

} // namespace

void CMainDlg::AddAboutToSystemMenu()
{
    HMENU systemMenu = ::GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (systemMenu != nullptr) {
        ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        const QString undo = Utf8(kUndoMenuText) + QLatin1Char('\t') + Utf8(kUndoShortcutText);
        ::AppendMenuW(systemMenu, MF_STRING, kUndoCommandId, undo.toStdWString().c_str());
        ::AppendMenuW(systemMenu, MF_STRING, kAboutCommandId, Utf8(kAboutMenuText).toStdWString().c_str());
    }
}

bool CMainDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kAboutCommandId) {
        ShowAbout();
        *result = 0;
        return true;
    }
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kUndoCommandId) {
        UndoIfIdle();
        *result = 0;
        return true;
    }
    if (msg->message == WM_INITMENUPOPUP && HIWORD(msg->lParam) != 0) {
        const bool canUndo = m_shown.canUndo && m_controlsEnabled;
        ::EnableMenuItem(reinterpret_cast<HMENU>(msg->wParam), kUndoCommandId, canUndo ? MF_ENABLED : MF_GRAYED);
    }
    // Every top-level window hears of volumes coming and going; the message goes on to Qt as well.
    if (msg->message == WM_DEVICECHANGE && (msg->wParam == DBT_DEVICEARRIVAL || msg->wParam == DBT_DEVICEREMOVECOMPLETE)) {
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(msg->lParam);
        if (header != nullptr && header->dbch_devicetype == DBT_DEVTYP_VOLUME) {
            m_cardWatch->MountsChanged();
        }
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#else
void CMainDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window manager keeps its window menu closed to us, so the version box is offered here.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("windowMenu"));
    AddUndoTo(menu);
    menu.addAction(Utf8(kAboutMenuText), this, &CMainDlg::ShowAbout);
    menu.exec(event->globalPos());
}
#endif
