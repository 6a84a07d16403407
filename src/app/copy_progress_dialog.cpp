#include "app/copy_progress_dialog.h"

#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "app/qt_text.h"
#include "window/copy_progress_template.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The rectangle of the template control of that index.
QRect Place(const DialogUnits& units, std::size_t control)
{
    const ControlTemplate& at = kCopyProgressControls[control];
    return PixelsOf(units, at.x, at.y, at.width, at.height);
}

} // namespace

bool CopyProgressDialog::s_showAtOnce = false;

CopyProgressDialog::CopyProgressDialog(QWidget* owner, const QString& title)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("copyProgressWindow"));
    setWindowTitle(title);
    setFont(DialogFont());

    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("copyProgressFile"));
    m_file->setTextFormat(Qt::PlainText);
    m_file->setAccessibleName(Utf8(kCopyProgressFileName));

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("copyProgressBar"));
    m_bar->setAccessibleName(Utf8(kCopyProgressBarName));
    m_bar->setRange(0, kCopyProgressBarSteps);
    m_bar->setValue(0);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("copyProgressCount"));
    m_count->setTextFormat(Qt::PlainText);

    m_cancel = new QPushButton(Utf8(kCopyProgressControls[3].text), this);
    m_cancel->setObjectName(QStringLiteral("copyProgressCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &CopyProgressDialog::reject);

    const DialogUnits units = DialogUnitsOf(font()).widenedToFit(CaptionWidth(m_cancel), kCopyProgressButtonWidth);
    m_file->setGeometry(Place(units, 0));
    m_bar->setGeometry(Place(units, 1));
    m_count->setGeometry(Place(units, 2));
    m_cancel->setGeometry(Place(units, 3));
    setFixedSize(units.toPixelsX(kCopyProgressWidth), units.toPixelsY(kCopyProgressHeight));
}

void CopyProgressDialog::ShowWhenDue()
{
    if (s_showAtOnce) {
        show();
    } else {
        QTimer::singleShot(kCopyProgressShowDelay, this, &CopyProgressDialog::show);
    }
}

void CopyProgressDialog::ShowFigures(const CopyFigures& figures)
{
    const QString name = QtPath(figures.currentFile.filename());
    m_file->setText(m_file->fontMetrics().elidedText(name, Qt::ElideMiddle, m_file->width()));
    m_file->setToolTip(QtPath(figures.currentFile));
    m_bar->setValue(CopyProgressBarValue(figures));
    m_count->setText(Utf8(CopyProgressCountText(figures)));
}

// Read when ShowWhenDue runs; a delay already started is not shortened.
void CopyProgressDialog::setShowAtOnce(bool atOnce)
{
    s_showAtOnce = atOnce;
}

void CopyProgressDialog::reject()
{
    // The button's enabled state doubles as the record that cancelling was requested, so repeated
    // Esc or close clicks emit nothing more. QDialog::reject is not called because it would hide
    // the window.
    if (!m_cancel->isEnabled()) {
        return;
    }
    m_cancel->setEnabled(false);
    emit cancelRequested();
}
