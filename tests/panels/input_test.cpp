// Input: the path from the input group, name completion, the failure path
// that sends the user to the converter, and a name that does not open.
#include "panels/captions.h"
#include "panels_fixture.h"
#include "support/chain_model.h"

namespace panels::testing {
namespace {

using truss::testing::kTriangleDataFile;

class Input : public PanelsTest {
 protected:
  void ExpectOldDataAdvice() {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kOldDataHelp[k]) << k;
    EXPECT_FALSE(PostProcessButton()->IsEnabled());
    EXPECT_FALSE(AnalyzeButton()->IsEnabled());
  }
};

TEST_F(Input, ReadsTheFileIntoBothPanels) {
  WriteFile(work / "truss.dat", kTriangleDataFile);
  Start();
  P().Panel().SetIndeterminacyText("-2");  // as the last Save or Analyze left it
  Retype(InputName(), "truss");
  Click(InputButton());

  EXPECT_EQ(Status(), "Data input from truss.dat.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  EXPECT_EQ(Shown(InputName()), "truss");  // only the name in use is completed
  EXPECT_EQ(P().CurrentFileName(), "truss.dat");
  const char* x[] = {"0", "1000", "500", "-10"};
  const char* z[] = {"0", "0", "-500", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Shown(NodeX(i + 1)), x[i]);
    EXPECT_EQ(Shown(NodeZ(i + 1)), z[i]);
  }
  EXPECT_TRUE(FixX(1)->IsChecked());
  EXPECT_TRUE(FixZ(2)->IsChecked());
  EXPECT_FALSE(FixX(2)->IsChecked());
  EXPECT_EQ(Shown(LoadZ(3)), "1000");
  EXPECT_EQ(Shown(LeftNode(3)), "3");
  EXPECT_EQ(Shown(RightNode(3)), "1");
  EXPECT_EQ(Shown(LeftNode(4)), "-1");
  EXPECT_EQ(Shown(IndeterminacyBox()), "-2");  // Input leaves the indeterminacy alone
  EXPECT_EQ(beeps.count(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]);
}

TEST_F(Input, ReadsTheLastNamedFileFromTheInputDirectory) {
  const std::string in = work / "in";
  std::filesystem::create_directory(in);
  WriteFile(in + "/b.dat", kTriangleDataFile);
  Start();
  InputDirectories()->SetPath(in);
  Retype(InputName(), "a.dat");
  Retype(SaveName(), "b.dat");
  Click(InputButton());
  EXPECT_EQ(Status(), "Data input from b.dat.");
  EXPECT_EQ(Shown(NodeX(3)), "500");
}

TEST_F(Input, DoubleClickInTheInputListChoosesThenReads) {
  WriteFile(work / "bridge.dat", kTriangleDataFile);
  Start();
  DoubleClickFile(InputFiles(), "bridge.dat");
  EXPECT_EQ(Shown(InputName()), "bridge.dat");
  EXPECT_EQ(Shown(SaveName()), "truss.dat");
  EXPECT_EQ(Status(), "Data input from bridge.dat.");
  EXPECT_EQ(Shown(NodeX(2)), "1000");
}

TEST_F(Input, UnreadableFileBringsTheOldDataAdvice) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
  };
  const Case cases[] = {
      {"older format", kOldTriangle},
      {"ends early", "Data (N mm)\r\n    3    3       200000\r\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(work / "truss.dat");
    if (c.content) WriteFile(work / "truss.dat", c.content);
    Start();
    Retype(NodeX(1), "5");
    Retype(RightNode(1), "2");
    const std::string before = Snapshot(P().Panel());
    const int beepsBefore = beeps.count();

    Click(InputButton());
    EXPECT_EQ(beeps.count(), beepsBefore + 3);
    ExpectOldDataAdvice();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(StatusColour(), truss::kBlack);
    EXPECT_EQ(Snapshot(P().Panel()), before);
    EXPECT_EQ(Shown(NodeX(1)), "5");
  }
}

TEST_F(Input, AdviceAndDisabledCommandsStayForTheRun) {
  WriteFile(work / "old.dat", kOldTriangle);
  WriteFile(work / "good.dat", kTriangleDataFile);
  Start();
  Retype(InputName(), "old.dat");
  Click(InputButton());
  ExpectOldDataAdvice();

  Retype(InputName(), "good.dat");
  Click(InputButton());
  EXPECT_EQ(Status(), "Data input from good.dat.");
  EXPECT_EQ(Shown(NodeX(3)), "500");
  Click(SaveButton());
  Click(ResetButton());
  ExpectOldDataAdvice();

  // A disabled button does nothing when clicked.
  Click(AnalyzeButton());
  EXPECT_FALSE(std::filesystem::exists(program / "Truss_x.$$$"));
  EXPECT_EQ(Status(), "Data have been reset!");
}

