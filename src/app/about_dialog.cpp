/*
 * Builds a fixed-size version box in its constructor, placing an icon, a text and an OK button by
 * dialog units converted to pixels. The child widgets belong to the dialog and are deleted with
 * it.
 */
#include "app/about_dialog.h"

#include "app/dialog_units.h"
#include "app/main_dialog_template.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QString::fromUtf8(kAboutCaption.data(), kAboutCaption.size()));
    setFont(DialogFont());
    // Made after setFont, since font() would otherwise still give the earlier font and the layout
    // would be measured for that one.
    const DialogUnits units(font());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    const QRect iconRect = units.toPixels(11, 17, 20, 20);
    icon->setPixmap(QIcon(QStringLiteral(":/quillfern.png")).pixmap(iconRect.size()));
    icon->setGeometry(iconRect);

    auto* version = new QLabel(QString::fromUtf8(kAboutVersionText.data(), kAboutVersionText.size()), this);
    version->setObjectName(QStringLiteral("aboutVersionText"));
    // Keeps Qt from guessing that the text is rich text and interpreting markup in it.
    version->setTextFormat(Qt::PlainText);
    version->setGeometry(units.toPixels(40, 10, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("aboutOkButton"));
    ok->setDefault(true);
    ok->setGeometry(units.toPixels(178, 7, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(units.toPixelsX(235), units.toPixelsY(55));
}
