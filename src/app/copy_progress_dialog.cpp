/*
 * Shows the state of a copy in a window of fixed size laid out in dialog units. Each ShowFigures
 * call brings the complete figures, so the window keeps no totals of its own and a skipped update
 * does no harm. The only way back is the cancelRequested signal: cancelling neither hides nor
 * deletes the window, which is left to whoever created it.
 */
#include "app/copy_progress_dialog.h"

#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "app/qt_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// Copying a few photos ends before the window would appear.
constexpr std::chrono::milliseconds kShowDelay(500);
// A QProgressBar counts in int, a copy's bytes do not fit one: the bar counts thousandths.
constexpr int kBarSteps = 1000;
// In dialog units. The widening and the button's geometry must use the same width, or the caption
// may not fit.
constexpr int kButtonWidth = 50;

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// With 3,000,000,000 of 4,000,000,000 bytes done the fraction is 0.75 and the bar stands at 750. A
// total of 0 gives an empty bar instead of a division by zero.
int BarValue(std::uint64_t done, std::uint64_t total)
{
    if (total == 0) {
        return 0;
    }
    // A file that grew while it was copied must not push the bar past its end.
    const double fraction = static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    // The cast cuts off the remainder, so 99.99 percent shows as 999 and not yet as a full bar.
    return static_cast<int>(fraction * kBarSteps);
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
    m_file->setAccessibleName(Utf8("転送中のファイル"));

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("copyProgressBar"));
    m_bar->setAccessibleName(Utf8("転送の進み具合"));
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("copyProgressCount"));
    m_count->setTextFormat(Qt::PlainText);

    m_cancel = new QPushButton(Utf8("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("copyProgressCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &CopyProgressDialog::reject);

    // The caption is measured after setFont above, as the button inherits that font. Wider units
    // stretch the whole window, not just the button, so the proportions hold.
    const DialogUnits units = DialogUnits(font()).widenedToFit(CaptionWidth(m_cancel), kButtonWidth);
    m_file->setGeometry(units.toPixels(7, 7, 246, 10));
    m_bar->setGeometry(units.toPixels(7, 20, 246, 10));
    m_count->setGeometry(units.toPixels(7, 34, 150, 10));
    m_cancel->setGeometry(units.toPixels(203, 47, kButtonWidth, 16));
    // The button ends 7 units from both edges: 203 + 50 + 7 = 260 and 47 + 16 + 7 = 70.
    setFixedSize(units.toPixelsX(260), units.toPixelsY(70));
}

void CopyProgressDialog::ShowWhenDue()
{
    if (s_showAtOnce) {
        show();
    } else {
        // The dialog is the timer's context object, so deleting it before the delay is over also
        // drops the pending show.
        QTimer::singleShot(kShowDelay, this, &CopyProgressDialog::show);
    }
}

void CopyProgressDialog::ShowFigures(const CopyFigures& figures)
{
    const QString name = QtPath(figures.currentFile.filename());
    m_file->setText(m_file->fontMetrics().elidedText(name, Qt::ElideMiddle, m_file->width()));
    m_file->setToolTip(QtPath(figures.currentFile));
    m_bar->setValue(BarValue(figures.bytesDone, figures.totalBytes));
    m_count->setText(Utf8("%1 / %2 ファイル").arg(figures.filesStarted).arg(figures.totalFiles));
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
