/*
 * Holds the texts, size and controls of the version box as compile-time constants.
 */
#pragma once

#include "window/main_dialog_template.h"

#include <array>
#include <string_view>

// The version box, in dialog units.
inline constexpr std::string_view kAboutMenuText = "バージョン情報 Quillfern(&A)...";
inline constexpr std::string_view kAboutCaption = "バージョン情報 Quillfern";
// The two literals are joined by the compiler, so QUILLFERN_VERSION must be a quoted string.
inline constexpr std::string_view kAboutVersionText = "Quillfern Version " QUILLFERN_VERSION;
inline constexpr int kAboutDialogWidth = 235;
inline constexpr int kAboutDialogHeight = 55;

// The icon and the label share -1, so tell them apart by name; the button's 1 is IDOK in Windows.
inline constexpr std::array kAboutDialogControls = {
    ControlTemplate{-1, "aboutIcon", ControlKind::Icon, "", 11, 17, 20, 20},
    ControlTemplate{-1, "aboutVersionText", ControlKind::Label, kAboutVersionText, 40, 10, 119, 8},
    ControlTemplate{1, "aboutOkButton", ControlKind::DefaultPushButton, "OK", 178, 7, 50, 16},
};
