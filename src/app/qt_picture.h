#pragma once

#include "image/image.h"

#include <QPixmap>

// The pipeline's pixels as a pixmap the widgets draw; null for an image that is not whole.
QPixmap PixmapOf(const RgbaImage& image);
