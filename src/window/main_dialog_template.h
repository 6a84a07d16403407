#pragma once

#include "quillfern_version.h"

#include <array>
#include <string_view>

// The controls of the main window as its dialog template gives them, in tab
// order; positions and sizes in dialog units.
enum class ControlKind { PushButton, DefaultPushButton, ComboBox, Tree, List, GroupBox, CentredGroupBox, Label, CheckBox, Edit, ProgressBar, Icon, Picture };

struct ControlTemplate {
    int id;                   // -1 for the decorations nobody addresses
    const char* objectName;   // what tests and the window find the control by
    ControlKind kind;
    std::string_view text;    // UTF-8
    int x, y, width, height;
};

// The list is wider than the three columns need by the size column's width, and
// the preview takes a band along the right.
inline constexpr int kListGrowth = 50;
inline constexpr int kPreviewX = 350 + kListGrowth;
inline constexpr int kPreviewWidth = 120;
inline constexpr int kMainDialogWidth = kPreviewX + kPreviewWidth + 7;
// The options box has a third row, for what a transfer does with pictures
// and with files the folder already holds; everything below it moves down by it.
inline constexpr int kOptionRowGrowth = 11;
// One row below the instructions holds the button that takes the card out.
inline constexpr int kMainDialogHeight = 247 + kOptionRowGrowth;
inline constexpr std::string_view kMainDialogCaption = "Quillfern Ver" QUILLFERN_VERSION;

inline constexpr std::string_view kInstructionText =
    "このウィンドウに転送したいファイルをドラッグ＆ドロップしてください。\n"
    "miniSDカードを取り外すときは、このソフトを終了してからにしてください。\n"
    "日付ボタンを押すと携帯で表示される順番と同じ順番で表示します。\n"
    "上/下へ移動ボタンは携帯で表示される順番通りに表示させてから使用してください。";

