// Post-Process from Form1: the input windows held while Form2 is open, and
// released when it closes; reports that cannot be read, picture files that
// cannot be written, and the E0 of the running program.
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <cerrno>
#include <filesystem>
#include <set>

#include "analysis/run_analysis.h"
#include "panels/run_as_nobody.h"
#include "results/results_data.h"
#include "results_window_fixture.h"

namespace results_window::testing {
namespace {

using panels::testing::TypeAtEnd;

// Any visible window with Form2's caption.
bool ResultsWindowOnScreen() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowTitle().toStdString() == kCaption) return true;
  return false;
}

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

class PostProcessCommand : public ResultsWindowTest {};

// First the status line is cleared, while the input windows still take
// input; then they are disabled and Form2 opens over them.
TEST_F(PostProcessCommand, ClearsTheStatusLineAndHoldsTheInputWindows) {
  StartFenrik();
  AnalyzeTriangle();
  struct Seen {
    std::string text;
    truss::Colour colour;
    bool form1Enabled, form3Enabled, form2Exists;
  };
  std::vector<Seen> seen;
  QLineEdit* line = panels::testing::Edit(StatusBox());
  QObject::connect(line, &QLineEdit::textChanged, line, [&](const QString& text) {
    seen.push_back({text.toStdString(),
                    panels::testing::ColourOf(line->palette().color(QPalette::Text)),
                    P().Form1().IsEnabled(), P().Form3().IsEnabled(), Form2() != nullptr});
  });
  const int beepsBefore = beeps.count();
  PostProcess();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "");
  EXPECT_EQ(seen[0].colour, truss::kBlack);
  EXPECT_TRUE(seen[0].form1Enabled && seen[0].form3Enabled);
  EXPECT_FALSE(seen[0].form2Exists);
  EXPECT_EQ(beeps.count(), beepsBefore);

  ASSERT_NE(Form2(), nullptr);
  EXPECT_TRUE(Form2()->Window().IsVisible());
  EXPECT_TRUE(Form2()->Window().IsEnabled());
  EXPECT_FALSE(P().Form1().IsEnabled());
  EXPECT_FALSE(P().Form3().IsEnabled());
  // No typing, and no closing: the close boxes are refused.
  TypeAtEnd(NodeX(1), "5");
  EXPECT_EQ(P().Panel().Text(1, truss::NodeText::X), "0");
  for (toolkit::Window* window : {&P().Form1(), &P().Form3()}) toolkit::WidgetOf(*window)->close();
  toolkit::testing::SettleEvents();
  EXPECT_TRUE(P().Form1().IsVisible());
  EXPECT_TRUE(P().Form3().IsVisible());
  EXPECT_TRUE(Form2()->Window().IsVisible());
}

// Closing Form2 releases the input windows; the next Post-Process builds a
// new window in the stress view from the report, whatever the panels hold
// by then, and writes both picture files again.
TEST_F(PostProcessCommand, ClosingReleasesTheInputWindowsAndReopeningStartsAfresh) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  const std::string plan = ProgramFile("Truss-1.tex"), oblique = ProgramFile("Truss-2.tex");
  const std::string stresses = ViewList(0)->Text();
  ASSERT_EQ(plan.rfind("% \\documentclass{article}\r\n", 0), 0u);
  ASSERT_EQ(oblique.rfind("% \\documentclass{article}\r\n", 0), 0u);
  Toggle();
  Toggle();
  ASSERT_EQ(Form2()->ViewState(), 3);

  CloseForm2();
  EXPECT_EQ(Form2(), nullptr);
  EXPECT_FALSE(ResultsWindowOnScreen());
  EXPECT_TRUE(P().Form1().IsEnabled());
  EXPECT_TRUE(P().Form3().IsEnabled());
  EXPECT_TRUE(P().Form1().IsVisible());
  Retype(NodeX(3), "600");  // the panels change; the report does not
  EXPECT_EQ(P().Panel().Text(3, truss::NodeText::X), "600");

  WriteFile(program / "Truss-1.tex", "stale");
  WriteFile(program / "Truss-2.tex", "stale");
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  EXPECT_TRUE(Form2()->Window().IsVisible());
  EXPECT_EQ(Form2()->ViewState(), 1);
  EXPECT_EQ(Visible(), ViewSet(1));
  EXPECT_EQ(ViewList(0)->Text(), stresses);
  EXPECT_EQ(ProgramFile("Truss-1.tex"), plan);
  EXPECT_EQ(ProgramFile("Truss-2.tex"), oblique);
  EXPECT_FALSE(P().Form1().IsEnabled());

  CloseForm2();
  EXPECT_TRUE(P().Form1().IsEnabled());
}

