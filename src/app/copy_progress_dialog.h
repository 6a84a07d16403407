#pragma once

#include "window/copy_figures.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of one running copy. It knows nothing of threads: the reporter
// behind OpenCopyProgressWindow feeds it on the GUI thread.
class CopyProgressDialog : public QDialog {
    Q_OBJECT

public:
    CopyProgressDialog(QWidget* owner, const QString& title);

    // Shows the window once the copy has lasted long enough for a window to
    // help, so a small drop does not flash one; at once under the test hook.
    void ShowWhenDue();
    void ShowFigures(const CopyFigures& figures);

    // Tests and screenshots see the window without waiting for it.
    static void setShowAtOnce(bool atOnce);

    // The cancel button, Esc and the close box all land here. The window stays
    // until the copy has stopped, so the user sees that it is stopping.
    void reject() override;

signals:
    void cancelRequested();

private:
    QLabel* m_file;
    QProgressBar* m_bar;
    QLabel* m_count;
    QPushButton* m_cancel;

    static bool s_showAtOnce;
};
