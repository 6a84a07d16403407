#include "app/main_dialog.h"

#include "app/about_dialog.h"
#include "app/command_runner.h"
#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "app/folder_tree_adapter.h"
#include "app/item_list_model.h"
#include "app/main_dialog_template.h"
#include "app/qt_text.h"
#include "core/activity_log.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/delete_items.h"
#include "ops/display_order.h"
#include "ops/folder_change.h"
#include "ops/model_selection.h"
#include "ops/open_items.h"
#include "ops/rename.h"
#include "ops/save_to_pc.h"
#include "ops/session.h"
#include "ops/transfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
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

} // namespace

int HeaderTitleWidth(const QHeaderView& header, int column)
{
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QString title = header.model()->headerData(column, Qt::Horizontal).toString();
    return header.fontMetrics().horizontalAdvance(title) + 4 * margin;
}

int ItemListColumnWidth(const QTableView& list, int column)
{
    // A Japanese font may need more than the given width for a title or a date; neither is ever cut.
    const auto index = static_cast<std::size_t>(column);
    const QHeaderView& header = *list.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int sampleWidth = list.fontMetrics().horizontalAdvance(Utf8(kItemListColumnSamples[index])) + 4 * margin;
    return std::max({kItemListColumnWidths[index], HeaderTitleWidth(header, column), sampleWidth});
}

CMainDlg::CMainDlg(AppState& state)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_units(DialogFont())
    , m_runner(std::make_unique<CommandRunner>(*this))
{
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
    QHash<int, QWidget*> byId;
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : kMainDialogControls) {
        QWidget* widget = CreateControl(control, this);
        widgets.push_back(widget);
        if (control.id != -1) {
            byId.insert(control.id, widget);
        }
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        m_units = m_units.widenedToFit(CaptionWidth(widgets[i]), kMainDialogControls[i].width);
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        PlaceControl(widgets[i], kMainDialogControls[i], m_units);
    }
    m_combo = {qobject_cast<QComboBox*>(byId[1003]), qobject_cast<QComboBox*>(byId[1005])};
    m_tree = qobject_cast<QTreeWidget*>(byId[1004]);
    m_list = qobject_cast<QTableView*>(byId[1006]);
    m_treeAdapter = std::make_unique<FolderTreeAdapter>(*m_tree);
    for (std::size_t i = 0; i < kButtonIds.size(); ++i) {
        m_button[i] = qobject_cast<QPushButton*>(byId[kButtonIds[i]]);
    }
    m_freeSpace = qobject_cast<QLabel*>(byId[1009]);
    m_check = {qobject_cast<QCheckBox*>(byId[1010]), qobject_cast<QCheckBox*>(byId[1013])};
    m_edit = {qobject_cast<QLineEdit*>(byId[1011]), qobject_cast<QLineEdit*>(byId[1012])};
    SetUpItemList();
    setFixedSize(m_units.toPixelsX(kMainDialogWidth), m_units.toPixelsY(kMainDialogHeight));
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
}

void CMainDlg::ConnectHandlers()
{
    connect(m_button[0], &QPushButton::clicked, this, &CMainDlg::SaveAndExitIfIdle);
    connect(m_check[0], &QCheckBox::clicked, this, &CMainDlg::UpdateOptionControls);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CMainDlg::OnTreeSelectionChanged);
    connect(m_combo[0], &QComboBox::currentIndexChanged, this, &CMainDlg::OnModelChanged);
    connect(m_combo[1], &QComboBox::currentIndexChanged, this, &CMainDlg::OnDriveChanged);
    // A sort waits its turn in the command queue: the moves run without disabling the list,
    // and a sort between a move's reading and its rewriting of the rows would move the wrong items.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, m_listModel,
            [this](int column) { m_runner->RunAlongside([this, column] { m_listModel->SortByColumn(column); }); });
    ConnectCardCommands();
    connect(m_button[7], &QPushButton::clicked, this,
            [this] { m_runner->RunAlongside([this] { m_listModel->SetAllChecked(true); }); });
    connect(m_button[8], &QPushButton::clicked, this,
            [this] { m_runner->RunAlongside([this] { m_listModel->SetAllChecked(false); }); });
    // The drive box is narrow for a mount point; its tip shows the whole path.
    connect(m_combo[1], &QComboBox::currentTextChanged, m_combo[1], &QComboBox::setToolTip);
}

