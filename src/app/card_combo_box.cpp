#include "app/card_combo_box.h"

#include <QEvent>
#include <QStyleOptionComboBox>

namespace {

constexpr int kVolumeNameRole = Qt::UserRole + 1;

} // namespace

CardComboBox::CardComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void CardComboBox::addCardRoot(const QString& wholePath, const QString& volumeName)
{
    addItem(wholePath);
    setItemData(count() - 1, volumeName, kVolumeNameRole);
    setItemData(count() - 1, wholePath, Qt::ToolTipRole);
}

QString CardComboBox::shownText() const
{
    const QVariant volumeName = itemData(currentIndex(), kVolumeNameRole);
    return volumeName.isValid() ? volumeName.toString() : currentText();
}

void CardComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    option->currentText = shownText();
}

bool CardComboBox::event(QEvent* event)
{
    // Program code chooses entries with the box's signals blocked, so the tip is taken when it is asked for.
    if (event->type() == QEvent::ToolTip) {
        setToolTip(currentText());
    }
    return QComboBox::event(event);
}
