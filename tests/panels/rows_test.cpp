// The boxes and the model: typed changes go to the panel texts, where the row
// rules act, and every change of the panel texts shows in its box.
#include "panels/captions.h"
#include "panels_fixture.h"

namespace panels::testing {
namespace {

using truss::ElementText;
using truss::NodeFlag;
using truss::NodeText;

// The tests type into the real boxes or set the panel texts, then check that box and panel agree.
// Under the row rule, a node row's X falls back to "-10", and an element row's left node to "-1",
// while the row before it is unused. Later suites cover the E0 box, the reset and the closing of
// the windows. PanelsTest creates the windows only in Start, so each test calls it before it
// touches a box or P(). The fixture classes add nothing of their own and just name the suites.
class NodeRows : public PanelsTest {};
class ElementRows : public PanelsTest {};
class E0Box : public PanelsTest {};

TEST_F(NodeRows, TypedRowBehindAnUnusedRowStaysUnused) {
  Start();
  TypeAtEnd(NodeX(5), "5");  // "-105" in row 5 while row 4 is "-10"
  EXPECT_EQ(Shown(NodeX(5)), "-10");
  EXPECT_EQ(P().Panel().Text(5, NodeText::X), "-10");
  // Replacing the whole text with a plain coordinate does not help either: what decides is row 4,
  // not the text typed in row 5.
  Retype(NodeX(5), "300");
  EXPECT_EQ(Shown(NodeX(5)), "-10");
}

TEST_F(NodeRows, RowsTypedInOrderAreTakenIntoUse) {
  Start();
  const char* xs[] = {"0", "100", "250.5", "1e3", "4000"};
  // Rows are filled from 1 upwards, so each finds the row before it in use. The texts must stay as
  // typed: "1e3" is not rewritten as 1000.
  for (int i = 0; i < 5; ++i) Retype(NodeX(i + 1), xs[i]);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Shown(NodeX(i + 1)), xs[i]);
    EXPECT_EQ(P().Panel().Text(i + 1, NodeText::X), xs[i]);
  }
  // Taking row 4 out of use again leaves the later rows alone.
  Retype(NodeX(4), "-10");
  EXPECT_EQ(Shown(NodeX(4)), "-10");
  EXPECT_EQ(Shown(NodeX(5)), "4000");
}

TEST_F(NodeRows, ProgramStepsMeetTheSameRule) {
  Start();
  // Setting the box of row 3 while row 2 is "-10": its Change puts it back.
  NodeX(3)->SetText("50");
  EXPECT_EQ(Shown(NodeX(3)), "-10");
  // Setting the panel text shows in the box, and the rule acts there too.
  P().Panel().SetText(3, NodeText::X, "60");
  EXPECT_EQ(Shown(NodeX(3)), "-10");
  // Once rows 1 and 2 hold coordinates, the same "60" that was put back above is accepted in row
  // 3.
  P().Panel().SetText(1, NodeText::X, "0");
  P().Panel().SetText(2, NodeText::X, "30");
  P().Panel().SetText(3, NodeText::X, "60");
  EXPECT_EQ(Shown(NodeX(2)), "30");
  EXPECT_EQ(Shown(NodeX(3)), "60");
}

TEST_F(NodeRows, EveryBoxOfTheRowFollowsThePanelBothWays) {
  Start();
  const int row = 14;  // in the right block
  // Row 14's X is still "-10" here. The row rule concerns X alone, so the other boxes of an unused
  // row accept input.
  Retype(NodeZ(row), "-250");
  Retype(LoadX(row), "12.5");
  Retype(LoadZ(row), "-1000");
  Click(FixZ(row));
  const truss::NodeRow& n = P().Panel().Node(row);
  EXPECT_EQ(n.z, "-250");
  EXPECT_EQ(n.loadX, "12.5");
  EXPECT_EQ(n.loadZ, "-1000");
  EXPECT_FALSE(n.fixX);
  EXPECT_TRUE(n.fixZ);

  // Both flags are set to the opposite of what the click left, so each check box has to change to
  // pass.
  P().Panel().SetFlag(row, NodeFlag::FixX, true);
  P().Panel().SetFlag(row, NodeFlag::FixZ, false);
  P().Panel().SetText(row, NodeText::LoadZ, "7");
  EXPECT_TRUE(FixX(row)->IsChecked());
  // Asks the Qt check box itself, while the line above asks the toolkit's control.
  EXPECT_FALSE(qobject_cast<QCheckBox*>(toolkit::WidgetOf(*FixZ(row)))->isChecked());
  EXPECT_EQ(Shown(LoadZ(row)), "7");
}

