// Cases that the fault tests run in a child process, in the directory given
// as --case-dir: with the file-size limit given as --file-size-limit (a full
// disc for every file the program writes), or as the user nobody (permission
// bits hold). The parent prepares the directory and checks it afterwards; a
// case that finds itself without its limit or with root's rights fails.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "child_process.h"
#include "faults_fixture.h"

namespace faults::testing {
namespace {

using truss::testing::kTriangleDataFile;

class ChildCases : public ::testing::Test, public panels::testing::PanelRoles {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty()) << "no --case-dir given";
    cwd_ = std::make_unique<toolkit::testing::WorkingDirectory>(dir_);
  }
  void RequireFileSizeLimit() {
    const std::string limit = truss::testing::CommandLineValue("file-size-limit");
    ASSERT_FALSE(limit.empty()) << "no --file-size-limit given";
    ASSERT_NO_FATAL_FAILURE(
        truss::testing::ExpectFileSizeLimit(std::strtoull(limit.c_str(), nullptr, 10)));
  }
  void RequireNobody() { ASSERT_NE(::geteuid(), 0u) << "this case must not run as root"; }

  void StartFenrik(const std::string& programDirectory) {
    panels::InputPanelOptions options = panels::FenrikPanelOptions(postProcess_);
    options.programDirectory = programDirectory;
    panels_ = std::make_unique<panels::InputPanels>(std::move(options));
  }
  void StartBrisden() {
    panels::InputPanelOptions options = panels::BrisdenPanelOptions();
    options.programDirectory = dir_;
    panels_ = std::make_unique<panels::InputPanels>(std::move(options));
  }
  panels::InputPanels& Panels() override { return *panels_; }
  std::string Status() { return Shown(StatusBox()); }
  void ExpectRed(const std::string& text, int beepsBefore) {
    EXPECT_EQ(Status(), text);
    EXPECT_EQ(TextColourOf(StatusBox()), truss::kRed);
    EXPECT_EQ(beeps_.count() - beepsBefore, 2);
  }
  void InputFile(const std::string& name) {
    Retype(InputName(), name);
    Click(InputButton());
    ASSERT_EQ(Status(), "Data input from " + name + ".");
  }
  void Analyze() {
    Click(AnalyzeButton());
    ASSERT_EQ(Status(), "Analysis completed successfully.");
  }
  results_window::ResultsWindow* Form2() { return postProcess_->Form2(); }
  void CloseForm2() {
    toolkit::WidgetOf(Form2()->Window())->close();
    toolkit::testing::SettleEvents();
  }
  std::string File(const std::string& name) { return ReadFile(dir_ + "/" + name); }

  const std::string dir_ = truss::testing::CommandLineValue("case-dir");
  toolkit::testing::BeepCounter beeps_;
  std::unique_ptr<toolkit::testing::WorkingDirectory> cwd_;
  std::shared_ptr<panels::FenrikCommands> postProcess_ = std::make_shared<panels::FenrikCommands>();
  std::unique_ptr<panels::InputPanels> panels_;
};

// --- A full disc: the case directory holds truss.dat (the triangle) and
// warren.dat (27 nodes, 51 elements), larger than the limit.

TEST_F(ChildCases, SaveOfAModelLargerThanTheDiscHolds) {
  RequireFileSizeLimit();
  StartFenrik(dir_);
  InputFile("warren.dat");
  Retype(SaveName(), "truss.dat");
  Click(SaveButton());
  ASSERT_EQ(Status(), "File truss.dat exists!");
  const int beeps = beeps_.count();
  Click(SaveButton());
  ExpectRed("Cannot write truss.dat: File too large.", beeps);
  EXPECT_EQ(File("truss.dat"), kTriangleDataFile);
  EXPECT_EQ(Entries(dir_), (Files{"truss.dat", "warren.dat"}));

  // A model that fits is saved.
  InputFile("truss.dat");
  Retype(LoadX(3), "250");
  Click(SaveButton());  // still armed by the press that failed
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  EXPECT_NE(File("truss.dat").find(" 3  1  250 \r\n"), std::string::npos);
}

