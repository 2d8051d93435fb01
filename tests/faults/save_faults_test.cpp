// Save on a disc that fills up part way, on a drive that reports its failure
// only when the file is closed, and on a disc that is full for real: the
// saved file keeps its bytes, nothing is left beside it, and the next Save
// writes. (A failure at create, write and rename, and a read-only file or
// directory as nobody, are in the panels' save tests.)
#include "child_process.h"
#include "faults_fixture.h"

namespace faults::testing {
namespace {

using truss::testing::kTriangleDataFile;

class SaveFaults : public FaultsTest {};

TEST_F(SaveFaults, ADiscThatFailsPartWayOrOnCloseKeepsTheSavedFile) {
  struct Case {
    Call call;
    int error;
    std::size_t bytesBeforeFailure;
    const char* message;
  };
  const Case cases[] = {
      {Call::Write, ENOSPC, 1, "Cannot write truss.dat: No space left on device."},
      {Call::Write, ENOSPC, 2048, "Cannot write truss.dat: No space left on device."},
      {Call::Write, EIO, 0, "Cannot write truss.dat: Input/output error."},
      {Call::Close, EIO, 0, "Cannot write truss.dat: Input/output error."},
      {Call::Close, EDQUOT, 0, "Cannot write truss.dat: Disk quota exceeded."},
  };
  WriteFile(work / "warren.dat", Example("warren-full-capacity.dat"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + std::string(" after ") + std::to_string(c.bytesBeforeFailure) +
                 " bytes");
    WriteFile(work / "truss.dat", kTriangleDataFile);
    FaultyFileSystem fs(c.call, c.error, "truss.dat", c.bytesBeforeFailure);
    StartFenrik(&fs);
    InputFile("warren.dat");
    Retype(SaveName(), "truss.dat");
    Click(SaveButton());
    ASSERT_EQ(Status(), "File truss.dat exists!");
    const int beepsBefore = beeps.count();
    Click(SaveButton());
    ExpectRedMessage(c.message, beepsBefore);
    EXPECT_GE(fs.Failures(), 1);
    EXPECT_EQ(ReadFile(work / "truss.dat"), kTriangleDataFile);
    EXPECT_EQ(Entries(work.Path()), (Files{"truss.dat", "warren.dat"}));

    fs.failing = false;
    Click(SaveButton());
    EXPECT_EQ(Status(), "Data saved on truss.dat.");
    EXPECT_EQ(ReadFile(work / "truss.dat").rfind("Data (N mm)\r\n   27   51", 0), 0u);
    EXPECT_EQ(Entries(work.Path()), (Files{"truss.dat", "warren.dat"}));
  }
}

// For real: the kernel refuses to let the file grow past a limit, as a full
// disc does; the child process saves the 27-node model over the triangle.
TEST(SaveFaultsOnAFullDisc, TheSavedFileIsKeptAndASmallerModelStillSaves) {
  toolkit::testing::TempDir dir;
  WriteFile(dir / "truss.dat", kTriangleDataFile);
  WriteFile(dir / "warren.dat", Example("warren-full-capacity.dat"));
  truss::testing::ChildOptions fullDisc;
  fullDisc.fileSizeLimit = 2048;  // the triangle fits, the 27-node model does not
  truss::testing::ExpectChildCasePasses(
      FAULTS_CHILD_CASES, "ChildCases.SaveOfAModelLargerThanTheDiscHolds",
      {"--case-dir=" + dir.Path(), "--file-size-limit=2048"}, fullDisc);
  EXPECT_EQ(Entries(dir.Path()), (Files{"truss.dat", "warren.dat"}));
  EXPECT_NE(ReadFile(dir / "truss.dat").find(" 3  1  250 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace faults::testing
