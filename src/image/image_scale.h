#pragma once

#include "image/image.h"

// The largest size with the picture's proportions that fits in the box, never
// larger than the picture itself (at least 1 × 1).
Size FitWithin(Size picture, Size box);

// The picture scaled to the size with an area (box) filter, which keeps a
// downscaled picture sharp and free of aliasing; alpha is weighted so that
// transparent pixels do not darken the edges. A size equal to the picture's
// returns a copy.
RgbaImage ScaleTo(const RgbaImage& image, Size size);

// ScaleTo(image, FitWithin(image.size, box)).
RgbaImage ScaleToFit(const RgbaImage& image, Size box);
