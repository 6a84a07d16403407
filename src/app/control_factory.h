#pragma once

#include "window/main_dialog_template.h"

class DialogUnits;
class QWidget;

// Makes the Qt widget for one template control, labelled as the template says.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent);

// Puts the control where the template says.
void PlaceControl(QWidget* widget, const ControlTemplate& control, const DialogUnits& units);

// The pixel width the control needs to show its caption whole; 0 for controls
// whose text is not a caption.
int CaptionWidth(const QWidget* widget);
