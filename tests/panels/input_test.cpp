// Input: the path from the input group, name completion, and the failure
// path that sends the user to the converter.
#include "panels/captions.h"
#include "panels_fixture.h"

namespace panels::testing {
namespace {

using truss::testing::kTriangleDataFile;

class Input : public PanelsTest {
 protected:
  void ExpectOldDataAdvice() {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kOldDataHelp[k]) << k;
    EXPECT_FALSE(F1().command3->IsEnabled());
    EXPECT_FALSE(F1().command4->IsEnabled());
  }
};

TEST_F(Input, ReadsTheFileIntoBothPanels) {
  WriteFile(work / "truss.dat", kTriangleDataFile);
  Start();
  P().Panel().SetIndeterminacyText("-2");  // as the last Save or Analyze left it
  Retype(F1().text3, "truss");
  Click(F1().command1);

  EXPECT_EQ(Status(), "Data input from truss.dat.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  EXPECT_EQ(Shown(F1().text3), "truss");  // only the name in use is completed
  EXPECT_EQ(P().CurrentFileName(), "truss.dat");
  const char* x[] = {"0", "1000", "500", "-10"};
  const char* z[] = {"0", "0", "-500", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Shown(F1().text1[i]), x[i]);
    EXPECT_EQ(Shown(F1().text2[i]), z[i]);
  }
  EXPECT_TRUE(F1().check1[0]->IsChecked());
  EXPECT_TRUE(F1().check2[1]->IsChecked());
  EXPECT_FALSE(F1().check1[1]->IsChecked());
  EXPECT_EQ(Shown(F1().text10[2]), "1000");
  EXPECT_EQ(Shown(F3().text3[2]), "3");
  EXPECT_EQ(Shown(F3().text4[2]), "1");
  EXPECT_EQ(Shown(F3().text3[3]), "-1");
  EXPECT_EQ(Shown(F3().text6), "-2");  // Input leaves the indeterminacy alone
  EXPECT_EQ(beeps.count(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]);
}

TEST_F(Input, ReadsTheLastNamedFileFromTheInputDirectory) {
  const std::string in = work / "in";
  std::filesystem::create_directory(in);
  WriteFile(in + "/b.dat", kTriangleDataFile);
  Start();
  F1().dir1->SetPath(in);
  Retype(F1().text3, "a.dat");
  Retype(F1().text4, "b.dat");
  Click(F1().command1);
  EXPECT_EQ(Status(), "Data input from b.dat.");
  EXPECT_EQ(Shown(F1().text1[2]), "500");
}

TEST_F(Input, DoubleClickInTheInputListChoosesThenReads) {
  WriteFile(work / "bridge.dat", kTriangleDataFile);
  Start();
  DoubleClickFile(F1().file1, "bridge.dat");
  EXPECT_EQ(Shown(F1().text3), "bridge.dat");
  EXPECT_EQ(Shown(F1().text4), "truss.dat");
  EXPECT_EQ(Status(), "Data input from bridge.dat.");
  EXPECT_EQ(Shown(F1().text1[1]), "1000");
}

TEST_F(Input, UnreadableFileBringsTheOldDataAdvice) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
  };
  const Case cases[] = {
      {"older format", kOldTriangle},
      {"missing file", nullptr},
      {"ends early", "Data (N mm)\r\n    3    3       200000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(work / "truss.dat");
    if (c.content) WriteFile(work / "truss.dat", c.content);
    Start();
    Retype(F1().text1[0], "5");
    Retype(F3().text4[0], "2");
    const std::string before = Snapshot(P().Panel());
    const int beepsBefore = beeps.count();

    Click(F1().command1);
    EXPECT_EQ(beeps.count(), beepsBefore + 3);
    ExpectOldDataAdvice();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(StatusColour(), truss::kBlack);
    EXPECT_EQ(Snapshot(P().Panel()), before);
    EXPECT_EQ(Shown(F1().text1[0]), "5");
  }
}

TEST_F(Input, AdviceAndDisabledCommandsStayForTheRun) {
  WriteFile(work / "old.dat", kOldTriangle);
  WriteFile(work / "good.dat", kTriangleDataFile);
  Start();
  Retype(F1().text3, "old.dat");
  Click(F1().command1);
  ExpectOldDataAdvice();

  Retype(F1().text3, "good.dat");
  Click(F1().command1);
  EXPECT_EQ(Status(), "Data input from good.dat.");
  EXPECT_EQ(Shown(F1().text1[2]), "500");
  Click(F1().command2);
  Click(F1().command6);
  ExpectOldDataAdvice();

  // A disabled button does nothing when clicked.
  Click(F1().command4);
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
    if (!std::filesystem::exists(path)) return truss::DataFileReadResult{false, "no such file"};
    panel.SetText(1, truss::NodeText::X, "42");
    return truss::DataFileReadResult{true, {}};
  };
  Start(options);
  EXPECT_FALSE(F1().command3->IsEnabled());
  EXPECT_FALSE(F1().command4->IsEnabled());

  Retype(F1().text3, "missing");
  const std::string before = Snapshot(P().Panel());
  Click(F1().command1);
  EXPECT_EQ(Status(), "Cannot read missing.dat: no such file");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  EXPECT_EQ(Snapshot(P().Panel()), before);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]);

  Retype(F1().text3, "old");
  Click(F1().command1);
  EXPECT_EQ(Status(), "Data input from old.dat.");
  EXPECT_EQ(Shown(F1().text1[0]), "42");
  EXPECT_EQ(paths, (std::vector<std::string>{work / "missing.dat", work / "old.dat"}));
  EXPECT_FALSE(F1().command4->IsEnabled());
}

TEST_F(Input, ReaderThatThrowsTakesTheFailurePath) {
  InputPanelOptions options = FenrikOptions();
  options.input.read = [](const std::string&, truss::PanelTexts&) -> truss::DataFileReadResult {
    throw std::runtime_error("disc error");
  };
  Start(options);
  Click(F1().command1);
  ExpectOldDataAdvice();
  EXPECT_EQ(beeps.count(), 3);
}

}  // namespace
}  // namespace panels::testing
