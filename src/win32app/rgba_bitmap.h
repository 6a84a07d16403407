#pragma once

#include "image/image.h"

#include <windows.h>

// The pipeline's pixels centred on a canvas of the size, over the colour where
// they are transparent, as a bitmap the caller deletes; null for an image that is not whole.
HBITMAP BitmapOf(const RgbaImage& image, Size canvas, COLORREF background);
