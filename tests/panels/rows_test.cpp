// The boxes and the model: typed changes go to the panel texts, where the row
// rules act, and every change of the panel texts shows in its box.
#include "panels/captions.h"
#include "panels_fixture.h"

namespace panels::testing {
namespace {

using truss::ElementText;
using truss::NodeFlag;
using truss::NodeText;

class NodeRows : public PanelsTest {};
class ElementRows : public PanelsTest {};
class E0Box : public PanelsTest {};

TEST_F(NodeRows, TypedRowBehindAnUnusedRowStaysUnused) {
  Start();
  TypeAtEnd(F1().text1[4], "5");  // "-105" in row 5 while row 4 is "-10"
  EXPECT_EQ(Shown(F1().text1[4]), "-10");
  EXPECT_EQ(P().Panel().Text(5, NodeText::X), "-10");
  Retype(F1().text1[4], "300");
  EXPECT_EQ(Shown(F1().text1[4]), "-10");
}

TEST_F(NodeRows, RowsTypedInOrderAreTakenIntoUse) {
  Start();
  const char* xs[] = {"0", "100", "250.5", "1e3", "4000"};
  for (int i = 0; i < 5; ++i) Retype(F1().text1[i], xs[i]);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Shown(F1().text1[i]), xs[i]);
    EXPECT_EQ(P().Panel().Text(i + 1, NodeText::X), xs[i]);
  }
  // Taking row 4 out of use again leaves the later rows alone.
  Retype(F1().text1[3], "-10");
  EXPECT_EQ(Shown(F1().text1[3]), "-10");
  EXPECT_EQ(Shown(F1().text1[4]), "4000");
}

TEST_F(NodeRows, ProgramStepsMeetTheSameRule) {
  Start();
  // Setting the box of row 3 while row 2 is "-10": its Change puts it back.
  F1().text1[2]->SetText("50");
  EXPECT_EQ(Shown(F1().text1[2]), "-10");
  // Setting the panel text shows in the box, and the rule acts there too.
  P().Panel().SetText(3, NodeText::X, "60");
  EXPECT_EQ(Shown(F1().text1[2]), "-10");
  P().Panel().SetText(1, NodeText::X, "0");
  P().Panel().SetText(2, NodeText::X, "30");
  P().Panel().SetText(3, NodeText::X, "60");
  EXPECT_EQ(Shown(F1().text1[1]), "30");
  EXPECT_EQ(Shown(F1().text1[2]), "60");
}

TEST_F(NodeRows, EveryBoxOfTheRowFollowsThePanelBothWays) {
  Start();
  const int row = 14;  // in the right block
  Retype(F1().text2[row - 1], "-250");
  Retype(F1().text9[row - 1], "12.5");
  Retype(F1().text10[row - 1], "-1000");
  Click(F1().check2[row - 1]);
  const truss::NodeRow& n = P().Panel().Node(row);
  EXPECT_EQ(n.z, "-250");
  EXPECT_EQ(n.loadX, "12.5");
  EXPECT_EQ(n.loadZ, "-1000");
  EXPECT_FALSE(n.fixX);
  EXPECT_TRUE(n.fixZ);

  P().Panel().SetFlag(row, NodeFlag::FixX, true);
  P().Panel().SetFlag(row, NodeFlag::FixZ, false);
  P().Panel().SetText(row, NodeText::LoadZ, "7");
  EXPECT_TRUE(F1().check1[row - 1]->IsChecked());
  EXPECT_FALSE(qobject_cast<QCheckBox*>(toolkit::WidgetOf(*F1().check2[row - 1]))->isChecked());
  EXPECT_EQ(Shown(F1().text10[row - 1]), "7");
}

TEST_F(ElementRows, LeftNodeBehindAnUnusedRowStaysUnused) {
  Start();
  Retype(F3().text3[5], "4");  // row 6 while row 5 is "-1"
  EXPECT_EQ(Shown(F3().text3[5]), "-1");
  EXPECT_EQ(P().Panel().Text(6, ElementText::Left), "-1");
  for (int j = 1; j <= 5; ++j) Retype(F3().text3[j], std::to_string(j + 1));
  EXPECT_EQ(Shown(F3().text3[5]), "6");
}

TEST_F(ElementRows, EmptyLeftNodeDoesNotBlockTheNextRow) {
  Start();
  for (int j = 1; j <= 3; ++j) Retype(F3().text3[j], "2");
  Retype(F3().text3[4], "");  // row 5 empty: value 0, not negative
  Retype(F3().text3[5], "3");
  EXPECT_EQ(Shown(F3().text3[4]), "");
  EXPECT_EQ(Shown(F3().text3[5]), "3");
}

TEST_F(ElementRows, FirstLeftNodeCannotBeTyped) {
  Start();
  TypeAtEnd(F3().text3[0], "7");
  EXPECT_EQ(Shown(F3().text3[0]), "1");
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
  const Case cases[] = {{F3().text4[row - 1], ElementText::Right, "12", "13"},
                        {F3().text5[row - 1], ElementText::Area, "250", "300."},
                        {F3().text7[row - 1], ElementText::SecondMoment, "5208", "1e4"},
                        {F3().text1[row - 1], ElementText::YoungRatio, "0.5", "2."}};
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
  EXPECT_EQ(Shown(F3().text6), "-1");
}