// The program directory program/ holds the triangle's scratch file and report.
TEST_F(ChildCases, AnalysisOfAModelLargerThanTheDiscHolds) {
  RequireFileSizeLimit();
  const std::string program = dir_ + "/program";
  const std::string scratch = ReadFile(program + "/Truss_x.$$$"),
                    report = ReadFile(program + "/Truss.csv");
  StartFenrik(program);
  InputFile("warren.dat");
  const int beeps = beeps_.count();
  Click(AnalyzeButton());
  ExpectRed("Cannot write Truss_x.$$$: File too large.", beeps);
  EXPECT_EQ(ReadFile(program + "/Truss_x.$$$"), scratch);
  EXPECT_EQ(ReadFile(program + "/Truss.csv"), report);
  EXPECT_EQ(Entries(program), (Files{"Truss.csv", "Truss_x.$$$"}));

  InputFile("truss.dat");
  Analyze();
}

// As above, with a limit that the scratch file fits but the report does not.
TEST_F(ChildCases, ReportLargerThanTheDiscHolds) {
  RequireFileSizeLimit();
  const std::string program = dir_ + "/program";
  const std::string report = ReadFile(program + "/Truss.csv");
  StartFenrik(program);
  InputFile("warren.dat");
  const int beeps = beeps_.count();
  Click(AnalyzeButton());
  ExpectRed("Cannot write Truss.csv: File too large.", beeps);
  EXPECT_EQ(ReadFile(program + "/Truss.csv"), report);
  EXPECT_EQ(
      ReadFile(program + "/Truss_x.$$$").rfind("Data (N mm)\r\n   27   51       205000\r\n", 0),
      0u);
  EXPECT_EQ(Entries(program), (Files{"Truss.csv", "Truss_x.$$$"}));

  // The last report written whole is another model's: it is not shown.
  Click(PostProcessButton());
  EXPECT_EQ(Form2(), nullptr);
  ExpectRed("The last analysis did not complete.", beeps + 2);

  InputFile("truss.dat");
  Analyze();
}

