#pragma once

#include <QFont>
#include <QRect>

// Converts dialog-template units to pixels the way the Windows dialog manager
// does: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    // The units of a font whose average character is baseX pixels wide and whose lines are baseY high.
    DialogUnits(int baseX, int baseY);

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;

    // The same units, widened where needed so that a text of the given pixel
    // width fits into the given number of horizontal units. Japanese glyphs are
    // twice as wide as the Latin letters the average width is taken from, so a
    // template drawn for a narrow Japanese UI font would cut its captions.
    DialogUnits widenedToFit(int pixels, int units) const;

private:
    int m_baseX;
    int m_baseY;
};

// The font every dialog of the program uses: MS UI Gothic 9 pt where it
// exists, a Japanese font that does otherwise.
QFont DialogFont();
