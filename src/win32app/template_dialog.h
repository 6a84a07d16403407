#pragma once

#include "window/dialog_units.h"
#include "window/main_dialog_template.h"

#include <windows.h>

#include <span>
#include <vector>

// The dialogs drawn from a template in src/window start as an empty dialog
// in memory and make their controls with the control factory, so that they
// are laid out as the Qt window lays out the same templates.

// An empty, captioned, modal-frame dialog for the DialogBoxIndirectParamW family.
const DLGTEMPLATE* EmptyDialogTemplate();

// The template's controls on the dialog in the font, made in order, which is their tab order.
std::vector<HWND> CreateTemplateControls(HWND dialog, std::span<const ControlTemplate> controls, HFONT font);

// The units widened so that every control shows its caption whole in its template width.
DialogUnits WidenedToFitCaptions(DialogUnits units, std::span<const HWND> windows,
                                 std::span<const ControlTemplate> controls);

void PlaceTemplateControls(std::span<const HWND> windows, std::span<const ControlTemplate> controls,
                           const DialogUnits& units);

// Sizes the dialog so that its client area is the template's size.
void SetClientSize(HWND dialog, const DialogUnits& units, int width, int height);

// Puts the dialog over the middle of its owner, or of the screen without one.
void CentreOverOwner(HWND dialog);
