// Two Fenrik sessions on one program directory, and a directory that another
// run holds: a Post-Process shows only the report this window's own Analyze
// wrote, a command that cannot take the directory changes nothing, and an
// Analyze that wrote no report leaves nothing to show.
#include <QApplication>
#include <filesystem>
#include <map>

#include "model/work_folder_lock.h"
#include "results_window_fixture.h"

namespace results_window::testing {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kWorkFiles{"Truss_x.$$$", "Truss.csv", "Truss-1.tex", "Truss-2.tex"};

class SharedFolder : public ResultsWindowTest {
 protected:
  // A second Fenrik started from the same program directory.
  panels::InputPanels& StartOther() {
    panels::InputPanelOptions options = panels::FenrikPanelOptions(otherCommands);
    options.programDirectory = program.Path();
    other = std::make_unique<panels::InputPanels>(std::move(options));
    return *other;
  }
  // The other session reads an example through its input group and analyses it.
  void OtherAnalyzes(const std::string& example) {
    std::filesystem::copy_file(std::string(FENRIK_EXAMPLES_DIR) + "/" + example, work / example,
                               std::filesystem::copy_options::overwrite_existing);
    Retype(other->Form1Controls().text3, example);
    Click(other->Form1Controls().command1);
    Click(other->Form1Controls().command4);
    ASSERT_EQ(Shown(other->Form1Controls().text7), "Analysis completed successfully.");
  }
  std::map<std::string, std::string> WorkFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& name : kWorkFiles) files[name] = ProgramFile(name);
    return files;
  }

  std::shared_ptr<panels::FenrikCommands> otherCommands =
      std::make_shared<panels::FenrikCommands>();
  std::unique_ptr<panels::InputPanels> other;
};

TEST_F(SharedFolder, PostProcessRefusesAReportThatAnotherSessionWrote) {
  StartFenrik();
  StartOther();
  AnalyzeTriangle();
  OtherAnalyzes("pratt-bridge.dat");

  PostProcess();
  EXPECT_EQ(Form2(), nullptr);
  EXPECT_EQ(Status(), "Truss.csv was replaced by another run; press Analyze again.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_TRUE(P().Form1().IsEnabled());

  // The session whose report it is shows it; pressing Analyze again makes it ours.
  Click(other->Form1Controls().command3);
  EXPECT_NE(otherCommands->Form2(), nullptr);
  toolkit::WidgetOf(otherCommands->Form2()->Window())->close();
  toolkit::testing::SettleEvents();
  Analyze();
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  EXPECT_EQ(Status(), "");
}

TEST_F(SharedFolder, BeforeAnyAnalysisPostProcessShowsTheReportItFinds) {
  StartFenrik();
  StartOther();
  OtherAnalyzes("triangle.dat");
  PostProcess();
  EXPECT_NE(Form2(), nullptr);
}

TEST_F(SharedFolder, ACommandThatCannotTakeTheFolderChangesNothing) {
  StartFenrik();
  command->lockPatience = 200ms;
  AnalyzeTriangle();
  const auto before = WorkFiles();
  const std::string indeterminacy = Shown(F3().text6);
  Retype(F1().text10[2], "2000");
  Retype(F1().text5, "100000");
  const double e0 = P().E0Value();
  {
    const truss::WorkFolderLock held(program.Path());
    ASSERT_TRUE(held.Held());
    for (toolkit::Button* button : {F1().command4, F1().command3}) {
      Click(button);
      EXPECT_EQ(Status(), "Another analysis is using this folder.");
      EXPECT_EQ(StatusColour(), truss::kRed);
      EXPECT_EQ(Form2(), nullptr);
      EXPECT_EQ(WorkFiles(), before);
      EXPECT_EQ(Shown(F3().text6), indeterminacy);
      EXPECT_EQ(P().E0Value(), e0);
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone again
    }
  }
  Analyze();
  EXPECT_NE(WorkFiles().at("Truss.csv"), before.at("Truss.csv"));
}

TEST_F(SharedFolder, AnAnalyzeThatWroteNoReportLeavesNothingToShow) {
  StartFenrik();
  AnalyzeTriangle();
  // A load too large to write: the scratch file is refused, and the report
  // of the triangle gives way to the report's head alone.
  Retype(F1().text10[2], "1e39");
  Click(F1().command4);
  ASSERT_EQ(Status(), "Node 3: load z is too large.");
  EXPECT_EQ(ProgramFile("Truss.csv"), "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n");
  PostProcess();
  EXPECT_EQ(Form2(), nullptr);
  EXPECT_EQ(Status(), "The last analysis did not complete.");
  EXPECT_EQ(StatusColour(), truss::kRed);

  // A report that cannot be written leaves the triangle's in place, stale.
  Retype(F1().text10[2], "1000");
  Analyze();
  std::filesystem::rename((program / "Truss.csv"), (program / "kept.csv"));
  std::filesystem::create_directory((program / "Truss.csv"));  // in the report's place
  Retype(F1().text10[2], "3000");
  Click(F1().command4);
  EXPECT_EQ(Status().rfind("Cannot write Truss.csv: ", 0), 0u) << Status();
  PostProcess();
  EXPECT_EQ(Form2(), nullptr);
  EXPECT_EQ(Status(), "The last analysis did not complete.");
}

TEST_F(SharedFolder, WithoutTheProgramFolderNothingIsWritten) {
  panels::InputPanelOptions options = panels::FenrikPanelOptions(command);
  options.findProgramDirectory = [] { return std::optional<std::string>(); };
  Start(std::move(options));
  EXPECT_FALSE(P().Files().found);
  TypeTriangle();
  for (toolkit::Button* button : {F1().command4, F1().command3}) {
    Click(button);
    EXPECT_EQ(Status(), "Cannot find the program folder.");
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(Form2(), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists("/Truss_x.$$$"));
  EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

}  // namespace
}  // namespace results_window::testing