// program/ holds the report of warren.dat and the triangle's picture files;
// the new pictures are larger than the limit.
TEST_F(ChildCases, PicturesLargerThanTheDiscHolds) {
  RequireFileSizeLimit();
  const std::string program = dir_ + "/program";
  const std::string plan = ReadFile(program + "/Truss-1.tex"),
                    oblique = ReadFile(program + "/Truss-2.tex");
  StartFenrik(program);
  const int beeps = beeps_.count();
  Click(PostProcessButton());
  ASSERT_NE(Form2(), nullptr);
  EXPECT_TRUE(Form2()->Window().IsVisible());
  EXPECT_NE(Form2()->Controls().text[0]->Text().find("\r\n  51     "), std::string::npos);
  ExpectRed("Cannot write Truss-1.tex: File too large; Truss-2.tex: File too large.", beeps);
  EXPECT_EQ(ReadFile(program + "/Truss-1.tex"), plan);
  EXPECT_EQ(ReadFile(program + "/Truss-2.tex"), oblique);
  EXPECT_EQ(Entries(program), (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv"}));
  CloseForm2();
  EXPECT_TRUE(panels_->Form1().IsEnabled());
  EXPECT_TRUE(panels_->Form3().IsEnabled());

  // Pictures that fit are written.
  InputFile("truss.dat");
  Retype(LoadZ(3), "2000");
  Analyze();
  Click(PostProcessButton());
  ASSERT_NE(Form2(), nullptr);
  EXPECT_EQ(Status(), "");
  EXPECT_NE(ReadFile(program + "/Truss-1.tex").find("\\fbox{$2000$}"), std::string::npos);
  CloseForm2();
}

// --- Permission bits, as nobody.

// The case directory is the program directory, nobody's; it holds the
// triangle's scratch file and report, both read-only.
TEST_F(ChildCases, ReadOnlyScratchFileAndReportAreKept) {
  RequireNobody();
  const std::string scratch = File("Truss_x.$$$"), report = File("Truss.csv");
  StartFenrik(dir_);
  InputFile("truss.dat");
  Retype(LoadZ(3), "2000");

  int beeps = beeps_.count();
  Click(AnalyzeButton());
  ExpectRed("Cannot write Truss_x.$$$: Permission denied.", beeps);
  EXPECT_EQ(File("Truss_x.$$$"), scratch);
  EXPECT_EQ(File("Truss.csv"), report);

  ASSERT_EQ(::chmod((dir_ + "/Truss_x.$$$").c_str(), 0644), 0);
  beeps = beeps_.count();
  Click(AnalyzeButton());
  ExpectRed("Cannot write Truss.csv: Permission denied.", beeps);
  EXPECT_NE(File("Truss_x.$$$").find(" 3  2  2000 \r\n"), std::string::npos);
  EXPECT_EQ(File("Truss.csv"), report);
  EXPECT_EQ(Entries(dir_), (Files{"Truss.csv", "Truss_x.$$$", "truss.dat"}));

  ASSERT_EQ(::chmod((dir_ + "/Truss.csv").c_str(), 0644), 0);
  Analyze();
  EXPECT_NE(File("Truss.csv"), report);
}

// The case directory is the program directory, nobody's; it holds the
// triangle's report, "old plan" in a read-only Truss-1.tex and "old oblique"
// in Truss-2.tex.
TEST_F(ChildCases, ReadOnlyPictureFileIsKeptAndTheOtherWritten) {
  RequireNobody();
  StartFenrik(dir_);
  const int beeps = beeps_.count();
  Click(PostProcessButton());
  ASSERT_NE(Form2(), nullptr);
  EXPECT_TRUE(Form2()->Window().IsVisible());
  ExpectRed("Cannot write Truss-1.tex: Permission denied.", beeps);
  EXPECT_EQ(File("Truss-1.tex"), "old plan");
  EXPECT_EQ(File("Truss-2.tex").rfind("% \\documentclass{article}\r\n", 0), 0u);
  EXPECT_EQ(Entries(dir_), (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv"}));
  CloseForm2();
  EXPECT_TRUE(panels_->Form1().IsEnabled());

  ASSERT_EQ(::chmod((dir_ + "/Truss-1.tex").c_str(), 0644), 0);
  Click(PostProcessButton());
  ASSERT_NE(Form2(), nullptr);
  EXPECT_EQ(Status(), "");
  CloseForm2();
}

// The case directory holds bridge.dat, nobody's: it is chosen in the input
// list, then made unreadable before Input reads it.
TEST_F(ChildCases, FenrikInputOfAFileMadeUnreadable) {
  RequireNobody();
  StartFenrik(dir_);
  Retype(NodeX(1), "5");
  const std::string before = truss::testing::Snapshot(panels_->Panel());
  ClickFile(InputFiles(), "bridge.dat");
  ASSERT_EQ(::chmod((dir_ + "/bridge.dat").c_str(), 0), 0);
  const int beeps = beeps_.count();
  Click(InputButton());
  // It does not open: said, not taken for a file of the older format.
  ExpectRed("Cannot read bridge.dat: Permission denied.", beeps);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(HelpLabel(k)->Caption(), panels::captions::kHelp[k]) << k;
  EXPECT_TRUE(PostProcessButton()->IsEnabled());
  EXPECT_TRUE(AnalyzeButton()->IsEnabled());
  EXPECT_EQ(truss::testing::Snapshot(panels_->Panel()), before);

  Retype(SaveName(), "kept.dat");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on kept.dat.");
  ASSERT_EQ(::chmod((dir_ + "/bridge.dat").c_str(), 0644), 0);
}

TEST_F(ChildCases, BrisdenInputOfAFileMadeUnreadable) {
  RequireNobody();
  StartBrisden();
  Retype(NodeX(1), "5");
  const std::string before = truss::testing::Snapshot(panels_->Panel());
  ClickFile(InputFiles(), "bridge.dat");
  ASSERT_EQ(::chmod((dir_ + "/bridge.dat").c_str(), 0), 0);
  const int beeps = beeps_.count();
  Click(InputButton());
  ExpectRed("Cannot read bridge.dat: Permission denied.", beeps);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(HelpLabel(k)->Caption(), panels::captions::kHelp[k]) << k;
  EXPECT_EQ(truss::testing::Snapshot(panels_->Panel()), before);

  Retype(SaveName(), "kept.dat");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on kept.dat.");
  ASSERT_EQ(::chmod((dir_ + "/bridge.dat").c_str(), 0644), 0);
}

}  // namespace
}  // namespace faults::testing