// The converter's way: its own reader, failures on the status line, no
// Analyze or Post-Process.
TEST_F(Input, ReaderAndFailureReportAreTheProgramsChoice) {
  WriteFile(work / "old.dat", kOldTriangle);
  std::vector<std::string> paths;
  InputPanelOptions options;
  options.programDirectory = program.Path();
  options.input.onFailure = InputCommand::OnFailure::StatusLine;
  options.input.read = [&](const std::string& path, truss::PanelTexts& panel) {
    paths.push_back(path);
    if (path.ends_with("bad.dat")) return truss::DataFileReadResult{false, "not a model", {}};
    panel.SetText(1, truss::NodeText::X, "42");
    return truss::DataFileReadResult{true, {}, {}};
  };
  Start(options);
  EXPECT_FALSE(PostProcessButton()->IsEnabled());
  EXPECT_FALSE(AnalyzeButton()->IsEnabled());

  WriteFile(work / "bad.dat", "x");
  Retype(InputName(), "bad");
  const std::string before = Snapshot(P().Panel());
  Click(InputButton());
  EXPECT_EQ(Status(), "Cannot read bad.dat: not a model.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  EXPECT_EQ(Snapshot(P().Panel()), before);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]);

  Retype(InputName(), "old");
  Click(InputButton());
  EXPECT_EQ(Status(), "Data input from old.dat.");
  EXPECT_EQ(Shown(NodeX(1)), "42");
  EXPECT_EQ(paths, (std::vector<std::string>{work / "bad.dat", work / "old.dat"}));
  EXPECT_FALSE(AnalyzeButton()->IsEnabled());
}

// A name that does not open at all is a slip of the keyboard, not a file of
// the older format: it is said in red, and the help, the buttons and the
// panels stay as they were, in Fenrik and in Brisden alike.
TEST_F(Input, AFileThatDoesNotOpenIsSaidAndNothingElseChanges) {
  std::filesystem::create_directory(work / "models.dat");
  struct Case {
    const char* typed;
    const char* status;
  };
  const Case cases[] = {
      {"trus", "Cannot read trus.dat: No such file or directory."},
      {"models.dat", "Cannot read models.dat: Is a directory."},
      {"gone/truss.dat", "Cannot read gone/truss.dat: No such file or directory."},
  };
  for (const InputCommand::OnFailure failure :
       {InputCommand::OnFailure::OldDataHelp, InputCommand::OnFailure::StatusLine}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      InputPanelOptions options = FenrikOptions();
      options.input.onFailure = failure;
      Start(options);
      Retype(NodeX(1), "5");
      const std::string before = Snapshot(P().Panel());
      const int beepsBefore = beeps.count();
      Retype(InputName(), c.typed);
      Click(InputButton());
      EXPECT_EQ(Status(), c.status);
      EXPECT_EQ(StatusColour(), truss::kRed);
      EXPECT_EQ(beeps.count(), beepsBefore + 2);
      EXPECT_EQ(Snapshot(P().Panel()), before);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]) << k;
      EXPECT_TRUE(AnalyzeButton()->IsEnabled());
      EXPECT_TRUE(PostProcessButton()->IsEnabled());
    }
  }
}

// A whole model that is only larger than the windows is no file of the
// older format: it is said in red with its counts, and nothing changes.
TEST_F(Input, AModelLargerThanTheWindowsIsSaidAndNothingElseChanges) {
  WriteFile(work / "big.dat", truss::testing::ChainModelFile(40));
  Start();
  Retype(NodeX(1), "5");
  const std::string before = Snapshot(P().Panel());
  const int beepsBefore = beeps.count();
  Retype(InputName(), "big.dat");
  Click(InputButton());
  EXPECT_EQ(Status(),
            "big.dat has 40 nodes and 77 members; the windows hold 27 and 51. fenrik-batch "
            "analyses it.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), beepsBefore + 2);
  EXPECT_EQ(Snapshot(P().Panel()), before);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]) << k;
  EXPECT_TRUE(AnalyzeButton()->IsEnabled());
}

TEST_F(Input, ReaderThatThrowsTakesTheFailurePath) {
  InputPanelOptions options = FenrikOptions();
  options.input.read = [](const std::string&, truss::PanelTexts&) -> truss::DataFileReadResult {
    throw std::runtime_error("disc error");
  };
  WriteFile(work / "truss.dat", kTriangleDataFile);
  Start(options);
  Click(InputButton());
  ExpectOldDataAdvice();
  EXPECT_EQ(beeps.count(), 3);
}

}  // namespace
}  // namespace panels::testing
