// The controls of the two input windows, named as the windows name them, and
// the builders that lay them out. Row arrays are indexed from 0: row i is
// shown by the controls of index i - 1.
#pragma once

#include <array>
#include <concepts>
#include <type_traits>

#include "model/truss_model.h"
#include "toolkit/toolkit.h"

namespace panels {

template <class T, int N>
using Row = std::array<T*, N>;

// Form1: node rows, E0, the file panel, the commands and the status line.
struct NodalControls {
  Row<toolkit::TextBox, truss::kMaxNodes> text1{};    // x
  Row<toolkit::TextBox, truss::kMaxNodes> text2{};    // z
  Row<toolkit::CheckBox, truss::kMaxNodes> check1{};  // fix x
  Row<toolkit::CheckBox, truss::kMaxNodes> check2{};  // fix z
  Row<toolkit::TextBox, truss::kMaxNodes> text9{};    // load x
  Row<toolkit::TextBox, truss::kMaxNodes> text10{};   // load z
  Row<toolkit::Label, truss::kMaxNodes> rowLabel{};

  toolkit::TextBox* text5 = nullptr;        // E0
  toolkit::Button* command6 = nullptr;      // Data Reset
  toolkit::Button* command5 = nullptr;      // End Program
  toolkit::TextBox* text7 = nullptr;        // the status line
  std::array<toolkit::Label*, 5> label5{};  // help paragraphs 0-3, overwrite hint 4

  toolkit::DriveList* drive1 = nullptr;
  toolkit::DirectoryList* dir1 = nullptr;
  toolkit::FileList* file1 = nullptr;
  toolkit::TextBox* text3 = nullptr;    // input file name
  toolkit::Button* command1 = nullptr;  // Input
  toolkit::DriveList* drive2 = nullptr;
  toolkit::DirectoryList* dir2 = nullptr;
  toolkit::FileList* file2 = nullptr;
  toolkit::TextBox* text4 = nullptr;    // save file name
  toolkit::Button* command2 = nullptr;  // Save
  toolkit::Button* command4 = nullptr;  // Analyze
  toolkit::Button* command3 = nullptr;  // Post-Process
};

// Form3: element rows and the degree of static indeterminacy.
struct ElementControls {
  Row<toolkit::TextBox, truss::kMaxElements> text3{};  // left node
  Row<toolkit::TextBox, truss::kMaxElements> text4{};  // right node
  Row<toolkit::TextBox, truss::kMaxElements> text5{};  // area
  Row<toolkit::TextBox, truss::kMaxElements> text7{};  // second moment
  Row<toolkit::TextBox, truss::kMaxElements> text1{};  // E/E0
  Row<toolkit::Label, truss::kMaxElements> rowLabel{};
  toolkit::TextBox* text6 = nullptr;  // degree of static indeterminacy
  toolkit::Label* help = nullptr;
};

// Window sizes (client area, twips) and the start-up places.
inline constexpr int kForm1Width = 10995;
inline constexpr int kForm1Height = 7890;
inline constexpr int kForm3Width = 11055;
inline constexpr int kForm3Height = 7425;
inline constexpr toolkit::Colour kForm1Back = 0x00FFFFC0;
inline constexpr toolkit::Colour kForm3Back = 0x00C0FFFF;

// The controls by the part they play, for the code that uses them; the names
// above stay the windows' own. Each gives the control's slot, so the builders
// fill it and the rest read it (through a const NodalControls, a pointer that
// cannot be reseated).
template <class C>
concept Nodal = std::same_as<std::remove_const_t<C>, NodalControls>;
template <class C>
concept Elemental = std::same_as<std::remove_const_t<C>, ElementControls>;

// Form1's node rows, index 0 for row 1.
template <Nodal C>
auto& NodeXBoxes(C& c) {
  return c.text1;
}
template <Nodal C>
auto& NodeZBoxes(C& c) {
  return c.text2;
}
template <Nodal C>
auto& FixXBoxes(C& c) {
  return c.check1;
}
template <Nodal C>
auto& FixZBoxes(C& c) {
  return c.check2;
}
template <Nodal C>
auto& LoadXBoxes(C& c) {
  return c.text9;
}
template <Nodal C>
auto& LoadZBoxes(C& c) {
  return c.text10;
}
// Form1's E0, commands, status line and help (paragraphs 0-3, the overwrite
// hint 4).
template <Nodal C>
auto& ModulusBox(C& c) {
  return c.text5;
}
template <Nodal C>
auto& ResetButton(C& c) {
  return c.command6;
}
template <Nodal C>
auto& EndButton(C& c) {
  return c.command5;
}
template <Nodal C>
auto& StatusBox(C& c) {
  return c.text7;
}
template <Nodal C>
auto& HelpLabels(C& c) {
  return c.label5;
}
template <Nodal C>
auto& AnalyzeButton(C& c) {
  return c.command4;
}
template <Nodal C>
auto& PostProcessButton(C& c) {
  return c.command3;
}
// Form1's file panel: the input side, then the save side.
template <Nodal C>
auto& InputDrives(C& c) {
  return c.drive1;
}
template <Nodal C>
auto& InputDirectories(C& c) {
  return c.dir1;
}
template <Nodal C>
auto& InputFiles(C& c) {
  return c.file1;
}
template <Nodal C>
auto& InputName(C& c) {
  return c.text3;
}
template <Nodal C>
auto& InputButton(C& c) {
  return c.command1;
}
template <Nodal C>
auto& SaveDrives(C& c) {
  return c.drive2;
}
template <Nodal C>
auto& SaveDirectories(C& c) {
  return c.dir2;
}
template <Nodal C>
auto& SaveFiles(C& c) {
  return c.file2;
}
template <Nodal C>
auto& SaveName(C& c) {
  return c.text4;
}
template <Nodal C>
auto& SaveButton(C& c) {
  return c.command2;
}

// Form3's element rows, index 0 for row 1, and the indeterminacy.
template <Elemental C>
auto& LeftNodeBoxes(C& c) {
  return c.text3;
}
template <Elemental C>
auto& RightNodeBoxes(C& c) {
  return c.text4;
}
template <Elemental C>
auto& AreaBoxes(C& c) {
  return c.text5;
}
template <Elemental C>
auto& SecondMomentBoxes(C& c) {
  return c.text7;
}
template <Elemental C>
auto& YoungRatioBoxes(C& c) {
  return c.text1;
}
template <Elemental C>
auto& IndeterminacyBox(C& c) {
  return c.text6;
}

// Lays out Form1's controls (texts empty; the caller fills them) and returns them.
NodalControls BuildNodalWindow(toolkit::Window& window);
ElementControls BuildElementWindow(toolkit::Window& window);

}  // namespace panels