void CMainDlg::ConnectCardCommands()
{
    // The moves run without disabling the controls, so a user can click on through a long list.
    const struct {
        std::size_t button;
        void (*command)(AppState&);
        bool disablesControls;
    } commands[] = {
        {1, RenameThread, true},   {2, DeleteThread, true},   {3, OpenThread, true},
        {4, InitFolderThread, true}, {5, SaveToPcThread, true}, {6, ShuffleThread, true},
        {9, MoveUpThread, false},  {10, MoveDownThread, false},
    };
    for (const auto& [button, command, disablesControls] : commands) {
        connect(m_button[button], &QPushButton::clicked, this, [this, command, disablesControls] {
            auto run = [this, command] { command(m_state); };
            if (disablesControls) {
                m_runner->RunDisabling(run);
            } else {
                m_runner->RunAlongside(run);
            }
        });
    }
}

bool CMainDlg::OnInitDialog(const std::filesystem::path& programDir)
{
#ifdef Q_OS_WIN
    AddAboutToSystemMenu();
#endif
    OpenSession(m_state, programDir);
    m_state.mainDlg = this;
    return RunStartupSequence(m_state);
}

void CMainDlg::reject()
{
    SaveAndExitIfIdle();
}

void CMainDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedLocalPaths(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void CMainDlg::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void CMainDlg::dropEvent(QDropEvent* event)
{
    std::vector<std::filesystem::path> paths = DroppedLocalPaths(*event->mimeData());
    if (paths.empty()) {
        return;
    }
    // A running command owns the list and the card; a second transfer queued behind it
    // would number its files against a list that is still changing.
    if (m_runner->IsBusy()) {
        WriteLog(Text(SystemText::DropRefusedWhileBusy));
        return;
    }
    event->acceptProposedAction();
    m_runner->RunDisabling([this, paths = std::move(paths)]() mutable {
        m_state.droppedPaths = std::move(paths);
        TransferThread(m_state);
    });
}

void CMainDlg::SaveAndExitIfIdle()
{
    // A running command owns the card and the list; leaving now could cut it short.
    if (m_runner->IsBusy()) {
        return;
    }
    SaveAndExit(m_state);
}

void CMainDlg::OnTreeSelectionChanged()
{
    // Program code selects nodes while it rebuilds the tree; that is not the user leaving a folder,
    // and starting a command here would re-enable the controls before the rebuild ends.
    if (!m_state.ready || m_tree->currentItem() == nullptr) {
        return;
    }
    m_runner->RunDisabling([this] { FolderChangeThread(m_state); });
}

void CMainDlg::OnModelChanged()
{
    m_runner->RunDisabling([this] { ModelChangeThread(m_state); });
}

void CMainDlg::OnDriveChanged()
{
    m_runner->RunDisabling([this] { DriveChangeThread(m_state); });
}

void CMainDlg::ShowAbout()
{
    CAboutDlg about(this);
    about.exec();
}

#ifdef Q_OS_WIN
namespace {

// The command id of the version box in the window's system menu.
constexpr int kAboutCommandId = 16;

} // namespace

void CMainDlg::AddAboutToSystemMenu()
{
    HMENU systemMenu = ::GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (systemMenu != nullptr) {
        ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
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
    return QDialog::nativeEvent(eventType, message, result);
}
#else
void CMainDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window manager keeps its window menu closed to us, so the version box is offered here.
    QMenu menu(this);
    menu.addAction(Utf8(kAboutMenuText), this, &CMainDlg::ShowAbout);
    menu.exec(event->globalPos());
}
#endif
