#pragma once

#include "window/main_dialog_template.h"

#include <array>
#include <string_view>

// The progress window of a copy, in dialog units.
inline constexpr int kCopyProgressWidth = 260;
inline constexpr int kCopyProgressHeight = 70;
inline constexpr int kCopyProgressButtonWidth = 50;
// What a screen reader calls the file's name and the bar, which show no caption of their own.
inline constexpr std::string_view kCopyProgressFileName = "転送中のファイル";
inline constexpr std::string_view kCopyProgressBarName = "転送の進み具合";
// %1 files started of %2.
inline constexpr std::string_view kCopyProgressCountText = "%1 / %2 ファイル";

inline constexpr std::array kCopyProgressControls = {
    ControlTemplate{-1, "copyProgressFile", ControlKind::Label, "", 7, 7, 246, 10},
    ControlTemplate{-1, "copyProgressBar", ControlKind::ProgressBar, "", 7, 20, 246, 10},
    ControlTemplate{-1, "copyProgressCount", ControlKind::Label, "", 7, 34, 150, 10},
    ControlTemplate{2, "copyProgressCancel", ControlKind::PushButton, "キャンセル", 203, 47, kCopyProgressButtonWidth, 16},
};