// E0 is changed in the panel after the analysis: the buckling marks follow
// the panel, every shown value still comes from the report. The triangle's
// compressed members (-70.7 N/mm^2, L^2 = 500000 mm^2, I/A = .3333 mm^2)
// buckle at E0 200000 and hold at 20000000.
TEST_F(PostProcessCommand, BucklingMarksUseTheCurrentE0) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  const std::string forces = ViewList(1)->Text(), displacements = ViewList(2)->Text();
  const std::string plan = ProgramFile("Truss-1.tex"), oblique = ProgramFile("Truss-2.tex");
  EXPECT_NE(ViewList(0)->Text().find("(*)"), std::string::npos);
  CloseForm2();

  Retype(ModulusBox(), "20000000");
  ASSERT_EQ(P().E0Value(), 20000000);
  PostProcess();
  EXPECT_EQ(ViewList(0)->Text(),
            " Stress (N/mm^2)\r\n\r\n"
            "   1      50\r\n"
            "   2     -70.71068\r\n"
            "   3     -70.71068\r\n");
  EXPECT_EQ(ViewList(1)->Text(), forces);
  EXPECT_EQ(ViewList(2)->Text(), displacements);  // the report's, analysed at 200000
  EXPECT_EQ(ProgramFile("Truss-1.tex"), plan);    // the pictures carry no mark
  EXPECT_EQ(ProgramFile("Truss-2.tex"), oblique);
}

// A report that cannot be read opens no window: the input windows stay
// usable, the status line says why in red between two beeps, and the old
// picture files stay as they were, with nothing left beside them.
class UnreadableReport : public ResultsWindowTest {
 protected:
  void ExpectNoWindow(const std::string& reason) {
    WriteFile(program / "Truss-1.tex", "old plan");
    WriteFile(program / "Truss-2.tex", "old oblique");
    const std::set<std::string> files = FilesIn(program.Path());
    const int beepsBefore = beeps.count();
    PostProcess();
    toolkit::testing::SettleEvents();
    EXPECT_EQ(Form2(), nullptr);
    EXPECT_FALSE(ResultsWindowOnScreen());
    EXPECT_TRUE(P().Form1().IsEnabled());
    EXPECT_TRUE(P().Form3().IsEnabled());
    EXPECT_EQ(Status(), reason);
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(beeps.count() - beepsBefore, 2);
    EXPECT_EQ(ProgramFile("Truss-1.tex"), "old plan");
    EXPECT_EQ(ProgramFile("Truss-2.tex"), "old oblique");
    EXPECT_EQ(FilesIn(program.Path()), files);
    TypeAtEnd(ModulusBox(), "0");  // still taking input
    EXPECT_EQ(Shown(ModulusBox()), "2000000");
  }
  // The triangle's report with one line replaced, or cut off before it.
  std::string EditedReport(const std::string& line, const std::string* replacement) {
    std::string report = ProgramFile("Truss.csv");
    const std::size_t at = report.find(line + "\r\n");
    EXPECT_NE(at, std::string::npos) << line;
    return replacement ? report.replace(at, line.size(), *replacement) : report.substr(0, at);
  }
};

TEST_F(UnreadableReport, NoAnalysisYet) {
  StartFenrik();
  ExpectNoWindow("No analysis has been run yet.");
}

// A member to a node that does not exist stops the analysis after the echo.
TEST_F(UnreadableReport, LastAnalysisDidNotComplete) {
  StartFenrik();
  TypeTriangle();
  Retype(RightNode(3), "4");
  Click(AnalyzeButton());
  ASSERT_EQ(Status(), "Element 3: node 4 does not exist.");
  ASSERT_EQ(ProgramFile("Truss.csv").rfind("FEM, /plane truss/", 0), 0u);
  ExpectNoWindow("The last analysis did not complete.");
}

TEST_F(UnreadableReport, ReportEndsEarly) {
  StartFenrik();
  AnalyzeTriangle();
  const std::string report = EditedReport("Tension/Stress", nullptr);
  WriteFile(program / "Truss.csv", report);
  RestartFenrik();
  const truss::ReportFault fault = truss::ParseResultsFile(report).fault;
  ASSERT_EQ(fault.kind, truss::ReportFaultKind::kEndsEarly);
  const std::string reason = truss::ReportFaultLine(fault, "Truss.csv");
  ASSERT_EQ(reason.find("Cannot read Truss.csv: the file ends early (line "), 0u) << reason;
  ExpectNoWindow(reason);
}

