#pragma once

#include <QStatusBar>

#include <array>

class QLabel;
class StatusBarText;

// The bar along the window's foot: the items of the folder shown, how many
// are ticked, and how the last command ended, each in a part of its own.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent);

    void Show(const StatusBarText& text);

private:
    std::array<QLabel*, 3> m_parts{};
};
