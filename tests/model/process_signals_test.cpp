// The signal handling that all three programs install at start, in a child
// process of its own: a file-size limit fails the write instead of ending
// the process, and a terminating signal removes the temporary files being
// written, then ends the process by that same signal.
#include "model/process_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "model/atomic_file.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::Exists;
using testing::TempDir;
using testing::WriteFile;

// The status, as waitpid gives it, of a child that installs the handling and
// runs body; body's return value is the child's exit status.
int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    InstallProcessSignals();
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(ProcessSignals, AFileSizeLimitFailsTheWriteLikeAFullDisc) {
  TempDir dir;
  const int status = InChild([&] {
    const struct rlimit limit { 1024, 1024 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult written = WriteFileAtomically(dir.File("Truss.csv"), std::string(4096, 'x'));
    return !written && written.failure == SystemFailure(EFBIG) ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(Exists(dir.File("Truss.csv")));
}

TEST(ProcessSignals, ATerminatingSignalRemovesTheMarkedFilesAndEndsByItself) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    WriteFile(dir.File(".Truss.csv.tmp-abcdef"), "being written");
    WriteFile(dir.File("unmarked"), "kept");
    const int status = InChild([&] {
      const TemporaryFileMark mark(dir.File(".Truss.csv.tmp-abcdef"));
      ::raise(signal);
      return 0;  // not reached
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(Exists(dir.File(".Truss.csv.tmp-abcdef")));
    EXPECT_TRUE(Exists(dir.File("unmarked")));
  }
}

TEST(ProcessSignals, AMarkEndsWithItsScope) {
  TempDir dir;
  WriteFile(dir.File("done"), "renamed long ago");
  const int status = InChild([&] {
    { const TemporaryFileMark mark(dir.File("done")); }
    ::raise(SIGTERM);
    return 0;
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(Exists(dir.File("done")));
}

}  // namespace
}  // namespace truss