TEST_F(ElementRows, LeftNodeBehindAnUnusedRowStaysUnused) {
  Start();
  Retype(LeftNode(6), "4");  // row 6 while row 5 is "-1"
  EXPECT_EQ(Shown(LeftNode(6)), "-1");
  EXPECT_EQ(P().Panel().Text(6, ElementText::Left), "-1");
  // Fills rows 2 to 6 in order; row 1 already holds "1". With row 5 in use, row 6 keeps its "6".
  for (int j = 1; j <= 5; ++j) Retype(LeftNode(j + 1), std::to_string(j + 1));
  EXPECT_EQ(Shown(LeftNode(6)), "6");
}

TEST_F(ElementRows, EmptyLeftNodeDoesNotBlockTheNextRow) {
  Start();
  // Brings rows 2 to 4 into use, so that row 5 can be emptied from a row that is allowed to
  // change. The repeated node number 2 does not matter to the rule.
  for (int j = 1; j <= 3; ++j) Retype(LeftNode(j + 1), "2");
  Retype(LeftNode(5), "");  // row 5 empty: value 0, not negative
  Retype(LeftNode(6), "3");
  EXPECT_EQ(Shown(LeftNode(5)), "");
  EXPECT_EQ(Shown(LeftNode(6)), "3");
}

TEST_F(ElementRows, FirstLeftNodeCannotBeTyped) {
  Start();
  // TypeTriangle depends on this box already holding "1": it skips the left node of the first row.
  TypeAtEnd(LeftNode(1), "7");
  EXPECT_EQ(Shown(LeftNode(1)), "1");
  EXPECT_EQ(P().Panel().Text(1, ElementText::Left), "1");
}

TEST_F(ElementRows, EveryBoxOfTheRowFollowsThePanelBothWays) {
  Start();
  const int row = 40;  // in the third block
  struct Case {
    toolkit::TextBox* box;
    ElementText which;
    const char* typed;
    const char* set;
  };
  // The typed and the set text differ in each case, so the box can show the second one only if the
  // panel's change reached it. Row 40 is still unused, which does not hold these columns back.
  const Case cases[] = {{RightNode(row), ElementText::Right, "12", "13"},
                        {Area(row), ElementText::Area, "250", "300."},
                        {SecondMoment(row), ElementText::SecondMoment, "5208", "1e4"},
                        {YoungRatio(row), ElementText::YoungRatio, "0.5", "2."}};
  for (const Case& c : cases) {
    Retype(c.box, c.typed);
    EXPECT_EQ(P().Panel().Text(row, c.which), c.typed);
    P().Panel().SetText(row, c.which, c.set);
    EXPECT_EQ(Shown(c.box), c.set);
  }
}

TEST_F(ElementRows, IndeterminacyBoxShowsThePanelsText) {
  Start();
  P().Panel().SetIndeterminacyText("-1");
  EXPECT_EQ(Shown(IndeterminacyBox()), "-1");
}