TEST_F(UnreadableReport, ReportBreaksItsLayout) {
  StartFenrik();
  AnalyzeTriangle();
  const std::string heading = "Forces and stresses";
  const std::string report = EditedReport("Tension/Stress", &heading);
  WriteFile(program / "Truss.csv", report);
  RestartFenrik();
  const truss::ReportFault fault = truss::ParseResultsFile(report).fault;
  ASSERT_EQ(fault.kind, truss::ReportFaultKind::kLayout);
  const std::string reason = truss::ReportFaultLine(fault, "Truss.csv");
  ASSERT_EQ(reason.find("Cannot read Truss.csv: the file does not follow its layout (line "), 0u)
      << reason;
  ExpectNoWindow(reason);
}

// Replacing one named file fails as a full or read-only drive would.
class RefusingFileSystem : public truss::FileSystem {
 public:
  explicit RefusingFileSystem(std::string refused) : refused_(std::move(refused)) {}
  int Rename(const std::string& from, const std::string& to) override {
    if (truss::FileNameOf(to) == refused_) {
      errno = ENOSPC;
      return -1;
    }
    return FileSystem::Rename(from, to);
  }

 private:
  std::string refused_;
};

// The window opens with the results; the status line names the picture file
// that could not be written, which keeps its old contents, and the other one
// is written.
TEST_F(PostProcessCommand, PictureFileThatCannotBeWrittenIsNamed) {
  for (const std::string refused : {"Truss-1.tex", "Truss-2.tex"}) {
    const std::string written = refused == "Truss-1.tex" ? "Truss-2.tex" : "Truss-1.tex";
    toolkit::testing::TempDir dir;
    RefusingFileSystem fs(refused);
    panels::InputPanelOptions options = panels::FenrikPanelOptions(command);
    options.programDirectory = dir.Path();
    options.fileSystem = &fs;
    Start(std::move(options));
    AnalyzeTriangle();
    WriteFile(dir / refused, "old");
    WriteFile(dir / written, "old");
    const int beepsBefore = beeps.count();
    PostProcess();
    ASSERT_NE(Form2(), nullptr) << refused;
    EXPECT_TRUE(Form2()->Window().IsVisible()) << refused;
    EXPECT_EQ(ViewList(0)->Text().rfind(" Stress (N/mm^2)\r\n\r\n   1      50\r\n", 0), 0u)
        << refused;
    EXPECT_EQ(Status(), "Cannot write " + refused + ": No space left on device.");
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(beeps.count() - beepsBefore, 2);
    EXPECT_EQ(ReadFile(dir / refused), "old");
    EXPECT_EQ(ReadFile(dir / written).rfind("% \\documentclass{article}\r\n", 0), 0u) << written;
    EXPECT_EQ(FilesIn(dir.Path()),
              (std::set<std::string>{"Truss.csv", "Truss_x.$$$", "Truss-1.tex", "Truss-2.tex"}));
    CloseForm2();
    EXPECT_TRUE(P().Form1().IsEnabled());
  }
}

// For real: a program directory that the user may read but not write.
TEST(PostProcessAsNobody, ReadOnlyProgramDirectoryKeepsThePictureFiles) {
  toolkit::testing::TempDir root;
  const std::string dir = panels::testing::MakeNobodyDirectory(root.Path(), "case");
  truss::RecordingStatusLine status;
  static_cast<void>(
      truss::RunAnalysis(FENRIK_EXAMPLES_DIR "/triangle.dat", dir + "/Truss.csv", status));
  ASSERT_EQ(status.Text(), "Analysis completed successfully.");
  panels::testing::MakeNobodyFile(dir + "/Truss-1.tex", "old", 0644);
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  panels::testing::ExpectPassesAsNobody("Unprivileged.ReadOnlyProgramDirectoryKeepsThePictureFiles",
                                        dir);
  EXPECT_EQ(ReadFile(dir + "/Truss-1.tex"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir + "/Truss-2.tex"));
}

// A program directory that the user may write and enter but not read.
TEST(PostProcessAsNobody, AProgramDirectoryThatCannotBeReadIsRefused) {
  toolkit::testing::TempDir root;
  const std::string dir = panels::testing::MakeNobodyDirectory(root.Path(), "case", 0300);
  panels::testing::ExpectPassesAsNobody("Unprivileged.AProgramDirectoryThatCannotBeReadIsRefused",
                                        dir);
}

}  // namespace
}  // namespace results_window::testing
