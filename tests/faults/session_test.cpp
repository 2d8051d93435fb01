// One whole session of Fenrik through its windows: typing a model, saving it,
// reading it back, analysing it, opening the results window, going through
// its views and closing it, and ending the program. The leak check runs this
// under a memory checker.
#include "faults_fixture.h"

namespace faults::testing {
namespace {

using truss::testing::kTriangleDataFile;

class Session : public FaultsTest {};

TEST_F(Session, TypeSaveReadAnalyzeAndLookAtTheResults) {
  StartFenrik();
  TypeTriangle();
  Click(SaveButton());
  ASSERT_EQ(Status(), "Data saved on truss.dat.");
  ASSERT_EQ(ReadFile(work / "truss.dat"), kTriangleDataFile);

  Click(ResetButton());
  ASSERT_EQ(Shown(NodeX(3)), "-10");
  InputFile("truss.dat");
  EXPECT_EQ(Shown(NodeX(3)), "500");
  EXPECT_EQ(Shown(RightNode(3)), "1");

  Analyze();
  for (int round = 0; round < 2; ++round) {
    Click(PostProcessButton());
    ASSERT_NE(Form2(), nullptr);
    EXPECT_FALSE(P().Form1().IsEnabled());
    for (int k = 0; k < 3; ++k) Click(Form2()->Controls().command1);
    EXPECT_EQ(Form2()->ViewState(), 1);
    EXPECT_EQ(ProgramFile("Truss-1.tex").rfind("% \\documentclass{article}\r\n", 0), 0u);
    CloseForm2();
    EXPECT_EQ(Form2(), nullptr);
    EXPECT_TRUE(P().Form1().IsEnabled());
  }

  toolkit::WidgetOf(P().Form3())->close();  // its close box ends the program
  toolkit::testing::SettleEvents();
  EXPECT_FALSE(P().Form1().IsVisible());
  EXPECT_FALSE(P().Form3().IsVisible());
}

}  // namespace
}  // namespace faults::testing
