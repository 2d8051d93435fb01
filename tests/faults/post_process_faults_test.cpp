// Post-Process on a disc that is full while the picture files are written,
// and on a report cut off anywhere. (One picture file refused at rename, a
// read-only program directory as nobody, a missing report and single broken
// reports are in the results window's own tests.)
#include <unistd.h>

#include <filesystem>
#include <new>

#include "analysis/run_analysis.h"
#include "child_process.h"
#include "faults_fixture.h"
#include "results/results_data.h"

namespace faults::testing {
namespace {

using truss::testing::kTriangleDataFile;

class PostProcessFaults : public FaultsTest {
 protected:
  void ExpectWindowWithStressList(const std::string& start) {
    ASSERT_NE(Form2(), nullptr);
    EXPECT_TRUE(Form2()->Window().IsVisible());
    EXPECT_EQ(Form2()->Controls().text[0]->Text().rfind(start, 0), 0u)
        << Form2()->Controls().text[0]->Text();
  }
};

constexpr const char* kStressHeading = " Stress (N/mm^2)\r\n\r\n";

// Both picture files fail as a full disc makes them fail; the window still
// shows the new results, both files keep the last pictures, and once there is
// room again the next Post-Process writes them.
TEST_F(PostProcessFaults, AFullDiscKeepsTheLastPicturesAndTheWindowShowsTheResults) {
  struct Case {
    Call call;
    int error;
    std::size_t bytesBeforeFailure;
    const char* reason;
  };
  const Case cases[] = {
      {Call::CreateTemporary, EDQUOT, 0, "Disk quota exceeded"},
      {Call::Write, ENOSPC, 0, "No space left on device"},
      {Call::Write, ENOSPC, 300, "No space left on device"},
      {Call::Close, EIO, 0, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CallName(c.call)) + ": " + c.reason);
    FaultyFileSystem fs(c.call, c.error, "", c.bytesBeforeFailure);
    fs.failing = false;
    StartFenrik(&fs);
    TypeTriangle();
    Analyze();
    Click(PostProcessButton());
    ExpectWindowWithStressList(kStressHeading);
    const std::string oldStresses = Form2()->Controls().text[0]->Text();
    CloseForm2();
    const std::string plan = ProgramFile("Truss-1.tex"), oblique = ProgramFile("Truss-2.tex");

    Retype(LoadX(3), "500");  // a load across: other forces, other pictures
    Analyze();
    fs.failing = true;
    const int beepsBefore = beeps.count();
    Click(PostProcessButton());
    ExpectWindowWithStressList(kStressHeading);
    const std::string newStresses = Form2()->Controls().text[0]->Text();
    EXPECT_NE(newStresses, oldStresses);
    ExpectRedMessage(
        std::string("Cannot write Truss-1.tex: ") + c.reason + "; Truss-2.tex: " + c.reason + ".",
        beepsBefore);
    EXPECT_EQ(ProgramFile("Truss-1.tex"), plan);
    EXPECT_EQ(ProgramFile("Truss-2.tex"), oblique);
    EXPECT_EQ(Entries(program.Path()),
              (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv", "Truss_x.$$$"}));
    EXPECT_FALSE(P().Form1().IsEnabled());
    CloseForm2();
    EXPECT_TRUE(P().Form1().IsEnabled());
    EXPECT_TRUE(P().Form3().IsEnabled());

    fs.failing = false;
    Click(PostProcessButton());
    ExpectWindowWithStressList(newStresses);
    EXPECT_EQ(Status(), "");
    EXPECT_NE(ProgramFile("Truss-1.tex"), plan);
    EXPECT_NE(ProgramFile("Truss-2.tex"), oblique);
    CloseForm2();
    EXPECT_EQ(Entries(program.Path()),
              (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv", "Truss_x.$$$"}));
  }
}

// The triangle's report cut after every line and in the middle of every
// line. Until the last line the window needs is whole, Post-Process opens no
// window, leaves the input windows enabled, says why in red and writes no
// picture file; from there on the window shows the whole results.
TEST_F(PostProcessFaults, AReportCutAnywhereOpensNoWindowUntilItsResultsAreWhole) {
  StartFenrik();
  TypeTriangle();
  Analyze();
  Click(PostProcessButton());
  ASSERT_NE(Form2(), nullptr);
  const std::string stresses = Form2()->Controls().text[0]->Text();
  const std::string forces = Form2()->Controls().text[1]->Text();
  const std::string displacements = Form2()->Controls().text[2]->Text();
  CloseForm2();
  const std::string report = ProgramFile("Truss.csv");
  RestartFenrik();  // the cut reports below are not this session's

  // The window needs the lines up to the last member result, whose line end
  // is the CR LF before the blank line ahead of the reactions.
  const std::size_t reactions = report.find("\r\n\r\nReaction (or Applied) forces:");
  ASSERT_NE(reactions, std::string::npos);
  const std::size_t needed = reactions + 1;  // a lone CR ends a line too

  std::vector<std::size_t> cuts;
  for (std::size_t start = 0; start < report.size();) {
    const std::size_t end = report.find("\r\n", start);
    cuts.push_back(start);
    cuts.push_back(start + (end - start) / 2);
    start = end + 2;
  }
  cuts.push_back(report.size());

  int windows = 0, refusals = 0;
  for (const std::size_t size : cuts) {
    SCOPED_TRACE("report cut after " + std::to_string(size) + " of " +
                 std::to_string(report.size()) + " bytes");
    const std::string cut = report.substr(0, size);
    WriteFile(program / "Truss.csv", cut);
    WriteFile(program / "Truss-1.tex", "old plan");
    WriteFile(program / "Truss-2.tex", "old oblique");
    const int beepsBefore = beeps.count();
    Click(PostProcessButton());
    if (size < needed) {
      ++refusals;
      EXPECT_EQ(Form2(), nullptr);
      EXPECT_TRUE(P().Form1().IsEnabled());
      EXPECT_TRUE(P().Form3().IsEnabled());
      const std::string reason =
          truss::ReportFaultLine(truss::ParseResultsFile(cut).fault, "Truss.csv");
      EXPECT_FALSE(reason.empty());
      ExpectRedMessage(reason, beepsBefore);
      EXPECT_EQ(ProgramFile("Truss-1.tex"), "old plan");
      EXPECT_EQ(ProgramFile("Truss-2.tex"), "old oblique");
    } else {
      ++windows;
      ASSERT_NE(Form2(), nullptr);
      EXPECT_EQ(Form2()->Controls().text[0]->Text(), stresses);
      EXPECT_EQ(Form2()->Controls().text[1]->Text(), forces);
      EXPECT_EQ(Form2()->Controls().text[2]->Text(), displacements);
      EXPECT_EQ(Status(), "");
      EXPECT_EQ(ProgramFile("Truss-1.tex").rfind("% \\documentclass{article}\r\n", 0), 0u);
      CloseForm2();
    }
    EXPECT_EQ(Entries(program.Path()),
              (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv", "Truss_x.$$$"}));
  }
  EXPECT_GT(refusals, 60);
  EXPECT_GT(windows, 5);
  ExpectStillRunning();
}

// For real, in a child process whose files may not grow past 4096 bytes:
// program/ holds the report of the 27-node model, whose pictures are larger,
// and the triangle's pictures from before.
// A report beyond the size limit (sparse: the disc holds almost nothing)
// opens no window; an exception from deep inside a command (memory running
// out) is said in red, and the windows go on.
TEST_F(PostProcessFaults, AHugeReportAndAnExceptionAreSaidInRedAndTheWindowsGoOn) {
  StartFenrik();
  WriteFile(program / "Truss.csv", ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  ASSERT_EQ(::truncate((program / "Truss.csv").c_str(), 16 * 1024 * 1024 + 1), 0);
  int before = beeps.count();
  Click(PostProcessButton());
  EXPECT_EQ(Form2(), nullptr);
  ExpectRedMessage("Cannot read Truss.csv: larger than 16 MiB.", before);
  ExpectStillRunning();

  class Exhausted : public truss::FileSystem {
    ssize_t Write(int, const char*, std::size_t) override { throw std::bad_alloc(); }
  } exhausted;
  StartFenrik(&exhausted);
  TypeTriangle();
  for (toolkit::Button* button : {F1().command4, F1().command2}) {
    before = beeps.count();
    Click(button);
    ExpectRedMessage("std::bad_alloc", before);
  }
  ExpectStillRunning();
  for (const std::string& dir : {program.Path(), work.Path()})
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST(PostProcessFaultsOnAFullDisc, PicturesThatDoNotFitKeepTheLastOnes) {
  toolkit::testing::TempDir dir;
  const std::string program = dir / "program";
  std::filesystem::create_directory(program);
  WriteFile(dir / "truss.dat", kTriangleDataFile);
  truss::RecordingStatusLine status;
  static_cast<void>(
      truss::RunAnalysis(std::string(FENRIK_EXAMPLES_DIR) + "/warren-full-capacity.dat",
                         program + "/Truss.csv", status));
  ASSERT_EQ(status.Text(), "Analysis completed successfully.");
  const std::string plan = ReadFile(std::string(FENRIK_FIXTURES_DIR) + "/triangle-1.tex");
  const std::string oblique = ReadFile(std::string(FENRIK_FIXTURES_DIR) + "/triangle-2.tex");
  WriteFile(program + "/Truss-1.tex", plan);
  WriteFile(program + "/Truss-2.tex", oblique);
  truss::testing::ChildOptions fullDisc;
  fullDisc.fileSizeLimit = 4096;
  truss::testing::ExpectChildCasePasses(
      FAULTS_CHILD_CASES, "ChildCases.PicturesLargerThanTheDiscHolds",
      {"--case-dir=" + dir.Path(), "--file-size-limit=4096"}, fullDisc);
  EXPECT_EQ(Entries(program), (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv", "Truss_x.$$$"}));
}

// For real, as nobody: one picture file read-only in a writable directory.
TEST(PostProcessFaultsAsNobody, AReadOnlyPictureFileIsKeptAndTheOtherWritten) {
  toolkit::testing::TempDir root;
  const std::string dir = truss::testing::MakeNobodyDirectory(root.Path(), "case");
  truss::RecordingStatusLine status;
  static_cast<void>(truss::RunAnalysis(std::string(FENRIK_EXAMPLES_DIR) + "/triangle.dat",
                                       dir + "/Truss.csv", status));
  ASSERT_EQ(status.Text(), "Analysis completed successfully.");
  ASSERT_EQ(::chown((dir + "/Truss.csv").c_str(), truss::testing::kNobody, truss::testing::kNobody),
            0);
  truss::testing::MakeNobodyFile(dir + "/Truss-1.tex", "old plan", 0444);
  truss::testing::MakeNobodyFile(dir + "/Truss-2.tex", "old oblique", 0644);
  truss::testing::ChildOptions asNobody;
  asNobody.asNobody = true;
  truss::testing::ExpectChildCasePasses(FAULTS_CHILD_CASES,
                                        "ChildCases.ReadOnlyPictureFileIsKeptAndTheOtherWritten",
                                        {"--case-dir=" + dir}, asNobody);
  EXPECT_EQ(ReadFile(dir + "/Truss-1.tex").rfind("% \\documentclass{article}\r\n", 0),
            0u);  // once writable
  EXPECT_EQ(Entries(dir), (Files{"Truss-1.tex", "Truss-2.tex", "Truss.csv"}));
}

}  // namespace
}  // namespace faults::testing
