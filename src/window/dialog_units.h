#pragma once

// A control's place on its window, in pixels.
struct PixelRect {
    int x, y, width, height;
};

// Converts dialog-template units to pixels the way the Windows dialog manager
// does: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height.
class DialogUnits {
public:
    // The units of a font whose average character is baseX pixels wide and whose lines are baseY high.
    DialogUnits(int baseX, int baseY);
    // The units of a font, from the width of its 52 Latin letters and its line height, as Windows takes them.
    static DialogUnits OfFont(int alphabetWidth, int lineHeight);

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    PixelRect toPixels(int x, int y, int width, int height) const;

    // The same units, widened where needed so that a text of the given pixel
    // width fits into the given number of horizontal units. Japanese glyphs are
    // twice as wide as the Latin letters the average width is taken from, so a
    // template drawn for a narrow Japanese UI font would cut its captions.
    DialogUnits widenedToFit(int pixels, int units) const;

private:
    int m_baseX;
    int m_baseY;
};
