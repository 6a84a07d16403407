#include "app/control_factory.h"

#include "app/card_combo_box.h"
#include "app/cp932_validator.h"
#include "app/dialog_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <string_view>

namespace {

// The length is passed with the pointer, so the template text need not end in a null character.
QString TextOf(const ControlTemplate& control)
{
    return QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
}

QWidget* MakeWidget(const ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(TextOf(control), parent);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::ComboBox: {
        // The drive list shows a card by its volume's name.
        QComboBox* combo = std::string_view(control.objectName) == "driveList" ? new CardComboBox(parent)
                                                                               : new QComboBox(parent);
        // The template's height is that of the dropped-down list, in lines of 8 units.
        combo->setMaxVisibleItems(std::max(1, (control.height - 12) / 8));
        return combo;
    }
    case ControlKind::Tree: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        return tree;
    }
    case ControlKind::List: {
        // A report view: grid lines, one selected row, clickable headers, no row headers.
        auto* list = new QTableView(parent);
        list->setShowGrid(true);
        list->setWordWrap(false);
        list->setTabKeyNavigation(false);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->verticalHeader()->hide();
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
        list->horizontalHeader()->setSectionsClickable(true);
        list->horizontalHeader()->setHighlightSections(false);
        list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return list;
    }
    case ControlKind::GroupBox:
    case ControlKind::CentredGroupBox: {
        auto* group = new QGroupBox(TextOf(control), parent);
        if (control.kind == ControlKind::CentredGroupBox) {
            group->setAlignment(Qt::AlignHCenter);
        }
        return group;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(TextOf(control), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Icon:
        return new QLabel(parent);
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignCenter);
        picture->setFrameShape(QFrame::StyledPanel);
        return picture;
    }
    case ControlKind::ProgressBar:
        return new QProgressBar(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(TextOf(control), parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setValidator(new Cp932Validator(edit));
        // Files dropped on a field go to the card like anywhere else on the window, not into the text.
        edit->setAcceptDrops(false);
        return edit;
    }
    }
    Q_UNREACHABLE();
}

} // namespace

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent)
{
    QWidget* widget = MakeWidget(control, parent);
    widget->setObjectName(QString::fromLatin1(control.objectName));
    return widget;
}

void PlaceControl(QWidget* widget, const ControlTemplate& control, const DialogUnits& units)
{
    QRect geometry = PixelsOf(units, control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::ComboBox) {
        geometry.setHeight(widget->sizeHint().height());
    }
    widget->setGeometry(geometry);
}

int CaptionWidth(const QWidget* widget)
{
    // A title 60 pixels wide in a font 12 pixels high needs 60 + 2 * 12 = 84 pixels.
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        // The frame's corners and the gaps either side of the title.
        return group->fontMetrics().horizontalAdvance(group->title()) + 2 * group->fontMetrics().height();
    }
    // Push buttons and check boxes are both QAbstractButtons. Their size hint includes the padding
    // or the tick box, which the text width alone would miss.
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget)) {
        return widget->sizeHint().width();
    }
    // With 0 pixels to fit, widenedToFit leaves the units as they are.
    return 0;
}