inline constexpr std::array kMainDialogControls = {
    ControlTemplate{1, "renameButton", ControlKind::PushButton, "名前の変更", 293 + kListGrowth, 23, 50, 16},
    ControlTemplate{2, "saveAndExitButton", ControlKind::DefaultPushButton, "保存して終了", 293 + kListGrowth, 7, 50, 16},
    ControlTemplate{1000, "deleteButton", ControlKind::PushButton, "削除", 293 + kListGrowth, 39, 50, 16},
    ControlTemplate{1001, "openButton", ControlKind::PushButton, "開く", 293 + kListGrowth, 55, 50, 16},
    ControlTemplate{1002, "initFolderButton", ControlKind::PushButton, "フォルダ初期化", 293 + kListGrowth, 71, 50, 16},
    ControlTemplate{1003, "modelList", ControlKind::ComboBox, "", 7, 7, 80, 89},
    ControlTemplate{1004, "folderTree", ControlKind::Tree, "", 7, 21, 80, 129},
    ControlTemplate{-1, "driveGroup", ControlKind::CentredGroupBox, "miniSDドライブ", 241 + kListGrowth, 153, 50, 35},
    ControlTemplate{1005, "driveList", ControlKind::ComboBox, "", 248 + kListGrowth, 163, 39, 51},
    ControlTemplate{-1, "instructionText", ControlKind::Label, kInstructionText, 7, 189 + kOptionRowGrowth, 336 + kListGrowth, 33},
    ControlTemplate{1007, "saveToPcButton", ControlKind::PushButton, "PCへデータ保存", 293 + kListGrowth, 87, 50, 16},
    ControlTemplate{1008, "shuffleButton", ControlKind::PushButton, "順番シャッフル", 293 + kListGrowth, 103, 50, 16},
    ControlTemplate{1009, "freeSpaceText", ControlKind::Label, "スタティック", 244 + kListGrowth, 177, 44, 8},
    ControlTemplate{-1, "optionGroup", ControlKind::GroupBox, "特殊オプション(通常は使用しません)", 7, 153, 230 + kListGrowth, 35 + kOptionRowGrowth},
    ControlTemplate{1010, "rewriteCheck", ControlKind::CheckBox, "ファイル内の文字列を書き換える", 11, 164, 103, 10},
    ControlTemplate{1011, "findEdit", ControlKind::Edit, "", 116, 163, 30, 12},
    ControlTemplate{1012, "replaceEdit", ControlKind::Edit, "", 156, 163, 30, 12},
    ControlTemplate{-1, "arrowText", ControlKind::Label, "→", 148, 165, 8, 8},
    ControlTemplate{1013, "backupCheck", ControlKind::CheckBox, "バックアップファイルを作成する", 19, 175, 94, 10},
    ControlTemplate{1023, "fitPicturesCheck", ControlKind::CheckBox, "画像を携帯に合わせる", 11, 186, 80, 10},
    ControlTemplate{1024, "allowDuplicatesCheck", ControlKind::CheckBox, "同じ内容のファイルも追加する", 116, 186, 100, 10},
    ControlTemplate{1006, "itemList", ControlKind::List, "", 88, 7, 204 + kListGrowth, 144},
    ControlTemplate{1014, "checkAllButton", ControlKind::PushButton, "全選択", 293 + kListGrowth, 151, 50, 16},
    ControlTemplate{1015, "uncheckAllButton", ControlKind::PushButton, "全選択解除", 293 + kListGrowth, 167, 50, 16},
    ControlTemplate{1016, "moveUpButton", ControlKind::PushButton, "上へ移動", 293 + kListGrowth, 119, 50, 16},
    ControlTemplate{1017, "moveDownButton", ControlKind::PushButton, "下へ移動", 293 + kListGrowth, 135, 50, 16},
    ControlTemplate{1018, "ejectButton", ControlKind::PushButton, "カードを取り外す", 269 + kListGrowth, 224 + kOptionRowGrowth, 74, 16},
    ControlTemplate{1019, "previewPicture", ControlKind::Picture, "", kPreviewX, 7, kPreviewWidth, 120},
    ControlTemplate{1020, "previewText", ControlKind::Label, "", kPreviewX, 131, kPreviewWidth, 60},
    ControlTemplate{1021, "playButton", ControlKind::PushButton, "再生", kPreviewX, 224 + kOptionRowGrowth, 58, 16},
    ControlTemplate{1022, "stopButton", ControlKind::PushButton, "停止", kPreviewX + kPreviewWidth - 58, 224 + kOptionRowGrowth, 58, 16},
};

// What a screen reader calls the controls that show no caption of their own.
struct AccessibleName {
    const char* objectName;
    std::string_view name; // UTF-8
};
inline constexpr std::array kMainDialogAccessibleNames = {
    AccessibleName{"modelList", "機種"},
    AccessibleName{"folderTree", "フォルダ"},
    AccessibleName{"itemList", "ファイル一覧"},
    AccessibleName{"driveList", "miniSDドライブ"},
    AccessibleName{"findEdit", "書き換える文字列"},
    AccessibleName{"replaceEdit", "書き換え後の文字列"},
    AccessibleName{"previewPicture", "プレビュー"},
    AccessibleName{"previewText", "選択した項目の情報"},
};

// The window's buttons by what they do, and the object names they carry in the template.
enum class MainButton { SaveAndExit, Rename, Delete, Open, InitFolder, SaveToPc, Shuffle, CheckAll, UncheckAll, MoveUp, MoveDown, Eject };
inline constexpr std::array<const char*, 12> kMainButtonNames = {
    "saveAndExitButton", "renameButton", "deleteButton", "openButton", "initFolderButton", "saveToPcButton",
    "shuffleButton", "checkAllButton", "uncheckAllButton", "moveUpButton", "moveDownButton", "ejectButton",
};

// The item list's column titles and widths in pixels.
inline constexpr std::array<std::string_view, 4> kItemListColumns = {"名前", "管理番号", "日付(表示順)", "サイズ"};
inline constexpr std::array kItemListColumnWidths = {200, 40, 80, 60};
// The widest text a column's cells hold where it is known: numbers run to 9999, dates have one form,
// and a card of 2 GB holds no file above seven digits of kilobytes.
inline constexpr std::array<std::string_view, 4> kItemListColumnSamples = {"", "9999", "00/00/00 00:00:00", "9,999,999 KB"};
