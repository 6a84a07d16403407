/*
 * Builds the version box from a table of control templates, scaled to the dialog's font, then
 * fills in the icon and connects the button.
 */
#include "app/about_dialog.h"

#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "window/about_dialog_template.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QString::fromUtf8(kAboutCaption.data(), kAboutCaption.size()));
    setFont(DialogFont());
    // Taken after setFont, because the units that place and size everything below derive from this
    // font.
    const DialogUnits units = DialogUnitsOf(font());
    for (const ControlTemplate& control : kAboutDialogControls) {
        PlaceControl(CreateControl(control, this), control, units);
    }
    // Relies on the loop above having made a label with this object name; findChild returns null
    // when none matches.
    auto* icon = findChild<QLabel*>(QStringLiteral("aboutIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/quillfern.png")).pixmap(icon->size()));
    connect(findChild<QPushButton*>(QStringLiteral("aboutOkButton")), &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(units.toPixelsX(kAboutDialogWidth), units.toPixelsY(kAboutDialogHeight));
}
