#include "app/item_list_model.h"

#include "app/qt_text.h"
#include "ops/item_texts.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int kNameColumn = static_cast<int>(ItemColumn::Name);

bool SameNumbers(const std::vector<FolderItem>& first, const std::vector<FolderItem>& second, std::size_t count)
{
    return std::equal(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(count), second.begin(),
                      [](const FolderItem& a, const FolderItem& b) { return a.number == b.number; });
}

bool SameItemsInAnotherOrder(const std::vector<FolderItem>& first, const std::vector<FolderItem>& second)
{
    if (first.size() != second.size()) {
        return false;
    }
    std::vector<int> a;
    std::vector<int> b;
    for (std::size_t i = 0; i < first.size(); ++i) {
        a.push_back(first[i].number);
        b.push_back(second[i].number);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace

ItemListModel::ItemListModel(const std::vector<std::string>& titles, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titles(titles)
{
}

void ItemListModel::AttachSelection(QItemSelectionModel* selection)
{
    m_selection = selection;
    // Changes made by ShowSelectionInView come back through this signal too; they merely store the
    // same row in the list again.
    connect(selection, &QItemSelectionModel::selectionChanged, this, &ItemListModel::TakeSelectionFromView);
}

void ItemListModel::Show(FolderItems items)
{
    if (items == m_items) {
        return;
    }
    const std::vector<FolderItem>& shown = m_items.All();
    const std::vector<FolderItem>& next = items.All();
    if (next.size() >= shown.size() && SameNumbers(shown, next, shown.size())) {
        const int first = static_cast<int>(shown.size());
        const int last = static_cast<int>(next.size()) - 1;
        if (last >= first) {
            beginInsertRows(QModelIndex(), first, last);
            m_items = std::move(items);
            endInsertRows();
        } else {
            m_items = std::move(items);
        }
        if (first > 0) {
            emit dataChanged(index(0, 0), index(first - 1, columnCount() - 1));
        }
    } else if (SameItemsInAnotherOrder(shown, next)) {
        ReorderRows(std::move(items));
    } else {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    ShowSelectionInView();
}

void ItemListModel::ReorderRows(FolderItems items)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::unordered_map<int, int> rowOfNumber;
    for (std::size_t row = 0; row < items.Size(); ++row) {
        rowOfNumber.emplace(items.All()[row].number, static_cast<int>(row));
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& cell : before) {
        const int number = m_items.All()[static_cast<std::size_t>(cell.row())].number;
        after.push_back(index(rowOfNumber.at(number), cell.column()));
    }
    m_items = std::move(items);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ItemListModel::SetThumbnail(const std::filesystem::path& dataFile, QPixmap thumbnail)
{
    m_thumbnails[dataFile] = std::move(thumbnail);
    const ItemDataFile arrived(dataFile);
    const std::vector<FolderItem>& items = m_items.All();
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (items[row].dataFile == arrived) {
            const QModelIndex cell = index(static_cast<int>(row), kNameColumn);
            emit dataChanged(cell, cell, {Qt::DecorationRole});
        }
    }
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.Size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const FolderItem& item = m_items.All()[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        return FromCp932(ItemCellText(item, static_cast<ItemColumn>(index.column())));
    }
    if (role == Qt::DecorationRole && index.column() == kNameColumn) {
        const auto thumbnail = m_thumbnails.find(item.dataFile.Path());
        return thumbnail != m_thumbnails.end() && !thumbnail->second.isNull() ? QVariant(thumbnail->second) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && index.column() == static_cast<int>(ItemColumn::Size)) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::CheckStateRole && index.column() == kNameColumn) {
        return item.checked ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

bool ItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != kNameColumn || index.row() >= rowCount()) {
        return false;
    }
    const int number = m_items.All()[static_cast<std::size_t>(index.row())].number;
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    m_items.SetChecked(number, checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit itemChecked(number, checked);
    return true;
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) {
        return {};
    }
    return FromCp932(m_titles[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags itemFlags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kNameColumn) {
        itemFlags |= Qt::ItemIsUserCheckable;
    }
    return itemFlags;
}

void ItemListModel::ShowSelectionInView()
{
    if (!m_selection) {
        return;
    }
    m_followingItems = true;
    const std::optional<std::size_t> row =
        m_items.Selected() ? m_items.PositionOf(*m_items.Selected()) : std::nullopt;
    if (!row) {
        m_selection->clear();
    } else {
        m_selection->setCurrentIndex(index(static_cast<int>(*row), kNameColumn),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_followingItems = false;
}

void ItemListModel::TakeSelectionFromView()
{
    const QModelIndexList rows = m_selection->selectedRows();
    std::optional<int> number;
    if (!rows.isEmpty() && rows.front().row() < rowCount()) {
        number = m_items.All()[static_cast<std::size_t>(rows.front().row())].number;
    }
    if (number == m_items.Selected()) {
        return;
    }
    m_items.Select(number);
    if (!m_followingItems) {
        emit itemSelected(number);
    }
}
