#pragma once

#include "app/main_dialog_template.h"

class DialogUnits;
class QWidget;

// Makes the Qt widget for one template control, placed and labelled as the
// template says.
QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units, QWidget* parent);
