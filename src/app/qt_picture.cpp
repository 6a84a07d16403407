#include "app/qt_picture.h"

#include <QImage>

QPixmap PixmapOf(const RgbaImage& image)
{
    if (!image.IsWhole()) {
        return {};
    }
    // The QImage only borrows the pixels; the pixmap made of it owns a copy.
    const QImage borrowed(image.pixels.data(), image.size.width, image.size.height, image.size.width * 4,
                          QImage::Format_RGBA8888);
    return QPixmap::fromImage(borrowed);
}
