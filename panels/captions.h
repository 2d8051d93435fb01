// The fixed texts of the two input windows and the status line messages.
// The window texts are marked with the window they belong to and shown
// through toolkit::Translated; window titles and status messages are the same
// in every language.
#pragma once

#include "toolkit/toolkit.h"

namespace panels::captions {

using toolkit::WindowText;

inline constexpr const char* kForm1Caption =
    "Truss --- Nodal Data, Boundary Conditions and Loading Conditions";
inline constexpr const char* kForm3Caption = "Truss --- Element Data";

inline constexpr const char* kGreeting = "Welcome to Fenrik.exe!";
// The English windows greet with the program's own name.
inline constexpr const char* kEnglishGreeting = "Welcome to Fenrik!";

// Form1 headings and labels.
inline constexpr const char* kFirstNodeLabel = WindowText("Form1", "節点 1");
inline constexpr const char* kCoordinateX = "x";
inline constexpr const char* kCoordinateZ = "z (mm)";
inline constexpr const char* kFixedHeading = WindowText("Form1", "変位固定");
inline constexpr const char* kLoadHeading = WindowText("Form1", "荷重条件(N)");
inline constexpr const char* kE0Label = WindowText("Form1", "基準ヤング率 E0 (N/mm^2)");
inline constexpr const char* kCapacities = WindowText("Form1", "27 節点まで可能51 要素まで可能");

// Help paragraphs Label5(0)-(3) and the overwrite hint Label5(4).
inline constexpr const char* kHelp[4] = {
    WindowText(
        "Form1",
        "座標は mm 単位で、x は右向き、z は下向きが正です。x は常に 0 以上、使わない節点の x は "
        "-10 のまま。要素は別の画面で設定します。E0 は大半の部材のヤング率で、部材ごとに比を与えます。"),
    WindowText(
        "Form1",
        "x または z にチェックを入れると、その方向の変位が固定されます。荷重の単位は N です。"
        "Data Reset で入力をすべて消去します。欄が狭いので、数値は数桁しか見えません。"),
    WindowText("Form1",
               "Input を押すと、画面の内容が読み込んだデータに置き換わります。Save では、同じ名前の"
               "ファイルがあると警告します。もう一度 Save を押すと上書きします。"),
    WindowText(
        "Form1",
        "Analyze で解析し、Post-Process で軸力・応力・たわみを表示します。ほかの結果はプログラムの"
        "フォルダの Truss.csv (表計算ソフト用) へ、LaTeX の図のソースは Truss-?.tex へ出力します。"),
};
inline constexpr const char* kOverwriteHint = WindowText("Form1", "上書きは Save を2回押します");

// After an Input that failed: the file is probably of the older format.
inline constexpr const char* kOldDataHelp[4] = {
    WindowText("Form1", "古いデータを読もうとしました。"),
    WindowText("Form1", "終了して Brisden.exe を実行し，"),
    WindowText("Form1", "断面二次モーメントを入力してください。"),
    WindowText("Form1", "座屈判定に興味が無いなら，適当な値を入力するだけでも構いません。。"),
};

// Form3 headings and help.
inline constexpr const char* kFirstElementLabel = WindowText("Form3", "要素 1");
inline constexpr const char* kLeftNodeHeading = WindowText("Form3", "節点左");
inline constexpr const char* kRightNodeHeading = WindowText("Form3", "右");
inline constexpr const char* kAreaHeading = WindowText("Form3", "断面積");
inline constexpr const char* kSecondMomentHeading = WindowText("Form3", "断面2次 E/E0");
inline constexpr const char* kUnitsKey =
    WindowText("Form3", "断面積 mm^2：ヤング率比 E/E0; E0 基準 Young 率：断面２次 mm^4");
inline constexpr const char* kIndeterminacyLabel = WindowText("Form3", "不静定次数 =");
inline constexpr const char* kElementHelp = WindowText(
    "Form3",
    "各要素について、節点 1 から順に、左右の節点番号、断面積 (mm^2)、断面2次モーメント "
    "(mm^4)、部材のヤング率比 E/E0 を入力します。要素 1 の左節点は 1 に固定され、変更できません。"
    "使わない要素の左節点は -1 のままにしてください。データは節点データの画面の Save で"
    "保存します。右上の不静定次数は、Analyze を押したときに計算して表示されます。"
    "この画面を閉じるとプログラムが終了します。");

// Buttons.
inline constexpr const char* kInput = WindowText("Form1", "Input");
inline constexpr const char* kSave = WindowText("Form1", "Save");
inline constexpr const char* kAnalyze = WindowText("Form1", "Analyze");
inline constexpr const char* kPostProcess = WindowText("Form1", "Post-Process");
inline constexpr const char* kDataReset = WindowText("Form1", "Data Reset");
// Its button is narrow and tall: the caption takes two lines.
inline constexpr const char* kEndProgram = WindowText("Form1", "End\nProgram");

// The context menu's item that opens and closes the model view, and its keys.
inline constexpr const char* kModelViewItem = WindowText("Form1", "モデル表示");
inline constexpr const char* kModelViewShortcut = "Ctrl+M";
// The item that opens and closes the Actions window.
inline constexpr const char* kActionsItem = WindowText("Form1", "作用（沈下・ばね・温度など）");

// The context menus' undo and redo ("%1" is the step's name, as the status
// line names it), the recent files and their folders.
inline constexpr const char* kUndoItem = WindowText("Form1", "元に戻す");
inline constexpr const char* kUndoStepItem = WindowText("Form1", "%1 を元に戻す");
inline constexpr const char* kRedoItem = WindowText("Form1", "やり直す");
inline constexpr const char* kRedoStepItem = WindowText("Form1", "%1 をやり直す");
inline constexpr const char* kRecentFilesItem = WindowText("Form1", "最近のファイル");
inline constexpr const char* kRecentFoldersItem = WindowText("Form1", "最近のフォルダー");
// Asked before closing with edits that were not saved.
inline constexpr const char* kUnsavedEditsQuestion =
    WindowText("Form1", "入力データに保存していない変更があります。保存しますか？");

// What a screen reader says for the boxes and ticks ("%1" is the row).
inline constexpr const char* kNodeXName = WindowText("Form1", "節点 %1 x");
inline constexpr const char* kNodeZName = WindowText("Form1", "節点 %1 z");
inline constexpr const char* kFixXName = WindowText("Form1", "節点 %1 x 方向固定");
inline constexpr const char* kFixZName = WindowText("Form1", "節点 %1 z 方向固定");
inline constexpr const char* kLoadXName = WindowText("Form1", "節点 %1 x 方向荷重");
inline constexpr const char* kLoadZName = WindowText("Form1", "節点 %1 z 方向荷重");
inline constexpr const char* kE0Name = WindowText("Form1", "基準ヤング率 E0");
inline constexpr const char* kStatusName = WindowText("Form1", "ステータス");
inline constexpr const char* kFileNameName = WindowText("Form1", "ファイル名");
inline constexpr const char* kDriveName = WindowText("Form1", "ドライブ");
inline constexpr const char* kFolderName = WindowText("Form1", "フォルダー");
inline constexpr const char* kFilesName = WindowText("Form1", "ファイル");
// Which side of the file panel a list or box belongs to, its description.
inline constexpr const char* kInputSide = WindowText("Form1", "Input で読むファイル");
inline constexpr const char* kSaveSide = WindowText("Form1", "Save で書くファイル");
inline constexpr const char* kLeftNodeName = WindowText("Form3", "要素 %1 左節点");
inline constexpr const char* kRightNodeName = WindowText("Form3", "要素 %1 右節点");
inline constexpr const char* kAreaName = WindowText("Form3", "要素 %1 断面積");
inline constexpr const char* kSecondMomentName = WindowText("Form3", "要素 %1 断面2次モーメント");
inline constexpr const char* kYoungRatioName = WindowText("Form3", "要素 %1 E/E0");
inline constexpr const char* kIndeterminacyName = WindowText("Form3", "不静定次数");

// Status line messages.
inline constexpr const char* kDataHaveBeenReset = "Data have been reset!";
inline constexpr const char* kDriveCannotBeAccessed = "That drive cannot be accessed!";

}  // namespace panels::captions
