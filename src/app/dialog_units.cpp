/*
 * Derives a horizontal and a vertical base from a font and scales template units by them, rounding
 * to the nearest pixel. Widening returns a new object and leaves the original unchanged.
 */
#include "app/dialog_units.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average letter width, and the rest halves it with rounding:
    // 338 pixels give 13, then 7.
    m_baseX = (alphabetWidth / 26 + 1) / 2;
    m_baseY = metrics.height();
}

DialogUnits::DialogUnits(int baseX, int baseY)
    : m_baseX(baseX)
    , m_baseY(baseY)
{
}

DialogUnits DialogUnits::widenedToFit(int pixels, int units) const
{
    // Rounded up so the text never falls short: 90 pixels in 50 units need (360 + 49) / 50 = 8.
    // The units must not be 0.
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

QRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    return {toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height)};
}

QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("Noto Sans JP"), QStringLiteral("IPAGothic")});
    font.setPointSize(9);
    return font;
}
