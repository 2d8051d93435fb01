// The one writer every file goes through, with each of its calls failing:
// whatever fails, the file it was to replace keeps its bytes, no temporary
// file stays behind, and the next write succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "faulty_file_system.h"
#include "model/atomic_file.h"
#include "support/temp_dir.h"

namespace truss::testing {
namespace {

using Call = FaultyFileSystem::Call;

const std::string kOld = "the last good version\r\n";
const std::string kNew = std::string(5000, 'n') + "\r\n";  // several writes' worth on a short disc

TEST(WriterFaults, EveryFailingCallKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    Call call;
    int error;
    std::size_t bytesBeforeFailure;
    const char* reason;
  };
  const Case cases[] = {
      {Call::CreateTemporary, ENOSPC, 0, "No space left on device"},
      {Call::CreateTemporary, EACCES, 0, "Permission denied"},
      {Call::CreateTemporary, EROFS, 0, "Read-only file system"},
      {Call::CreateTemporary, EDQUOT, 0, "Disk quota exceeded"},
      {Call::Write, ENOSPC, 0, "No space left on device"},
      {Call::Write, ENOSPC, 1, "No space left on device"},
      {Call::Write, ENOSPC, 4096, "No space left on device"},
      {Call::Write, EFBIG, 4999, "File too large"},
      {Call::Write, EIO, 100, "Input/output error"},
      {Call::Close, EIO, 0, "Input/output error"},  // a network drive reports late
      {Call::Close, ENOSPC, 0, "No space left on device"},
      {Call::Rename, EACCES, 0, "Permission denied"},
      {Call::Rename, EXDEV, 0, "Invalid cross-device link"},
      {Call::Rename, EBUSY, 0, "Device or resource busy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CallName(c.call)) + " after " + std::to_string(c.bytesBeforeFailure) +
                 ": " + c.reason);
    TempDir dir;
    const std::string path = dir.File("model.dat");
    WriteFile(path, kOld);
    FaultyFileSystem fs(c.call, c.error, "model.dat", c.bytesBeforeFailure);

    const WriteResult failed = WriteFileAtomically(path, kNew, fs);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(FileFailureReason(failed.failure), c.reason);
    EXPECT_GE(fs.Failures(), 1);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"model.dat"});
    for (const std::string& temporary : fs.Temporaries())
      EXPECT_FALSE(Exists(temporary)) << temporary;

    fs.failing = false;
    EXPECT_TRUE(WriteFileAtomically(path, kNew, fs).ok);
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"model.dat"});
  }
}

// A file that did not exist before is not created by a failed write.
TEST(WriterFaults, AFailedFirstWriteCreatesNothing) {
  for (const Call call : {Call::CreateTemporary, Call::Write, Call::Close, Call::Rename}) {
    SCOPED_TRACE(CallName(call));
    TempDir dir;
    FaultyFileSystem fs(call, ENOSPC, "", 10);
    EXPECT_FALSE(WriteFileAtomically(dir.File("Truss.csv"), kNew, fs).ok);
    EXPECT_TRUE(Entries(dir.Path()).empty());
  }
}

// Interrupted and short writes are no failures: the writer goes on.
class Stuttering : public FileSystem {
 public:
  ssize_t Write(int fd, const char* data, std::size_t size) override {
    if (++calls % 2 == 1) return errno = EINTR, -1;
    return FileSystem::Write(fd, data, size < 7 ? size : 7);
  }
  int calls = 0;
};

TEST(WriterFaults, InterruptedAndShortWritesStillWriteEveryByte) {
  TempDir dir;
  const std::string path = dir.File("Truss-1.tex");
  WriteFile(path, kOld);
  Stuttering fs;
  ASSERT_TRUE(WriteFileAtomically(path, kNew, fs).ok);
  EXPECT_EQ(ReadFile(path), kNew);
  EXPECT_GT(fs.calls, 1000);
}

}  // namespace
}  // namespace truss::testing
