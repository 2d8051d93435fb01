// fenrik-batch under signals and limits: a file-size limit is reported like a
// full disc instead of ending the run, a terminating signal removes the
// temporary file being written and ends the run by that signal, and the
// leftovers of a run killed outright are removed by the next run. The kills
// fall at random points, from a printed seed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "child_process.h"
#include "support/temp_dir.h"

namespace truss::testing {
namespace {

const std::string kWarren = std::string(FENRIK_EXAMPLES_DIR) + "/warren-full-capacity.dat";
const std::string kTriangle = std::string(FENRIK_EXAMPLES_DIR) + "/triangle.dat";

std::vector<std::string> Leftovers(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

// analyze into dir, sent signal after the delay; the status as waitpid gives it.
int AnalyzeAndSignal(const std::string& model, const std::string& dir, int signal,
                     std::chrono::microseconds delay, const std::string& output) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(FENRIK_BATCH, FENRIK_BATCH, "analyze", model.c_str(), dir.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::this_thread::sleep_for(delay);
  ::kill(pid, signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Every temporary file name anywhere under dir.
std::vector<std::string> LeftoversUnder(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(entry.path().string());
  }
  return names;
}

// fenrik-batch with arguments, its output to a file, sent signal after the
// delay (none when it is 0); the status as waitpid gives it.
int BatchAndSignal(const std::vector<std::string>& arguments, int signal,
                   std::chrono::microseconds delay, const std::string& output) {
  std::vector<std::string> argv{FENRIK_BATCH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  if (signal != 0) {
    std::this_thread::sleep_for(delay);
    ::kill(pid, signal);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(BatchSignals, ASignalAtAnyMomentOfAStudyOnManyThreadsLeavesNoTemporaryFile) {
  TempDir dir, logs;
  // Many small models, so that many files are being created at any moment.
  std::vector<std::string> arguments{"study", dir.File("root")};
  for (int i = 0; i < 3000; ++i) arguments.push_back(i % 10 == 0 ? kWarren : kTriangle);
  arguments.insert(arguments.end(), {"-j", "15"});

  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(BatchAndSignal(arguments, 0, {}, logs.File("out")), 0) << ReadFile(logs.File("out"));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);

  const unsigned seed = std::random_device{}();
  std::printf("seed %u, a whole study %lld us\n", seed, static_cast<long long>(span.count()));
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  // Twelve rounds, fewer on a machine so loaded that they would take long.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int round = 0; round < 12; ++round) {
    if (round >= 3 && std::chrono::steady_clock::now() > deadline) break;
    const int signal = signals[round % 3];
    const auto delay = std::chrono::microseconds(random() % (span.count() + 1));
    SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal) +
                 " after " + std::to_string(delay.count()) + " us");
    const int status = BatchAndSignal(arguments, signal, delay, logs.File("out"));
    if (WIFSIGNALED(status))
      EXPECT_EQ(WTERMSIG(status), signal);
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(LeftoversUnder(dir.File("root")), std::vector<std::string>{});
    if (::testing::Test::HasFailure()) break;
  }
}

// The signals pid catches, from the kernel's status file; 0 when unknown.
unsigned long long CaughtSignals(pid_t pid) {
  const std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
  const std::size_t at = status.find("\nSigCgt:");
  return at == std::string::npos ? 0 : std::stoull(status.substr(at + 8), nullptr, 16);
}

// nohup and `trap '' HUP` ignore SIGHUP for what they start; the program
// keeps ignoring it. The study waits for its model names on a pipe, so the
// signal certainly comes while it runs.
TEST(BatchSignals, AHangUpIgnoredByTheParentStaysIgnored) {
  TempDir dir;
  int names[2];
  ASSERT_EQ(::pipe(names), 0);
  const std::string command = "trap '' HUP; exec \"$0\" study \"$1\" -";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(names[0], 0);
    ::close(names[1]);
    const int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl("/bin/bash", "bash", "-c", command.c_str(), FENRIK_BATCH, dir.File("root").c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(names[0]);
  const std::string list = kTriangle + "\n" + kTriangle + "\n";
  ASSERT_EQ(::write(names[1], list.data(), list.size()), static_cast<ssize_t>(list.size()));
  // Once fenrik-batch has set up its handling (it catches SIGTERM), the hang-up comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((CaughtSignals(pid) & (1ull << (SIGTERM - 1))) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_NE(CaughtSignals(pid) & (1ull << (SIGTERM - 1)), 0u) << "never started";
  EXPECT_EQ(CaughtSignals(pid) & (1ull << (SIGHUP - 1)), 0u);
  ::kill(pid, SIGHUP);
  ::close(names[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n"
                                                             << ReadFile(dir.File("out"));
  EXPECT_TRUE(Exists(dir.File("root/summary.csv")));
  EXPECT_TRUE(Exists(dir.File("root/0002-triangle/Truss-2.tex")));
}

TEST(BatchSignals, AFileSizeLimitIsReportedLikeAFullDisc) {
  TempDir dir;
  ChildOptions options;
  options.fileSizeLimit = 4096;  // the scratch file fits, the report does not
  options.ignoreFileSizeSignal = false;
  const ChildResult r = RunChild(FENRIK_BATCH, {"analyze", kWarren, dir.Path()}, options);
  EXPECT_TRUE(r.ExitedWith(1)) << r.status << "\n" << r.output;
  EXPECT_NE(r.output.find("red: Cannot write Truss.csv: File too large.\n"), std::string::npos)
      << r.output;
  EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
}

TEST(BatchSignals, KillsAtRandomPointsLeaveTheOldReportOrTheNewAndNoTemporaries) {
  TempDir reference;
  ASSERT_TRUE(RunChild(FENRIK_BATCH, {"analyze", kWarren, reference.Path()}).ExitedWith(0));
  const std::string complete = ReadFile(reference.File("Truss.csv"));
  TempDir dir, logs;
  ASSERT_TRUE(RunChild(FENRIK_BATCH, {"analyze", kTriangle, dir.Path()}).ExitedWith(0));
  const std::string old = ReadFile(dir.File("Truss.csv"));

  // How long a whole run takes here, so that the kills fall within it.
  const auto start = std::chrono::steady_clock::now();
  RunChild(FENRIK_BATCH, {"analyze", kTriangle, logs.Path()});
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      (std::chrono::steady_clock::now() - start) * 2);

  const unsigned seed = std::random_device{}();
  std::printf("seed %u\n", seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  int signalled = 0;
  for (int round = 0; round < 60; ++round) {
    const int signal = signals[round % 3];
    const auto delay = std::chrono::microseconds(random() % (span.count() + 1));
    const int status = AnalyzeAndSignal(kWarren, dir.Path(), signal, delay, logs.File("out"));
    SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal) +
                 " after " + std::to_string(delay.count()) + " us");
    // Ended by the signal itself, or done before it came.
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
      ++signalled;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
    const std::string report = ReadFile(dir.File("Truss.csv"));
    EXPECT_TRUE(report == old || report == complete) << report.size() << " bytes";
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("%d of 60 runs ended by their signal\n", signalled);
}

// A sizing stopped by a signal leaves OUTDIR as the sizing before it left it,
// or, once it has ended, as a whole run leaves it: never the interim design's
// report beside the earlier files, and never its work folder.
TEST(BatchSignals, ASizingStoppedAnywhereLeavesTheEarlierFilesOrAllTheNewOnes) {
  const std::string tubes = std::string(FENRIK_EXAMPLES_DIR) + "/sections/round-tubes.csv";
  const std::string dead = std::string(FENRIK_EXAMPLES_DIR) + "/pratt-bridge.dat";
  const std::string live = std::string(FENRIK_EXAMPLES_DIR) + "/bridge-point-load-at-4.dat";
  const std::vector<std::string> options = {"--sections",
                                            tubes,
                                            "--strength",
                                            "235",
                                            "--rule",
                                            "ec3-a",
                                            "--group",
                                            "1-6",
                                            "--group",
                                            "7-10",
                                            "--group",
                                            "11-17",
                                            "--group",
                                            "18-21",
                                            "--uls",
                                            "1.35 " + dead + " 1.5 " + live + " 1.35 self",
                                            "--sls",
                                            "1 " + live,
                                            "--max-deflection",
                                            "span/1500"};
  TempDir reference, logs;
  std::vector<std::string> whole{"size", dead, reference.Path()};
  whole.insert(whole.end(), options.begin(), options.end());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(BatchAndSignal(whole, 0, {}, logs.File("out")), 0) << ReadFile(logs.File("out"));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  const std::map<std::string, std::string> complete = Tree(reference.Path());

  TempDir dir;
  const std::vector<std::string> earlierRun = {
      "size", kTriangle, dir.Path(), "--sections", tubes, "--strength", "235", "--rule", "ec3-a"};
  ASSERT_EQ(BatchAndSignal(earlierRun, 0, {}, logs.File("out")), 0) << ReadFile(logs.File("out"));
  const std::map<std::string, std::string> earlier = Tree(dir.Path());

  const unsigned seed = std::random_device{}();
  std::printf("seed %u, a whole sizing %lld us\n", seed, static_cast<long long>(span.count()));
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  std::vector<std::string> arguments{"size", dead, dir.Path()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  int signalled = 0;
  for (int round = 0; round < 30; ++round) {
    const int signal = signals[round % 3];
    const auto delay = std::chrono::microseconds(random() % (span.count() + 1));
    SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal) +
                 " after " + std::to_string(delay.count()) + " us");
    const int status = BatchAndSignal(arguments, signal, delay, logs.File("out"));
    const std::map<std::string, std::string> now = Tree(dir.Path());
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
      ++signalled;
      EXPECT_TRUE(now == earlier || now == complete);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(now, complete);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("sizing-work")));
    EXPECT_EQ(LeftoversUnder(dir.Path()), std::vector<std::string>{});
    if (::testing::Test::HasFailure()) break;
    // The next round starts from the earlier run's files again.
    if (now != earlier) {
      std::filesystem::remove_all(dir.Path());
      std::filesystem::create_directory(dir.Path());
      ASSERT_EQ(BatchAndSignal(earlierRun, 0, {}, logs.File("out")), 0);
    }
  }
  std::printf("%d of 30 sizings ended by their signal\n", signalled);
}

TEST(BatchSignals, TheNextRunRemovesWhatARunKilledOutrightLeft) {
  TempDir dir, logs;
  const unsigned seed = std::random_device{}();
  std::printf("seed %u\n", seed);
  std::mt19937 random(seed);
  for (int round = 0; round < 20; ++round)
    AnalyzeAndSignal(kWarren, dir.Path(), SIGKILL, std::chrono::microseconds(random() % 4000),
                     logs.File("out"));
  // A leftover for certain, beside whatever the kills left.
  WriteFile(dir.File(".Truss.csv.tmp-k1LLed"), "torn");
  WriteFile(dir.File(".model.dat.tmp-kept00"), "another program's");
  ASSERT_TRUE(RunChild(FENRIK_BATCH, {"analyze", kTriangle, dir.Path()}).ExitedWith(0));
  EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{".model.dat.tmp-kept00"});
}

}  // namespace
}  // namespace truss::testing
