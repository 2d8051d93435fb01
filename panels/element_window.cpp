// Form3's layout: three blocks of element rows, the column headings, the
// degree of static indeterminacy and the help paragraph.
#include <string>

#include "panels/captions.h"
#include "panels/layout_helpers.h"
#include "panels/panel_controls.h"

namespace panels {
namespace {

using namespace layout;

constexpr int kRowPitch = 360;
constexpr int kFirstTop = 360;
constexpr int kBoxHeight = 285;
constexpr int kBlockRows = 17;
using truss::kBlue;

// A window text of Form3 in the language in use.
std::string Text(const char* text) { return toolkit::Translated("Form3", text); }

struct ElementBlock {
  int label, left, right, area, secondMoment, youngRatio;
};
constexpr ElementBlock kBlocks[3] = {
    {120, 960, 1440, 1920, 2640, 3360},
    {3840, 4320, 4800, 5280, 6000, 6720},
    {7200, 7680, 8160, 8640, 9360, 10080},
};

}  // namespace

ElementControls BuildElementWindow(toolkit::Window& w) {
  w.SetCaption(captions::kForm3Caption);
  w.SetClientSize(kForm3Width, kForm3Height);
  w.SetBackColour(kForm3Back);
  w.SetFont(kSans);

  ElementControls c;
  for (int j = 0; j < truss::kMaxElements; ++j) {
    const ElementBlock& b = kBlocks[j / kBlockRows];
    const int top = kFirstTop + (j % kBlockRows) * kRowPitch;
    c.rowLabel[j] = &AddLabel(w, {b.label, top + 45, b.left - 60 - b.label, 240},
                              j == 0 ? Text(captions::kFirstElementLabel) : std::to_string(j + 1));
    // Added in reading order, so Tab walks the row from left to right.
    LeftNodeBoxes(c)[j] = &AddBox(w, {b.left, top, 375, kBoxHeight}, kGothic);
    RightNodeBoxes(c)[j] = &AddBox(w, {b.right, top, 375, kBoxHeight}, kGothic);
    AreaBoxes(c)[j] = &AddBox(w, {b.area, top, 615, kBoxHeight}, kGothic);
    SecondMomentBoxes(c)[j] = &AddBox(w, {b.secondMoment, top, 615, kBoxHeight}, kGothic);
    YoungRatioBoxes(c)[j] = &AddBox(w, {b.youngRatio, top, 300, kBoxHeight});
    const std::string row = std::to_string(j + 1);
    LeftNodeBoxes(c)[j]->SetAccessibleName(
        toolkit::Translated("Form3", captions::kLeftNodeName, row));
    RightNodeBoxes(c)[j]->SetAccessibleName(
        toolkit::Translated("Form3", captions::kRightNodeName, row));
    AreaBoxes(c)[j]->SetAccessibleName(toolkit::Translated("Form3", captions::kAreaName, row));
    SecondMomentBoxes(c)[j]->SetAccessibleName(
        toolkit::Translated("Form3", captions::kSecondMomentName, row));
    YoungRatioBoxes(c)[j]->SetAccessibleName(
        toolkit::Translated("Form3", captions::kYoungRatioName, row));
  }
  // The first element starts at node 1; its left node is not for typing.
  LeftNodeBoxes(c)[0]->SetEnabled(false);

  AddLabel(w, {600, 120, 0, 0}, Text(captions::kLeftNodeHeading));
  AddLabel(w, {1440, 120, 0, 0}, Text(captions::kRightNodeHeading));
  AddLabel(w, {1920, 120, 0, 0}, Text(captions::kAreaHeading));
  AddLabel(w, {2640, 120, 0, 0}, Text(captions::kSecondMomentHeading));
  AddLabel(w, {3840, 120, 0, 0}, Text(captions::kUnitsKey));
  AddLabel(w, {9480, 120, 0, 0}, Text(captions::kIndeterminacyLabel));

  IndeterminacyBox(c) = &AddBox(w, {10560, 60, 375, 270});
  IndeterminacyBox(c)->SetRightAligned(true);
  IndeterminacyBox(c)->SetEnabled(false);
  IndeterminacyBox(c)->SetAccessibleName(Text(captions::kIndeterminacyName));

  AddLine(w, 240, 6540, 10815, 6540, kBlue, 2);
  c.help = &AddLabel(w, {240, 6600, 10575, 735}, Text(captions::kElementHelp));
  return c;
}

}  // namespace panels