TEST_F(E0Box, TextWithoutNumberKeepsTheValueAndSaysSoOnce) {
  Start();
  // Emptying the box takes a single Backspace over the selected text, so there is one change and
  // one warning. The panel keeps the empty text while the value stays at the last number.
  Retype(ModulusBox(), "");
  EXPECT_EQ(P().Panel().E0Text(), "");
  EXPECT_EQ(P().E0Value(), 200000);
  EXPECT_EQ(Status(), "E0 is not a number; 200000 kept.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  // A single warning accounts for both beeps, so the unchanged count further down means that no
  // second warning came.
  EXPECT_EQ(beeps.count(), 2);

  TypeAtEnd(ModulusBox(), "-");  // still no number: nothing more is said
  EXPECT_EQ(P().E0Value(), 200000);
  EXPECT_EQ(beeps.count(), 2);

  // A negative number is a number here: it replaces the kept value, and the warning goes away.
  TypeAtEnd(ModulusBox(), "7");  // "-7"
  EXPECT_EQ(P().E0Value(), -7);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(StatusColour(), truss::kBlack);

  // Typing over the selection passes through 7, 70, 706 and so on. Each of these is a number, so
  // no warning comes up on the way.
  Retype(ModulusBox(), "70600");
  EXPECT_EQ(P().E0Value(), 70600);
  EXPECT_EQ(beeps.count(), 2);
}

TEST_F(E0Box, LaterMessageIsNotClearedByTheReturningNumber) {
  Start();
  Retype(ModulusBox(), "x");
  EXPECT_EQ(Status(), "E0 is not a number; 200000 kept.");
  Click(SaveButton());  // any command's message replaces the warning
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  // The new value is taken, but the status line is cleared only while it still shows the E0
  // warning; here the save message has replaced it.
  Retype(ModulusBox(), "1000");
  EXPECT_EQ(P().E0Value(), 1000);
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
}

class DataReset : public PanelsTest {};

TEST_F(DataReset, RestoresEveryBoxAndEmptiesTheFileName) {
  Start();
  // Taken from newly built panel texts, not from the running windows, so the reset is measured
  // against the model's own defaults.
  const std::string fresh = Snapshot(truss::PanelTexts());
  // Ascending order matters: a row typed before its predecessor is in use would fall back to
  // "-10".
  for (int i = 0; i < truss::kMaxNodes; ++i) {
    Retype(NodeX(i + 1), std::to_string(i * 100));
    Retype(NodeZ(i + 1), "5");
    Click(FixX(i + 1));
    Click(FixZ(i + 1));
    Retype(LoadX(i + 1), "1");
    Retype(LoadZ(i + 1), "2");
  }
  // Starts at the second row, because the first left node cannot be typed.
  for (int j = 1; j < truss::kMaxElements; ++j) Retype(LeftNode(j + 1), "2");
  for (int j = 0; j < truss::kMaxElements; ++j) {
    Retype(RightNode(j + 1), "3");
    Retype(Area(j + 1), "20");
    Retype(SecondMoment(j + 1), "9");
    Retype(YoungRatio(j + 1), "2");
  }
  Retype(ModulusBox(), "1000");
  P().Panel().SetIndeterminacyText("5");
  Retype(InputName(), "a.dat");
  Retype(SaveName(), "b.dat");
  // Stops the test if the typing changed nothing, since the comparison after the reset would then
  // prove nothing.
  ASSERT_NE(Snapshot(P().Panel()), fresh);

  Click(ResetButton());
  EXPECT_EQ(Snapshot(P().Panel()), fresh);
  // The value is checked apart from the snapshot because it can differ from the text, as it does
  // while the box holds no number.
  EXPECT_EQ(P().E0Value(), 200000);
  for (int i = 0; i < truss::kMaxNodes; ++i) ExpectFreshNodeRow(i + 1);
  for (int j = 0; j < truss::kMaxElements; ++j) ExpectFreshElementRow(j + 1);
  EXPECT_EQ(Shown(ModulusBox()), "200000");
  EXPECT_EQ(Shown(IndeterminacyBox()), "0");
  EXPECT_EQ(Shown(InputName()), "");
  EXPECT_EQ(Shown(SaveName()), "");
  EXPECT_EQ(P().CurrentFileName(), "");
  EXPECT_EQ(Status(), "Data have been reset!");
  EXPECT_EQ(StatusColour(), truss::kBlack);
}

TEST_F(DataReset, LeavesHelpButtonsOverwriteFlagAndListsAlone) {
  std::filesystem::create_directory(work / "models");
  WriteFile(work / "models/old.dat", "old");
  WriteFile(work / "truss.dat", kOldTriangle);
  Start();
  Click(InputButton());  // truss.dat is of the older format: the old-data advice
  InputDirectories()->SetPath(work / "models");
  Retype(SaveName(), "old.dat");
  SaveDirectories()->SetPath(work / "models");
  Click(SaveButton());  // refused: the file exists
  // Without this the check after the reset could not tell a kept flag from one that was never set.
  ASSERT_TRUE(P().OverwriteArmed());

  Click(ResetButton());
  EXPECT_TRUE(P().OverwriteArmed());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kOldDataHelp[k]);
  EXPECT_FALSE(PostProcessButton()->IsEnabled());
  EXPECT_FALSE(AnalyzeButton()->IsEnabled());
  EXPECT_EQ(InputDirectories()->Path(), work / "models");
  EXPECT_EQ(SaveDirectories()->Path(), work / "models");
}

