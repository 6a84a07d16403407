#pragma once

#include "window/dialog_units.h"

#include <QFont>
#include <QRect>

// The dialog units of a Qt font.
DialogUnits DialogUnitsOf(const QFont& font);

// The template rectangle in pixels, as Qt places widgets.
QRect PixelsOf(const DialogUnits& units, int x, int y, int width, int height);

// The font every dialog of the program uses: MS UI Gothic 9 pt where it
// exists, a Japanese font that does otherwise.
QFont DialogFont();