TEST_F(E0Box, TextWithoutNumberKeepsTheValueAndSaysSoOnce) {
  Start();
  Retype(F1().text5, "");
  EXPECT_EQ(P().Panel().E0Text(), "");
  EXPECT_EQ(P().E0Value(), 200000);
  EXPECT_EQ(Status(), "E0 is not a number; 200000 kept.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);

  TypeAtEnd(F1().text5, "-");  // still no number: nothing more is said
  EXPECT_EQ(P().E0Value(), 200000);
  EXPECT_EQ(beeps.count(), 2);

  TypeAtEnd(F1().text5, "7");  // "-7"
  EXPECT_EQ(P().E0Value(), -7);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(StatusColour(), truss::kBlack);

  Retype(F1().text5, "70600");
  EXPECT_EQ(P().E0Value(), 70600);
  EXPECT_EQ(beeps.count(), 2);
}

TEST_F(E0Box, LaterMessageIsNotClearedByTheReturningNumber) {
  Start();
  Retype(F1().text5, "x");
  EXPECT_EQ(Status(), "E0 is not a number; 200000 kept.");
  Click(F1().command2);  // any command's message replaces the warning
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  Retype(F1().text5, "1000");
  EXPECT_EQ(P().E0Value(), 1000);
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
}

class DataReset : public PanelsTest {};

TEST_F(DataReset, RestoresEveryBoxAndEmptiesTheFileName) {
  Start();
  const std::string fresh = Snapshot(truss::PanelTexts());
  for (int i = 0; i < truss::kMaxNodes; ++i) {
    Retype(F1().text1[i], std::to_string(i * 100));
    Retype(F1().text2[i], "5");
    Click(F1().check1[i]);
    Click(F1().check2[i]);
    Retype(F1().text9[i], "1");
    Retype(F1().text10[i], "2");
  }
  for (int j = 1; j < truss::kMaxElements; ++j) Retype(F3().text3[j], "2");
  for (int j = 0; j < truss::kMaxElements; ++j) {
    Retype(F3().text4[j], "3");
    Retype(F3().text5[j], "20");
    Retype(F3().text7[j], "9");
    Retype(F3().text1[j], "2");
  }
  Retype(F1().text5, "1000");
  P().Panel().SetIndeterminacyText("5");
  Retype(F1().text3, "a.dat");
  Retype(F1().text4, "b.dat");
  ASSERT_NE(Snapshot(P().Panel()), fresh);

  Click(F1().command6);
  EXPECT_EQ(Snapshot(P().Panel()), fresh);
  EXPECT_EQ(P().E0Value(), 200000);
  for (int i = 0; i < truss::kMaxNodes; ++i) {
    EXPECT_EQ(Shown(F1().text1[i]), "-10");
    EXPECT_EQ(Shown(F1().text2[i]), "");
    EXPECT_FALSE(F1().check1[i]->IsChecked());
    EXPECT_FALSE(F1().check2[i]->IsChecked());
    EXPECT_EQ(Shown(F1().text9[i]), "0");
    EXPECT_EQ(Shown(F1().text10[i]), "0");
  }
  for (int j = 0; j < truss::kMaxElements; ++j) {
    EXPECT_EQ(Shown(F3().text3[j]), j == 0 ? "1" : "-1");
    EXPECT_EQ(Shown(F3().text4[j]), "");
    EXPECT_EQ(Shown(F3().text5[j]), "10.");
    EXPECT_EQ(Shown(F3().text7[j]), "3.333");
    EXPECT_EQ(Shown(F3().text1[j]), "1.");
  }
  EXPECT_EQ(Shown(F1().text5), "200000");
  EXPECT_EQ(Shown(F3().text6), "0");
  EXPECT_EQ(Shown(F1().text3), "");
  EXPECT_EQ(Shown(F1().text4), "");
  EXPECT_EQ(P().CurrentFileName(), "");
  EXPECT_EQ(Status(), "Data have been reset!");
  EXPECT_EQ(StatusColour(), truss::kBlack);
}

TEST_F(DataReset, LeavesHelpButtonsOverwriteFlagAndListsAlone) {
  std::filesystem::create_directory(work / "models");
  WriteFile(work / "models/old.dat", "old");
  Start();
  Click(F1().command1);  // truss.dat is missing: the old-data advice
  F1().dir1->SetPath(work / "models");
  Retype(F1().text4, "old.dat");
  F1().dir2->SetPath(work / "models");
  Click(F1().command2);  // refused: the file exists
  ASSERT_TRUE(P().OverwriteArmed());

  Click(F1().command6);
  EXPECT_TRUE(P().OverwriteArmed());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kOldDataHelp[k]);
  EXPECT_FALSE(F1().command3->IsEnabled());
  EXPECT_FALSE(F1().command4->IsEnabled());
  EXPECT_EQ(F1().dir1->Path(), work / "models");
  EXPECT_EQ(F1().dir2->Path(), work / "models");
}

TEST_F(DataReset, SaveAfterResetWritesDotDat) {
  Start();
  Click(F1().command6);
  Click(F1().command2);
  EXPECT_TRUE(std::filesystem::exists(work / ".dat"));
  EXPECT_EQ(Status(), "Data saved on .dat.");
  // The completed name stays; a second reset empties it again although both
  // boxes are empty already.
  Click(F1().command6);
  EXPECT_EQ(P().CurrentFileName(), "");
}

class Closing : public PanelsTest {};

TEST_F(Closing, EitherWindowTakesTheOtherAlong) {
  for (bool closeForm1 : {true, false}) {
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
  for (toolkit::Window* window : {&P().Form1(), &P().Form3()}) toolkit::WidgetOf(*window)->close();
  EXPECT_TRUE(P().Form1().IsVisible());
  EXPECT_TRUE(P().Form3().IsVisible());
  EXPECT_FALSE(toolkit::WidgetOf(P().Form1())->isEnabled());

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
  Click(F1().command5);
  EXPECT_FALSE(P().Form1().IsVisible());
  EXPECT_FALSE(P().Form3().IsVisible());
  EXPECT_EQ(unloads, 0);
}

}  // namespace
}  // namespace panels::testing