TEST_F(DataReset, SaveAfterResetWritesDotDat) {
  Start();
  Click(ResetButton());
  // With the name emptied, saving adds the extension to nothing and writes ".dat" in the working
  // directory. Without the reset the same click writes truss.dat.
  Click(SaveButton());
  EXPECT_TRUE(std::filesystem::exists(work / ".dat"));
  EXPECT_EQ(Status(), "Data saved on .dat.");
  // The completed name stays; a second reset empties it again although both
  // boxes are empty already.
  Click(ResetButton());
  EXPECT_EQ(P().CurrentFileName(), "");
}

class Closing : public PanelsTest {};

TEST_F(Closing, EitherWindowTakesTheOtherAlong) {
  for (bool closeForm1 : {true, false}) {
    // Each round needs new windows, because the one before leaves both closed. Start also destroys
    // the earlier InputPanels, so the references below must be taken after it.
    Start();
    toolkit::Window& closed = closeForm1 ? P().Form1() : P().Form3();
    toolkit::Window& other = closeForm1 ? P().Form3() : P().Form1();
    toolkit::WidgetOf(closed)->close();  // the close box
    EXPECT_FALSE(closed.IsVisible()) << closeForm1;
    EXPECT_FALSE(other.IsVisible()) << closeForm1;
  }
}

TEST_F(Closing, DisabledWindowsIgnoreCloseRequests) {
  Start();
  P().SetInputWindowsEnabled(false);
  // Both windows are asked, since closing either one would normally take the other along.
  for (toolkit::Window* window : {&P().Form1(), &P().Form3()}) toolkit::WidgetOf(*window)->close();
  EXPECT_TRUE(P().Form1().IsVisible());
  EXPECT_TRUE(P().Form3().IsVisible());
  EXPECT_FALSE(toolkit::WidgetOf(P().Form1())->isEnabled());

  // Enabling the windows again makes the same request work, so the refusal lasts only while they
  // are disabled.
  P().SetInputWindowsEnabled(true);
  toolkit::WidgetOf(P().Form3())->close();
  EXPECT_FALSE(P().Form1().IsVisible());
  EXPECT_FALSE(P().Form3().IsVisible());
}

TEST_F(Closing, EndProgramEndsBothWindowsWithoutUnload) {
  Start();
  int unloads = 0;
  // Counting unloads in place of the windows' own handlers.
  P().Form1().onUnload = [&] { ++unloads; };
  P().Form3().onUnload = [&] { ++unloads; };
  Click(EndButton());
  EXPECT_FALSE(P().Form1().IsVisible());
  EXPECT_FALSE(P().Form3().IsVisible());
  EXPECT_EQ(unloads, 0);
}

}  // namespace
}  // namespace panels::testing
