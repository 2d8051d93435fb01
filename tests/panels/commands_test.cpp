// Analyze and Post-Process from the panels, and what the panels hand to the
// Post-Process command.
#include "panels_fixture.h"
#include "results/results_data.h"
#include "run_as_nobody.h"
#include "support/report_values.h"

namespace panels::testing {
namespace {

using truss::testing::kTriangleDataFile;

class Analyze : public PanelsTest {};

TEST_F(Analyze, WritesTheScratchFileAndTheReportInTheProgramDirectory) {
  Start();
  TypeTriangle();
  Click(FixX(2));  // x of node 2 fixed as well: indeterminate once
  Click(AnalyzeButton());
  EXPECT_EQ(Status(), "Analysis completed successfully.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  const std::string scratch = ReadFile(program / "Truss_x.$$$");
  EXPECT_EQ(scratch.rfind("Data (N mm)\r\n    3    3       200000\r\n", 0), 0u);
  const truss::testing::ReportValues report =
      truss::testing::ParseReport(ReadFile(program / "Truss.csv"));
  EXPECT_TRUE(report.hasResults);
  EXPECT_EQ(report.members.size(), 3u);
  EXPECT_EQ(Shown(IndeterminacyBox()), "1");
  EXPECT_FALSE(std::filesystem::exists(work / "Truss.csv"));
}

TEST_F(Analyze, UnwritableProgramDirectoryStopsItInRed) {
  FailingFileSystem fs(FailingFileSystem::Call::CreateTemporary, EACCES);
  InputPanelOptions options = FenrikOptions();
  options.fileSystem = &fs;
  Start(options);
  TypeTriangle();
  Click(AnalyzeButton());
  EXPECT_EQ(Status(), "Cannot write Truss_x.$$$: Permission denied.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  EXPECT_FALSE(std::filesystem::exists(program / "Truss.csv"));
  EXPECT_EQ(Shown(IndeterminacyBox()), "0");
}

TEST_F(Analyze, AMechanismSaysWhatMovesAndTheTooltipHoldsAllOfIt) {
  Start();
  TypeTriangle();
  Click(FixX(1));  // node 1 no longer fixed in x: only rollers in z are left
  Click(AnalyzeButton());
  const std::string message = "Structure may be unstable! The whole truss can move in x.";
  EXPECT_EQ(Status(), message);
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  // Longer than the box shows: the whole text is at hand in the tooltip.
  EXPECT_EQ(Edit(StatusBox())->toolTip().toStdString(), message);
}

TEST(AnalyzeAsNobody, ReadOnlyProgramDirectoryStopsTheAnalysis) {
  TempDir root;
  const std::string dir = MakeNobodyDirectory(root.Path(), "case");
  std::filesystem::create_directory(dir + "/program");  // root's, read-only to nobody
  ExpectPassesAsNobody("Unprivileged.ReadOnlyProgramDirectoryStopsTheAnalysis", dir);
}

class PostProcess : public PanelsTest {};

TEST_F(PostProcess, BeforeAnyAnalysisSaysSoAndKeepsThePanels) {
  Start();
  Click(PostProcessButton());
  EXPECT_EQ(Status(), truss::kMsgNoAnalysis);
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_TRUE(P().Form1().IsEnabled());
  EXPECT_TRUE(P().Form3().IsEnabled());
}

// What a results window needs: the results and picture files, the windows'
// places, the E0 value, the status line, and the input windows held still.
TEST_F(PostProcess, ActionGetsWhatTheResultsWindowNeeds) {
  struct Seen {
    std::string results, picture1, picture2;
    WindowPosition form1, form3;
    double e0 = 0;
  } seen;
  InputPanelOptions options = FenrikOptions();
  options.postProcess = [&](InputPanels& panels) {
    seen = {panels.Files().resultsFile,     panels.Files().pictureFiles[0],
            panels.Files().pictureFiles[1], panels.Form1Position(),
            panels.Form3Position(),         panels.E0Value()};
    truss::ShowInfo(panels.Status(), "");
    panels.SetInputWindowsEnabled(false);
  };
  Start(options);
  Retype(ModulusBox(), "70600");
  Click(PostProcessButton());
  EXPECT_EQ(seen.results, program / "Truss.csv");
  EXPECT_EQ(seen.picture1, program / "Truss-1.tex");
  EXPECT_EQ(seen.picture2, program / "Truss-2.tex");
  EXPECT_EQ(seen.form1.left, 200);
  EXPECT_EQ(seen.form1.top, 700);
  EXPECT_EQ(seen.form3.left, 800);
  EXPECT_EQ(seen.form3.top, 100);
  EXPECT_EQ(seen.e0, 70600);

  // Held still: no typing, no commands, no closing.
  EXPECT_FALSE(P().Form1().IsEnabled());
  EXPECT_FALSE(P().Form3().IsEnabled());
  TypeAtEnd(NodeX(1), "5");
  EXPECT_EQ(P().Panel().Text(1, truss::NodeText::X), "-10");
  toolkit::WidgetOf(P().Form3())->close();
  EXPECT_TRUE(P().Form1().IsVisible());
  EXPECT_TRUE(P().Form3().IsVisible());

  P().SetInputWindowsEnabled(true);  // the results window closed
  TypeAtEnd(NodeX(1), "5");
  EXPECT_EQ(P().Panel().Text(1, truss::NodeText::X), "-105");
}

class StatusLineBox : public PanelsTest {};

TEST_F(StatusLineBox, ColourIsSetBeforeTheText) {
  WriteFile(work / "truss.dat", "old");
  Start();
  std::vector<std::pair<std::string, truss::Colour>> seen;
  QLineEdit* line = Edit(StatusBox());
  QObject::connect(line, &QLineEdit::textChanged, line, [&](const QString& text) {
    seen.emplace_back(text.toStdString(), ColourOf(line->palette().color(QPalette::Text)));
  });
  Click(SaveButton());   // red
  Click(ResetButton());  // black
  const std::vector<std::pair<std::string, truss::Colour>> expected{
      {"File truss.dat exists!", truss::kRed}, {"Data have been reset!", truss::kBlack}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(line->toolTip().toStdString(), "Data have been reset!");
}

}  // namespace
}  // namespace panels::testing
