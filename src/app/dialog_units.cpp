#include "app/dialog_units.h"

#include <QFontMetrics>
#include <QStringList>

DialogUnits DialogUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    return DialogUnits::OfFont(metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                               metrics.height());
}

QRect PixelsOf(const DialogUnits& units, int x, int y, int width, int height)
{
    const PixelRect rect = units.toPixels(x, y, width, height);
    return {rect.x, rect.y, rect.width, rect.height};
}

QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("Noto Sans JP"), QStringLiteral("IPAGothic")});
    font.setPointSize(9);
    return font;
}
