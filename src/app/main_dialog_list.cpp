// The item list's keys, double-click, context menu and sort arrow, from the
// table the native window reads too.
#include "app/main_dialog.h"

#include "app/item_list_model.h"
#include "window/command_runner.h"
#include "window/list_gestures.h"
#include "window/window_commands.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <utility>

namespace {

std::optional<ListKey> ListKeyOf(int key)
{
    // Keypad Enter is Return to the list, as it is to the default button.
    static constexpr std::pair<int, ListKey> kKeys[] = {
        {Qt::Key_Space, ListKey::Space}, {Qt::Key_Return, ListKey::Return}, {Qt::Key_Enter, ListKey::Return},
        {Qt::Key_Delete, ListKey::Delete}, {Qt::Key_F2, ListKey::F2}, {Qt::Key_A, ListKey::A},
    };
    for (const auto& [qtKey, listKey] : kKeys) {
        if (qtKey == key) {
            return listKey;
        }
    }
    return std::nullopt;
}

// Whether the point of the view's viewport is on the check box the cell draws.
bool OnCheckBox(const QTableView& list, const QModelIndex& index, const QPoint& point)
{
    if (!index.data(Qt::CheckStateRole).isValid()) {
        return false;
    }
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.widget = &list;
    const QStyle* style = list.style();
    return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).contains(point);
}

} // namespace

void CMainDlg::ConnectListGestures()
{
    m_list->installEventFilter(this);
    // Right-clicking selects the row first, as the view does with any button.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CMainDlg::ShowItemMenu);
    m_list->viewport()->installEventFilter(this);
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        return OnListKey(*static_cast<QKeyEvent*>(event));
    }
    if (watched == m_list->viewport() && OnListMouseForDrag(*event)) {
        return true;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto& click = *static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_list->indexAt(click.position().toPoint());
        // A double-click on a check box is clicks on the box, which the view goes on to take.
        if (click.button() == Qt::LeftButton && index.isValid() && !OnCheckBox(*m_list, index, click.position().toPoint())) {
            OpenListItemAlone(m_listModel->Items().All().at(static_cast<std::size_t>(index.row())).number);
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CMainDlg::OnListKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // The menu key reaches the list as a context menu event from the platform; Shift+F10 does not.
    if (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        const std::optional<int> number = m_listModel->Items().Selected();
        const std::optional<std::size_t> row = number ? m_listModel->Items().PositionOf(*number) : std::nullopt;
        ShowItemMenu(row ? m_list->visualRect(m_listModel->index(static_cast<int>(*row), 0)).center()
                         : m_list->viewport()->rect().center());
        return true;
    }
    const std::optional<ListKey> listKey = ListKeyOf(key.key());
    const std::optional<ListKeyBinding> binding =
        listKey ? ListKeyBindingFor(*listKey, modifiers == Qt::ControlModifier) : std::nullopt;
    if (!binding) {
        // Return in the list never reaches the default button: the user meant the row, not leaving.
        return listKey == ListKey::Return;
    }
    // The buttons are disabled while a command holds the controls; their keys wait as they do.
    if (!m_controlsEnabled) {
        return true;
    }
    const std::optional<int> selected = m_listModel->Items().Selected();
    switch (binding->action) {
    case ListAction::PressButton:
        Button(*binding->button)->click();
        break;
    case ListAction::ToggleSelected:
        if (const std::optional<std::size_t> row = selected ? m_listModel->Items().PositionOf(*selected) : std::nullopt) {
            const QModelIndex index = m_listModel->index(static_cast<int>(*row), 0);
            const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            m_listModel->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        break;
    case ListAction::OpenSelected:
        OpenListItemAlone(selected);
        break;
    }
    return true;
}

void CMainDlg::OpenListItemAlone(std::optional<int> number)
{
    if (!number || !m_controlsEnabled) {
        return;
    }
    RunCommand(OpenListItemKind(m_shown.userFolderList), [this, number = *number] { return OpenListItem(m_state, m_ui, number); });
}

void CMainDlg::ShowItemMenu(const QPoint& point)
{
    if (!m_controlsEnabled) {
        return;
    }
    // Each entry is its button, so it acts on what the button acts on: the ticked items, or
    // for the moves the selected row. A right-clicked row that is not ticked is only
    // selected; one rule for the menu and the buttons beside it keeps a delete from ever
    // reaching items other than the ones the user ticked.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("itemListMenu"));
    menu->setAccessibleName(m_list->accessibleName());
    // Gone once it closes, whether an entry was chosen or not; later, so the chosen entry still acts.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const MainButton button : kItemListMenu) {
        QPushButton* target = Button(button);
        QAction* action = menu->addAction(target->text());
        action->setObjectName(target->objectName());
        connect(action, &QAction::triggered, target, &QPushButton::click);
    }
    // Not exec: the window goes on showing the worker's state while the menu is open.
    menu->popup(m_list->viewport()->mapToGlobal(point));
}

void CMainDlg::ShowSortIndicator()
{
    QHeaderView& header = *m_list->horizontalHeader();
    const std::optional<FolderItems::Sort> sort = m_listModel->Items().Sorted();
    header.setSortIndicatorShown(sort.has_value());
    if (sort) {
        header.setSortIndicator(static_cast<int>(sort->column), sort->ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}
