// The input windows' controls by the part they play for the user, so that a
// test reads as what the user does: Click(SaveButton()), Retype(NodeX(2), "5").
// The windows' own names stay in panels/panel_controls.h, with the product's
// accessors these stand on. Rows count from 1, as the windows number them.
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
  toolkit::TextBox* NodeX(int row) { return panels::NodeXBoxes(F1())[row - 1]; }
  toolkit::TextBox* NodeZ(int row) { return panels::NodeZBoxes(F1())[row - 1]; }
  toolkit::CheckBox* FixX(int row) { return panels::FixXBoxes(F1())[row - 1]; }
  toolkit::CheckBox* FixZ(int row) { return panels::FixZBoxes(F1())[row - 1]; }
  toolkit::TextBox* LoadX(int row) { return panels::LoadXBoxes(F1())[row - 1]; }
  toolkit::TextBox* LoadZ(int row) { return panels::LoadZBoxes(F1())[row - 1]; }
  toolkit::Label* NodeRowLabel(int row) { return F1().rowLabel[row - 1]; }

  // Form1's E0, commands, status line and help.
  toolkit::TextBox* ModulusBox() { return panels::ModulusBox(F1()); }
  toolkit::Button* ResetButton() { return panels::ResetButton(F1()); }
  toolkit::Button* EndButton() { return panels::EndButton(F1()); }
  toolkit::TextBox* StatusBox() { return panels::StatusBox(F1()); }
  // Help paragraphs 0-3, the overwrite hint 4.
  toolkit::Label* HelpLabel(int k) { return panels::HelpLabels(F1())[k]; }
  toolkit::Button* AnalyzeButton() { return panels::AnalyzeButton(F1()); }
  toolkit::Button* PostProcessButton() { return panels::PostProcessButton(F1()); }

  // Form1's file panel: the input side, then the save side.
  toolkit::DriveList* InputDrives() { return panels::InputDrives(F1()); }
  toolkit::DirectoryList* InputDirectories() { return panels::InputDirectories(F1()); }
  toolkit::FileList* InputFiles() { return panels::InputFiles(F1()); }
  toolkit::TextBox* InputName() { return panels::InputName(F1()); }
  toolkit::Button* InputButton() { return panels::InputButton(F1()); }
  toolkit::DriveList* SaveDrives() { return panels::SaveDrives(F1()); }
  toolkit::DirectoryList* SaveDirectories() { return panels::SaveDirectories(F1()); }
  toolkit::FileList* SaveFiles() { return panels::SaveFiles(F1()); }
  toolkit::TextBox* SaveName() { return panels::SaveName(F1()); }
  toolkit::Button* SaveButton() { return panels::SaveButton(F1()); }

  // Form3's element rows, the indeterminacy and the help.
  toolkit::TextBox* LeftNode(int row) { return panels::LeftNodeBoxes(F3())[row - 1]; }
  toolkit::TextBox* RightNode(int row) { return panels::RightNodeBoxes(F3())[row - 1]; }
  toolkit::TextBox* Area(int row) { return panels::AreaBoxes(F3())[row - 1]; }
  toolkit::TextBox* SecondMoment(int row) { return panels::SecondMomentBoxes(F3())[row - 1]; }
  toolkit::TextBox* YoungRatio(int row) { return panels::YoungRatioBoxes(F3())[row - 1]; }
  toolkit::Label* ElementRowLabel(int row) { return F3().rowLabel[row - 1]; }
  toolkit::TextBox* IndeterminacyBox() { return panels::IndeterminacyBox(F3()); }
  toolkit::Label* ElementHelp() { return F3().help; }
};

}  // namespace panels::testing
