#pragma once

#include "window/main_dialog_template.h"

#include <array>
#include <string_view>

// The name dialog as its template gives it, in tab order; dialog units.
inline constexpr int kNewNameDialogWidth = 186;
inline constexpr int kNewNameDialogHeight = 38;
// The dialog grows by this much while the length note shows under the field.
inline constexpr int kNewNameNoteGrowth = 10;
inline constexpr std::string_view kNewNameDialogCaption = "名前の入力";
// %1: the bytes of a name the phone keeps.
inline constexpr std::string_view kNewNameLengthNote = "携帯には先頭の%1バイトまで保存されます";

inline constexpr std::array kNewNameDialogControls = {
    ControlTemplate{1, "nameOkButton", ControlKind::PushButton, "OK", 107, 7, 36, 10},
    ControlTemplate{2, "nameCancelButton", ControlKind::PushButton, "キャンセル", 143, 7, 36, 10},
    ControlTemplate{1007, "nameEdit", ControlKind::Edit, "", 7, 18, 172, 13},
    ControlTemplate{-1, "namePromptText", ControlKind::Label, "新しい名前を入力してください", 7, 7, 94, 8},
    ControlTemplate{-1, "nameLengthNote", ControlKind::Label, kNewNameLengthNote, 7, 33, 172, 8},
};
