/*
 * Checks how a work folder is held by one lock at a time, across objects in one process, threads
 * and separate processes, and what taking the lock does to the folder's files. The constructor
 * does the work: it tries for the lock, waits up to the given patience, and on success clears
 * leftover temporaries. The outcome is then read as a state or as a bool meaning the caller may go
 * on, which is also true for a folder that is missing. The tests mostly use zero or short
 * patience, so that a held folder gives its answer quickly.
 */
#include "model/work_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "model/atomic_file.h"
#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::Exists;
using testing::TempDir;
using testing::WriteFile;
using namespace std::chrono_literals;

WorkFolderLock::Options Patience(std::chrono::milliseconds patience,
                                 std::function<void()> onWait = {}) {
  WorkFolderLock::Options options;
  options.patience = patience;
  options.onWait = std::move(onWait);
  return options;
}

TEST(WorkFolderLock, ASecondHolderWaitsThenGivesUpAndGetsItOnceReleased) {
  TempDir dir;
  WorkFolderLock first(dir.Path());
  ASSERT_TRUE(first.Held());

  // Counts calls of onWait, which is expected once for the whole wait and not once per attempt.
  int waits = 0;
  const auto start = std::chrono::steady_clock::now();
  const WorkFolderLock second(dir.Path(), Patience(150ms, [&] { ++waits; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
  EXPECT_EQ(second.Result(), WorkFolderLock::State::Busy);
  EXPECT_FALSE(second);
  EXPECT_EQ(waits, 1);

  first.Release();
  EXPECT_FALSE(first.Held());
  // Zero patience leaves no time to wait, so this succeeds only because Release freed the folder
  // while the first object is still in scope.
  const WorkFolderLock third(dir.Path(), Patience(0ms));
  EXPECT_TRUE(third.Held());
  // The lock lives on the folder's descriptor: nothing is left in it.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(WorkFolderLock, AnotherProcessKeepsTheFolderUntilItEnds) {
  TempDir dir;
  // The child reports on ready whether it holds the lock. Nothing is ever written to done: closing
  // its last write end is what ends the child's read, which is why the child must close its own
  // copy.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(done[1]);
    // The child leaves through _exit, which runs no destructor, so it is the end of the process
    // that gives this lock back.
    const WorkFolderLock lock(dir.Path(), Patience(0ms));
    const char held = lock.Held() ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    char c;
    (void)!::read(done[0], &c, 1);  // until the parent closes its end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(done[0]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(WorkFolderLock(dir.Path(), Patience(50ms)).Result(), WorkFolderLock::State::Busy);
  ::close(done[1]);
  // Waiting for the child first makes sure it has ended, so the zero-patience attempt below cannot
  // race with it.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WorkFolderLock(dir.Path(), Patience(0ms)).Held());
  ::close(ready[0]);
}

TEST(WorkFolderLock, ThreadsTakeTheFolderOneAtATime) {
  TempDir dir;
  std::atomic<int> inside{0}, most{0}, turns{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int k = 0; k < 25; ++k) {
        const WorkFolderLock lock(dir.Path(), Patience(10s));
        // A turn that runs out of patience is not counted, so it shows as a total below 4 * 25 =
        // 100.
        if (!lock.Held()) continue;
        const int now = ++inside;
        if (now > most) most = now;
        // Gives the other threads a chance to run while inside is raised, so that an overlap would
        // show.
        std::this_thread::yield();
        --inside;
        ++turns;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(turns, 100);
  EXPECT_EQ(most, 1);
}

TEST(WorkFolderLock, AReadOnlyFolderIsLockedAMissingOneKeepsNobodyOut) {
  TempDir dir;
  const std::string readOnly = dir.File("read-only");
  std::filesystem::create_directory(readOnly);
  ::chmod(readOnly.c_str(), 0555);
  EXPECT_TRUE(WorkFolderLock(readOnly).Held());

  const WorkFolderLock missing(dir.File("missing"));
  EXPECT_EQ(missing.Result(), WorkFolderLock::State::Unavailable);
  EXPECT_TRUE(missing);  // the command goes on and reports its own failures
}

// A folder that can be written but not read would be written without a
// lock; a folder that cannot be written fails each write by itself.
TEST(WorkFolderLock, AFolderThatCannotBeReadIsRefusedForWhoCannotReadIt) {
  TempDir dir;
  // The other user needs search permission on the parent to reach the folders made in it.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const struct {
    mode_t mode;
    WorkFolderLock::State state;
  } cases[] = {
      {0300, WorkFolderLock::State::Unreadable},
      {0100, WorkFolderLock::State::Unavailable},
      {0500, WorkFolderLock::State::Held},
  };
  for (const auto& c : cases) {
    // to_string writes the mode in decimal, so 0300 gives the folder "mode-192"; only the failure
    // message shows octal.
    const std::string folder = dir.File("mode-" + std::to_string(c.mode));
    std::filesystem::create_directory(folder);
    // The modes below set owner bits only, so the folder must belong to the user who tries the
    // lock.
    ASSERT_EQ(::chown(folder.c_str(), testing::kNobodyId, testing::kNobodyId), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    const std::optional<std::string> seen = testing::AsNobody([&] {
      const WorkFolderLock lock(folder, Patience(0ms));
      return std::to_string(static_cast<int>(lock.Result())) + (lock ? " go on" : " ") +
             (lock ? "" : lock.Refusal());
    });
    const std::string refusal = c.state == WorkFolderLock::State::Unreadable
                                    ? std::string(" ") + kMsgFolderUnreadable
                                    : std::string(" go on");
    EXPECT_EQ(seen, std::to_string(static_cast<int>(c.state)) + refusal) << std::oct << c.mode;
  }
}

TEST(WorkFolderLock, ItsHolderRemovesTheWorkFilesLeftoverTemporariesOnly) {
  TempDir dir;
  const std::vector<std::string> leftovers{".Truss.csv.tmp-a1B2c3", ".Truss_x.$$$.tmp-XXXXXX",
                                           ".Truss-1.tex.tmp-000000", ".Truss-2.tex.tmp-zzzzzz"};
  // Each name misses the pattern in one way: no temporary at all, another file's temporary, two or
  // seven characters after the dash instead of six, no leading dot, or a different middle part.
  const std::vector<std::string> kept{"Truss.csv",
                                      ".model.dat.tmp-a1B2c3",
                                      ".Truss.csv.tmp-ab",
                                      ".Truss.csv.tmp-a1B2c3d",
                                      "Truss.csv.tmp-abcdef",
                                      ".Truss.csv.old-abcdef"};
  for (const std::string& name : leftovers) WriteFile(dir.File(name), "torn");
  for (const std::string& name : kept) WriteFile(dir.File(name), "keep");
  {
    // Released at the closing brace, after which the LIVE00 file counts as a leftover for the next
    // holder.
    WorkFolderLock other(dir.Path());
    // Whoever holds the lock owns the temporaries; a waiter that gives up removes nothing.
    WriteFile(dir.File(".Truss.csv.tmp-LIVE00"), "being written");
    EXPECT_FALSE(WorkFolderLock(dir.Path(), Patience(0ms)));
    EXPECT_TRUE(Exists(dir.File(".Truss.csv.tmp-LIVE00")));
  }
  const WorkFolderLock lock(dir.Path());
  ASSERT_TRUE(lock.Held());
  for (const std::string& name : leftovers) EXPECT_FALSE(Exists(dir.File(name))) << name;
  EXPECT_FALSE(Exists(dir.File(".Truss.csv.tmp-LIVE00")));
  for (const std::string& name : kept) EXPECT_TRUE(Exists(dir.File(name))) << name;
}

TEST(WorkFolderLock, LeftoversAmongManyFilesAreFoundWhereverTheyAreListed) {
  // More entries than one read of the folder returns.
  TempDir dir;
  const std::string padding(100, 'p');
  WriteFile(dir.File(".Truss.csv.tmp-a1B2c3"), "torn");
  for (int i = 0; i < 1000; ++i) WriteFile(dir.File(padding + std::to_string(i)), "");
  WriteFile(dir.File(".Truss-2.tex.tmp-zzzzzz"), "torn");
  const WorkFolderLock lock(dir.Path());
  ASSERT_TRUE(lock.Held());
  EXPECT_FALSE(Exists(dir.File(".Truss.csv.tmp-a1B2c3")));
  EXPECT_FALSE(Exists(dir.File(".Truss-2.tex.tmp-zzzzzz")));
  // Of the 1002 files written, just the two temporaries are gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1000);
}

}  // namespace
}  // namespace truss
