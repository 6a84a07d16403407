#pragma once

#include <QFont>
#include <QRect>

// Converts dialog-template units to pixels the way the Windows dialog manager
// does: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

// The font every dialog of the program uses: MS UI Gothic 9 pt where it
// exists, a Japanese font that does otherwise.
QFont DialogFont();
