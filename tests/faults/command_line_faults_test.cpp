// fenrik-batch's command line as a careless user meets it: output into a
// full disc, a forgotten file name that leaves an option in its place, moduli
// in every form, and a conversion that reads no node.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "child_process.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss::testing {
namespace {

// fenrik-batch with standard output on a file that is always full (the
// kernel's /dev/full, opened for writing only, never linked to).
ChildResult RunIntoAFullDisc(const std::vector<std::string>& arguments, const std::string& errors) {
  ChildResult result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int full = ::open("/dev/full", O_WRONLY);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(full, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(FENRIK_BATCH)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(FENRIK_BATCH, argv.data());
    ::_exit(127);
  }
  result.started = pid > 0;
  ::waitpid(pid, &result.status, 0);
  result.output = ReadFile(errors);
  return result;
}

TEST(BatchCommandLine, OutputThatDoesNotReachItsFileIsAFailure) {
  TempDir dir;
  ASSERT_TRUE(RunChild(FENRIK_BATCH, {"analyze", FENRIK_EXAMPLES_DIR "/triangle.dat", dir.Path()})
                  .ExitedWith(0));
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"lists", dir.Path()},
        std::vector<std::string>{"analyze", FENRIK_EXAMPLES_DIR "/triangle.dat", dir.Path()},
        std::vector<std::string>{"--help"}}) {
    SCOPED_TRACE(command.front());
    const ChildResult r = RunIntoAFullDisc(command, dir.File("errors"));
    EXPECT_TRUE(r.ExitedWith(1)) << r.status << "\n" << r.output;
    EXPECT_EQ(r.output, "fenrik-batch: cannot write the output: No space left on device.\n");
  }
}

TEST(BatchCommandLine, AnOptionWhereAFileNameBelongsIsAUsageError) {
  TempDir dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());  // where a file named --force would appear
  const std::string old = FENRIK_EXAMPLES_DIR "/old-format-pratt-bridge.dat";
  const struct {
    std::vector<std::string> command;
    std::string said;
  } cases[] = {
      {{"convert", old, "--force"},
       "fenrik-batch: convert needs OLD.dat and NEW.dat; see fenrik-batch --help\n"},
      {{"convert", "--force", "new.dat"},
       "fenrik-batch: convert needs OLD.dat and NEW.dat; see fenrik-batch --help\n"},
      {{"analyze", FENRIK_EXAMPLES_DIR "/triangle.dat", "--out"},
       "fenrik-batch: analyze takes no option --out; see fenrik-batch --help\n"},
      {{"lists", "--e0"}, "fenrik-batch: --e0 needs a value; see fenrik-batch --help\n"},
      {{"lists", "--e0", "2e5"}, "fenrik-batch: lists needs OUTDIR; see fenrik-batch --help\n"},
      {{"analyze", "a.dat", "b", "c"},
       "fenrik-batch: analyze needs MODEL.dat and OUTDIR; see fenrik-batch --help\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command.back());
    const ChildResult r = RunChild(FENRIK_BATCH, c.command);
    EXPECT_TRUE(r.ExitedWith(2)) << r.output;
    EXPECT_EQ(r.output, c.said);
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // no file named --force
}

TEST(BatchCommandLine, AModulusIsDigitsWithAnOptionalPointAndExponent) {
  TempDir dir;
  ASSERT_TRUE(RunChild(FENRIK_BATCH, {"analyze", FENRIK_EXAMPLES_DIR "/triangle.dat", dir.Path()})
                  .ExitedWith(0));
  for (const char* good : {"205000", "2.05E5", "2.05e+5", ".5", "5.", "200000.0", "1E-3"}) {
    const ChildResult r = RunChild(FENRIK_BATCH, {"lists", dir.Path(), "--e0", good});
    EXPECT_TRUE(r.ExitedWith(0)) << good << ": " << r.output;
  }
  for (const char* bad : {"0x10", " 5", "5 ", "+5", "-5", "0", "0.0", "inf", "nan", "", ".", "e5",
                          "5e", "2e5x", "1,5", "１２"}) {
    const ChildResult r = RunChild(FENRIK_BATCH, {"lists", dir.Path(), "--e0", bad});
    EXPECT_TRUE(r.ExitedWith(2)) << "\"" << bad << "\": " << r.output;
    EXPECT_EQ(r.output, std::string("fenrik-batch: --e0 needs a number, not \"") + bad + "\"\n");
  }
  // Written in full, but beyond what a double holds: said so.
  const std::pair<const char*, const char*> outOfRange[] = {
      {"1e999", "larger than a double holds"}, {"1e-400", "too small for a double, yet not 0"}};
  for (const auto& [bad, why] : outOfRange) {
    const ChildResult r = RunChild(FENRIK_BATCH, {"lists", dir.Path(), "--e0", bad});
    EXPECT_TRUE(r.ExitedWith(2)) << bad << ": " << r.output;
    EXPECT_EQ(r.output,
              std::string("fenrik-batch: --e0 \"") + bad + "\" is out of range (" + why + ")\n");
  }
}

TEST(BatchCommandLine, AConversionThatReadsNoNodeSaysSo) {
  TempDir dir;
  std::string junk;
  for (int k = 0; k < 20; ++k) junk += "not a model at all\r\n";
  WriteFile(dir.File("junk.dat"), junk);
  // The triangle in UTF-16: every other byte is zero, and the fields read as zeros.
  std::string utf16 = "\xff\xfe";
  for (const char c : std::string(kTriangleDataFile)) utf16 += std::string{c, '\0'};
  WriteFile(dir.File("utf16.dat"), utf16);
  for (const char* name : {"junk.dat", "utf16.dat"}) {
    SCOPED_TRACE(name);
    const ChildResult r =
        RunChild(FENRIK_BATCH, {"convert", dir.File(name), dir.File(std::string("new-") + name)});
    EXPECT_TRUE(r.ExitedWith(0)) << r.output;
    EXPECT_EQ(r.output, "fenrik-batch: no nodes were read from " + dir.File(name) + "\n");
    EXPECT_TRUE(Exists(dir.File(std::string("new-") + name)));
  }
  const ChildResult pratt = RunChild(
      FENRIK_BATCH,
      {"convert", FENRIK_EXAMPLES_DIR "/old-format-pratt-bridge.dat", dir.File("pratt.dat")});
  EXPECT_TRUE(pratt.ExitedWith(0));
  EXPECT_EQ(pratt.output, "");
}

}  // namespace
}  // namespace truss::testing
