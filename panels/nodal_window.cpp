// Form1's layout: two blocks of node rows, E0 and Data Reset, the file panel on
// the right, the commands, the status line and the help paragraphs.
#include <iterator>
#include <string>
#include <utility>

#include "panels/captions.h"
#include "panels/layout_helpers.h"
#include "panels/panel_controls.h"

namespace panels {
namespace {

using toolkit::Colour;
using toolkit::Rect;
using namespace layout;

constexpr int kRowPitch = 360;
constexpr int kBoxHeight = 285;
constexpr int kLeftBlockRows = 11;

struct NodeBlock {
  int firstTop, label, x, z, fixX, fixZ, loadX, loadZ;
};
constexpr NodeBlock kLeftBlock{2040, 120, 840, 1560, 2280, 2520, 2760, 3360};
constexpr NodeBlock kRightBlock{240, 4200, 4680, 5400, 6120, 6360, 6600, 7200};

using truss::kBlue;
using truss::kGreen;
using truss::kMagenta;
constexpr Colour kE0Colour = 0x00000080;
constexpr Colour kSketchColour = 0x00800000;
constexpr Colour kAxisColour = truss::kBlack;

// A window text of Form1 in the language in use.
std::string Text(const char* text) { return toolkit::Translated("Form1", text); }
// A box's or tick's name for a screen reader, from its row.
std::string RowName(const char* form, int row) {
  return toolkit::Translated("Form1", form, std::to_string(row));
}

// The right edge of the file panel's rules.
constexpr int kPanelLeft = 7920;
constexpr int kPanelRight = 10935;

void AddNodeRows(toolkit::Window& w, NodalControls& c) {
  for (int i = 0; i < truss::kMaxNodes; ++i) {
    const bool left = i < kLeftBlockRows;
    const NodeBlock& b = left ? kLeftBlock : kRightBlock;
    const int top = b.firstTop + (left ? i : i - kLeftBlockRows) * kRowPitch;
    const bool first = i == 0;
    const int labelLeft = first ? 0 : b.label;
    c.rowLabel[i] = &AddLabel(w, {labelLeft, top + 45, b.x - 60 - labelLeft, 240},
                              first ? Text(captions::kFirstNodeLabel) : std::to_string(i + 1));
    // Added in reading order, so Tab walks the row from left to right.
    NodeXBoxes(c)[i] = &AddBox(w, {b.x, top, 615, kBoxHeight}, kGothic);
    NodeZBoxes(c)[i] = &AddBox(w, {b.z, top, 615, kBoxHeight}, kGothic);
    FixXBoxes(c)[i] = &w.AddCheckBox();
    FixXBoxes(c)[i]->SetRect({b.fixX, top - 15, 250, 315});
    FixZBoxes(c)[i] = &w.AddCheckBox();
    FixZBoxes(c)[i]->SetRect({b.fixZ, top - 15, 250, 315});
    LoadXBoxes(c)[i] = &AddBox(w, {b.loadX, top, 495, kBoxHeight});
    LoadZBoxes(c)[i] = &AddBox(w, {b.loadZ, top, 495, kBoxHeight});
    NodeXBoxes(c)[i]->SetAccessibleName(RowName(captions::kNodeXName, i + 1));
    NodeZBoxes(c)[i]->SetAccessibleName(RowName(captions::kNodeZName, i + 1));
    FixXBoxes(c)[i]->SetAccessibleName(RowName(captions::kFixXName, i + 1));
    FixZBoxes(c)[i]->SetAccessibleName(RowName(captions::kFixZName, i + 1));
    LoadXBoxes(c)[i]->SetAccessibleName(RowName(captions::kLoadXName, i + 1));
    LoadZBoxes(c)[i]->SetAccessibleName(RowName(captions::kLoadZName, i + 1));
  }
}

void AddColumnHeadings(toolkit::Window& w) {
  AddLabel(w, {120, 1230, 0, 0}, Text(captions::kCapacities));
  AddLabel(w, {2160, 1560, 0, 0}, Text(captions::kFixedHeading), kGreen);
  AddLabel(w, {2880, 1560, 0, 0}, Text(captions::kLoadHeading), kBlue);
  AddLabel(w, {1080, 1800, 0, 0}, captions::kCoordinateX);
  AddLabel(w, {1620, 1800, 0, 0}, captions::kCoordinateZ);
  AddLabel(w, {2310, 1800, 0, 0}, "x", kGreen);
  AddLabel(w, {2550, 1800, 0, 0}, "z", kGreen);
  AddLabel(w, {2940, 1800, 0, 0}, "x", kBlue);
  AddLabel(w, {3540, 1800, 0, 0}, "z", kBlue);
}

// A small Pratt truss on a pin and a roller, with the x and z axes beside it.
void AddSketch(toolkit::Window& w) {
  const int bottom = 960, top = 480;
  const int xs[] = {720, 1140, 1560, 1980};
  for (int k = 0; k < 3; ++k) AddLine(w, xs[k], bottom, xs[k + 1], bottom, kSketchColour, 2);
  AddLine(w, xs[1], top, xs[2], top, kSketchColour, 2);
  AddLine(w, xs[0], bottom, xs[1], top, kSketchColour, 2);
  AddLine(w, xs[2], top, xs[3], bottom, kSketchColour, 2);
  AddLine(w, xs[1], top, xs[1], bottom, kSketchColour, 2);
  AddLine(w, xs[2], top, xs[2], bottom, kSketchColour, 2);
  AddLine(w, xs[1], top, xs[2], bottom, kSketchColour, 2);
  // Pin under the left end, roller under the right end.
  AddLine(w, xs[0], bottom, xs[0] - 90, bottom + 150, kAxisColour);
  AddLine(w, xs[0], bottom, xs[0] + 90, bottom + 150, kAxisColour);
  AddLine(w, xs[0] - 150, bottom + 150, xs[0] + 150, bottom + 150, kAxisColour);
  AddLine(w, xs[3], bottom, xs[3] - 90, bottom + 120, kAxisColour);
  AddLine(w, xs[3], bottom, xs[3] + 90, bottom + 120, kAxisColour);
  AddLine(w, xs[3] - 90, bottom + 120, xs[3] + 90, bottom + 120, kAxisColour);
  AddLine(w, xs[3] - 150, bottom + 180, xs[3] + 150, bottom + 180, kAxisColour);
  // Axes: x to the right, z down.
  const int ox = 180, oy = 240;
  AddLine(w, ox, oy, ox + 480, oy, kAxisColour);
  AddLine(w, ox + 480, oy, ox + 390, oy - 60, kAxisColour);
  AddLine(w, ox + 480, oy, ox + 390, oy + 60, kAxisColour);
  AddLine(w, ox, oy, ox, oy + 480, kAxisColour);
  AddLine(w, ox, oy + 480, ox - 60, oy + 390, kAxisColour);
  AddLine(w, ox, oy + 480, ox + 60, oy + 390, kAxisColour);
  AddLabel(w, {ox + 540, oy - 120, 0, 0}, "x");
  AddLabel(w, {ox - 60, oy + 540, 0, 0}, "z");
}

void AddFilePanel(toolkit::Window& w, NodalControls& c) {
  InputDrives(c) = &w.AddDriveList();
  InputDrives(c)->SetRect({8040, 240, 1455, 315});
  InputDirectories(c) = &w.AddDirectoryList();
  InputDirectories(c)->SetRect({8040, 600, 1455, 1155});
  InputFiles(c) = &w.AddFileList();
  InputFiles(c)->SetRect({9600, 240, 1335, 1425});
  InputButton(c) = &AddButton(w, {8040, 1800, 1455, 285}, Text(captions::kInput));
  InputName(c) = &AddBox(w, {9600, 1800, 1335, 285});

  SaveDrives(c) = &w.AddDriveList();
  SaveDrives(c)->SetRect({8040, 2400, 1455, 315});
  SaveDirectories(c) = &w.AddDirectoryList();
  SaveDirectories(c)->SetRect({8040, 2760, 1455, 1155});
  SaveFiles(c) = &w.AddFileList();
  SaveFiles(c)->SetRect({9600, 2400, 1335, 1425});
  SaveButton(c) = &AddButton(w, {8040, 3960, 1455, 285}, Text(captions::kSave));
  SaveName(c) = &AddBox(w, {9600, 3960, 1335, 285});

  for (toolkit::FileList* list : {InputFiles(c), SaveFiles(c)}) list->SetPattern("*.dat");

  // Each side's lists and name box: named for what they are, described by
  // the side they belong to.
  const std::pair<const char*, toolkit::Control*> sides[] = {
      {captions::kInputSide, InputDrives(c)}, {captions::kInputSide, InputDirectories(c)},
      {captions::kInputSide, InputFiles(c)},  {captions::kInputSide, InputName(c)},
      {captions::kSaveSide, SaveDrives(c)},   {captions::kSaveSide, SaveDirectories(c)},
      {captions::kSaveSide, SaveFiles(c)},    {captions::kSaveSide, SaveName(c)}};
  const char* names[] = {captions::kDriveName, captions::kFolderName, captions::kFilesName,
                         captions::kFileNameName};
  for (std::size_t k = 0; k < std::size(sides); ++k) {
    sides[k].second->SetAccessibleName(Text(names[k % 4]));
    sides[k].second->SetAccessibleDescription(Text(sides[k].first));
  }

  HelpLabels(c)[4] = &AddLabel(w, {8040, 4320, 2895, 450}, Text(captions::kOverwriteHint));
  StatusBox(c) = &AddBox(w, {8040, 4800, 2895, 285});
  StatusBox(c)->SetStatusLine();
  StatusBox(c)->SetAccessibleName(Text(captions::kStatusName));

  AnalyzeButton(c) = &AddButton(w, {8040, 5280, 1695, 285}, Text(captions::kAnalyze));
  AnalyzeButton(c)->SetBackColour(kForm1Back);
  PostProcessButton(c) = &AddButton(w, {8040, 5640, 1695, 285}, Text(captions::kPostProcess));
  EndButton(c) = &AddButton(w, {10080, 5280, 735, 645}, Text(captions::kEndProgram));

  AddLine(w, kPanelLeft, 120, kPanelLeft, 6000, kMagenta);
  AddLine(w, kPanelLeft, 2220, kPanelRight, 2220, kMagenta);
  AddLine(w, kPanelLeft, 4290, kPanelRight, 4290, kMagenta);
  AddLine(w, kPanelLeft, 6000, kPanelRight, 6000, kMagenta);
}

}  // namespace

NodalControls BuildNodalWindow(toolkit::Window& w) {
  w.SetCaption(captions::kForm1Caption);
  w.SetClientSize(kForm1Width, kForm1Height);
  w.SetBackColour(kForm1Back);
  w.SetFont(kSans);

  NodalControls c;
  AddNodeRows(w, c);

  AddLabel(w, {2280, 90, 0, 0}, Text(captions::kE0Label));
  ModulusBox(c) = &AddBox(w, {2760, 360, 1095, 285});
  ModulusBox(c)->SetTextColour(kE0Colour);
  ModulusBox(c)->SetAccessibleName(Text(captions::kE0Name));
  ResetButton(c) = &AddButton(w, {2760, 840, 1095, 480}, Text(captions::kDataReset));

  AddFilePanel(w, c);

  const Rect help[4] = {{240, 6120, 5200, 855},
                        {240, 6960, 5200, 855},
                        {5520, 6120, 5200, 855},
                        {5520, 6960, 5200, 855}};
  for (int k = 0; k < 4; ++k) HelpLabels(c)[k] = &AddLabel(w, help[k], Text(captions::kHelp[k]));

  AddColumnHeadings(w);
  AddSketch(w);
  return c;
}

}  // namespace panels
