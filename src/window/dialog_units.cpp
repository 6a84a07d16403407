/*
 * Scales by the font's base sizes in whole numbers, adding half the divisor so that pixels round
 * to the nearest.
 */
#include "window/dialog_units.h"

#include <algorithm>

DialogUnits::DialogUnits(int baseX, int baseY)
    : m_baseX(baseX)
    , m_baseY(baseY)
{
}

DialogUnits DialogUnits::OfFont(int alphabetWidth, int lineHeight)
{
    // Half a pair's width, rounded up: 338 pixels give 13 a pair, then 7.
    return {(alphabetWidth / 26 + 1) / 2, lineHeight};
}

DialogUnits DialogUnits::widenedToFit(int pixels, int units) const
{
    // Rounds up so the text isn't cut: 101 pixels in 50 units need base 9, giving 113. units must
    // not be zero.
    const int neededBaseX = (pixels * 4 + units - 1) / units;
    return {std::max(m_baseX, neededBaseX), m_baseY};
}

int DialogUnits::toPixelsX(int units) const
{
    return (units * m_baseX + 2) / 4;
}

int DialogUnits::toPixelsY(int units) const
{
    return (units * m_baseY + 4) / 8;
}

PixelRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    return {toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height)};
}
