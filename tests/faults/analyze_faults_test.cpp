// Analyze when the scratch file or the report cannot be written: a red
// message, the last scratch file and report as the last good run left them,
// no temporary file beside them, and the next Analyze works. (An unwritable
// program directory without earlier files is in the panels' command tests.)
#include "analysis/run_analysis.h"
#include "child_process.h"
#include "faults_fixture.h"

namespace faults::testing {
namespace {

using truss::testing::kTriangleDataFile;

class AnalyzeFaults : public FaultsTest {};

TEST_F(AnalyzeFaults, AFailedWriteKeepsTheLastScratchFileAndReport) {
  struct Case {
    const char* file;
    Call call;
    int error;
    std::size_t bytesBeforeFailure;
    const char* reason;
  };
  const Case cases[] = {
      {"Truss_x.$$$", Call::CreateTemporary, ENOSPC, 0, "No space left on device"},
      {"Truss_x.$$$", Call::Write, ENOSPC, 100, "No space left on device"},
      {"Truss_x.$$$", Call::Close, EIO, 0, "Input/output error"},
      {"Truss_x.$$$", Call::Rename, EACCES, 0, "Permission denied"},
      {"Truss.csv", Call::CreateTemporary, EDQUOT, 0, "Disk quota exceeded"},
      {"Truss.csv", Call::Write, ENOSPC, 0, "No space left on device"},
      {"Truss.csv", Call::Write, ENOSPC, 1000, "No space left on device"},
      {"Truss.csv", Call::Close, ENOSPC, 0, "No space left on device"},
      {"Truss.csv", Call::Rename, EROFS, 0, "Read-only file system"},
  };
  for (const Case& c : cases) {
    const std::string file = c.file;
    SCOPED_TRACE(file + " fails at " + CallName(c.call) + ": " + c.reason);
    FaultyFileSystem fs(c.call, c.error, file, c.bytesBeforeFailure);
    fs.failing = false;
    StartFenrik(&fs);
    TypeTriangle();
    Analyze();
    const std::string scratch = ProgramFile("Truss_x.$$$"), report = ProgramFile("Truss.csv");

    Retype(LoadZ(3), "2000");
    fs.failing = true;
    const int beepsBefore = beeps.count();
    Click(AnalyzeButton());
    ExpectRedMessage("Cannot write " + file + ": " + c.reason + ".", beepsBefore);
    EXPECT_GE(fs.Failures(), 1);
    EXPECT_EQ(ProgramFile("Truss.csv"), report);
    if (file == "Truss_x.$$$")
      EXPECT_EQ(ProgramFile("Truss_x.$$$"), scratch);
    else  // written whole before the run read it
      EXPECT_NE(ProgramFile("Truss_x.$$$").find(" 3  2  2000 \r\n"), std::string::npos);
    EXPECT_EQ(Entries(program.Path()), (Files{"Truss.csv", "Truss_x.$$$"}));

    fs.failing = false;
    Analyze();
    EXPECT_NE(ProgramFile("Truss.csv"), report);
    EXPECT_EQ(Entries(program.Path()), (Files{"Truss.csv", "Truss_x.$$$"}));
  }
}

// For real, in a child process whose files may not grow past a limit: the
// program directory program/ holds the triangle's scratch file and report,
// and the child analyses the 27-node model.
class AnalyzeFaultsOnAFullDisc : public ::testing::Test {
 protected:
  AnalyzeFaultsOnAFullDisc() {
    WriteFile(dir / "truss.dat", kTriangleDataFile);
    WriteFile(dir / "warren.dat", Example("warren-full-capacity.dat"));
    std::filesystem::create_directory(program);
    WriteFile(program + "/Truss_x.$$$", kTriangleDataFile);
    truss::RecordingStatusLine status;
    static_cast<void>(truss::RunAnalysis(program + "/Truss_x.$$$", program + "/Truss.csv", status));
    EXPECT_EQ(status.Text(), "Analysis completed successfully.");
  }
  void Run(const std::string& childCase, rlim_t limit, const Files& programFiles) {
    truss::testing::ChildOptions fullDisc;
    fullDisc.fileSizeLimit = limit;
    truss::testing::ExpectChildCasePasses(
        FAULTS_CHILD_CASES, "ChildCases." + childCase,
        {"--case-dir=" + dir.Path(), "--file-size-limit=" + std::to_string(limit)}, fullDisc);
    EXPECT_EQ(Entries(program), programFiles);
    EXPECT_EQ(Entries(dir.Path()), (Files{"program", "truss.dat", "warren.dat"}));
  }

  toolkit::testing::TempDir dir;
  const std::string program = dir / "program";
};

TEST_F(AnalyzeFaultsOnAFullDisc, AScratchFileThatDoesNotFitStopsTheAnalysis) {
  // The scratch file of 27 nodes is 3114 bytes.
  Run("AnalysisOfAModelLargerThanTheDiscHolds", 2048, {"Truss.csv", "Truss_x.$$$"});
}

TEST_F(AnalyzeFaultsOnAFullDisc, AReportThatDoesNotFitKeepsTheLastOne) {
  // Its report is 11918 bytes; the child's Post-Process shows no stale
  // results of the last one, and so writes no pictures.
  Run("ReportLargerThanTheDiscHolds", 4096, {"Truss.csv", "Truss_x.$$$"});
}

// For real, as nobody: a scratch file and a report that are read-only.
TEST(AnalyzeFaultsAsNobody, ReadOnlyScratchFileAndReportAreKept) {
  toolkit::testing::TempDir root;
  const std::string dir = truss::testing::MakeNobodyDirectory(root.Path(), "case");
  truss::testing::MakeNobodyFile(dir + "/truss.dat", kTriangleDataFile, 0644);
  truss::testing::MakeNobodyFile(dir + "/Truss_x.$$$", kTriangleDataFile, 0644);
  truss::RecordingStatusLine status;
  static_cast<void>(truss::RunAnalysis(dir + "/Truss_x.$$$", dir + "/Truss.csv", status));
  ASSERT_EQ(status.Text(), "Analysis completed successfully.");
  ASSERT_EQ(::chown((dir + "/Truss.csv").c_str(), truss::testing::kNobody, truss::testing::kNobody),
            0);
  ::chmod((dir + "/Truss_x.$$$").c_str(), 0444);
  ::chmod((dir + "/Truss.csv").c_str(), 0444);
  truss::testing::ChildOptions asNobody;
  asNobody.asNobody = true;
  truss::testing::ExpectChildCasePasses(FAULTS_CHILD_CASES,
                                        "ChildCases.ReadOnlyScratchFileAndReportAreKept",
                                        {"--case-dir=" + dir}, asNobody);
  EXPECT_EQ(Entries(dir), (Files{"Truss.csv", "Truss_x.$$$", "truss.dat"}));
}

}  // namespace
}  // namespace faults::testing
