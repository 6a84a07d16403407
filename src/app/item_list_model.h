#pragma once

#include "ops/folder_items.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QPointer>

#include <optional>
#include <map>
#include <string>
#include <vector>

class QItemSelectionModel;

// The item list view's model: a copy of the core's items that the command
// worker hands over after each command, formatted by role. It lives on the
// GUI thread. The user's ticks and selection change the copy at once and are
// reported, so the window passes them on to the core's items.
class ItemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ItemListModel(const std::vector<std::string>& titles, QObject* parent);

    // The view's selection, kept the same as the items' selected one.
    void AttachSelection(QItemSelectionModel* selection);
    // Shows the items: rows whose items stay in place are only repainted,
    // appended ones inserted and reordered ones moved, so the view keeps
    // its scroll position wherever it can.
    void Show(FolderItems items);
    const FolderItems& Items() const { return m_items; }
    // The thumbnail the name column shows for the data file (a null pixmap: a
    // placeholder, so it is not asked for again); kept across folders.
    void SetThumbnail(const std::filesystem::path& dataFile, QPixmap thumbnail);
    bool HasThumbnail(const std::filesystem::path& dataFile) const { return m_thumbnails.contains(dataFile); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user ticked or cleared an item's check box.
    void itemChecked(int number, bool checked);
    // The user selected an item (nothing: cleared the selection).
    void itemSelected(std::optional<int> number);

private:
    void ShowSelectionInView();
    void TakeSelectionFromView();
    void ReorderRows(FolderItems items);

    std::vector<std::string> m_titles;
    FolderItems m_items;
    QPointer<QItemSelectionModel> m_selection;
    // Set while the view's selection is made to follow the items, which is no choice of the user.
    bool m_followingItems = false;
    std::map<std::filesystem::path, QPixmap> m_thumbnails;
};
