#pragma once

#include <QDialog>

// The version box: icon, version text and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);
};
