// The input windows' controls by the part they play for the user, so that a
// test reads as what the user does: Click(SaveButton()), Retype(NodeX(2), "5").
// The windows' own names stay in panels/panel_controls.h. Rows count from 1,
// as the windows number them.
#pragma once

#include "panels/input_panels.h"
#include "panels/panel_controls.h"

namespace panels::testing {

class PanelRoles {
 public:
  virtual ~PanelRoles() = default;

 protected:
  // The running windows.
  virtual InputPanels& Panels() = 0;

  const NodalControls& F1() { return Panels().Form1Controls(); }
  const ElementControls& F3() { return Panels().Form3Controls(); }

  // Form1's node rows.
  toolkit::TextBox* NodeX(int row) { return F1().text1[row - 1]; }
  toolkit::TextBox* NodeZ(int row) { return F1().text2[row - 1]; }
  toolkit::CheckBox* FixX(int row) { return F1().check1[row - 1]; }
  toolkit::CheckBox* FixZ(int row) { return F1().check2[row - 1]; }
  toolkit::TextBox* LoadX(int row) { return F1().text9[row - 1]; }
  toolkit::TextBox* LoadZ(int row) { return F1().text10[row - 1]; }
  toolkit::Label* NodeRowLabel(int row) { return F1().rowLabel[row - 1]; }

  // Form1's E0, commands, status line and help.
  toolkit::TextBox* ModulusBox() { return F1().text5; }
  toolkit::Button* ResetButton() { return F1().command6; }
  toolkit::Button* EndButton() { return F1().command5; }
  toolkit::TextBox* StatusBox() { return F1().text7; }
  // Help paragraphs 0-3, the overwrite hint 4.
  toolkit::Label* HelpLabel(int k) { return F1().label5[k]; }
  toolkit::Button* AnalyzeButton() { return F1().command4; }
  toolkit::Button* PostProcessButton() { return F1().command3; }

  // Form1's file panel: the input side, then the save side.
  toolkit::DriveList* InputDrives() { return F1().drive1; }
  toolkit::DirectoryList* InputDirectories() { return F1().dir1; }
  toolkit::FileList* InputFiles() { return F1().file1; }
  toolkit::TextBox* InputName() { return F1().text3; }
  toolkit::Button* InputButton() { return F1().command1; }
  toolkit::DriveList* SaveDrives() { return F1().drive2; }
  toolkit::DirectoryList* SaveDirectories() { return F1().dir2; }
  toolkit::FileList* SaveFiles() { return F1().file2; }
  toolkit::TextBox* SaveName() { return F1().text4; }
  toolkit::Button* SaveButton() { return F1().command2; }

  // Form3's element rows, the indeterminacy and the help.
  toolkit::TextBox* LeftNode(int row) { return F3().text3[row - 1]; }
  toolkit::TextBox* RightNode(int row) { return F3().text4[row - 1]; }
  toolkit::TextBox* Area(int row) { return F3().text5[row - 1]; }
  toolkit::TextBox* SecondMoment(int row) { return F3().text7[row - 1]; }
  toolkit::TextBox* YoungRatio(int row) { return F3().text1[row - 1]; }
  toolkit::Label* ElementRowLabel(int row) { return F3().rowLabel[row - 1]; }
  toolkit::TextBox* IndeterminacyBox() { return F3().text6; }
  toolkit::Label* ElementHelp() { return F3().help; }
};

}  // namespace panels::testing
