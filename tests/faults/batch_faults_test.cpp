// fenrik-batch analyze on a disc that is full for real: the process runs with
// a file-size limit that one of its files does not fit, so write(2) fails
// with EFBIG. The run reports that file, exits with 1, and every file of the
// previous run that was not written whole keeps its bytes.
#include <gtest/gtest.h>

#include <map>

#include "child_process.h"
#include "faulty_file_system.h"
#include "support/temp_dir.h"

namespace truss::testing {
namespace {

const std::vector<std::string> kOutputs{"Truss-1.tex", "Truss-2.tex", "Truss.csv", "Truss_x.$$$"};

using Outputs = std::map<std::string, std::string>;

Outputs Read(const std::string& dir) {
  Outputs files;
  for (const std::string& name : kOutputs) files[name] = ReadFile(dir + "/" + name);
  return files;
}

ChildResult Analyze(const std::string& model, const std::string& dir,
                    std::optional<rlim_t> limit = {}) {
  ChildOptions options;
  options.fileSizeLimit = limit;
  return RunChild(FENRIK_BATCH, {"analyze", std::string(FENRIK_EXAMPLES_DIR) + "/" + model, dir},
                  options);
}

// What an unhindered run of the model writes.
Outputs Reference(const std::string& model) {
  TempDir dir;
  const ChildResult r = Analyze(model, dir.Path());
  EXPECT_TRUE(r.ExitedWith(0)) << r.output;
  return Read(dir.Path());
}

TEST(BatchFaultsOnAFullDisc, TheFileThatDoesNotFitKeepsThePreviousRunsVersion) {
  const Outputs triangle = Reference("triangle.dat");
  struct Case {
    const char* model;
    const char* tooLarge;  // the file whose size, less one byte, is the limit
  };
  const Case cases[] = {
      {"warren-full-capacity.dat", "Truss_x.$$$"},
      {"warren-full-capacity.dat", "Truss.csv"},
      {"pratt-bridge.dat", "Truss-2.tex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ", " + c.tooLarge + " too large");
    const Outputs whole = Reference(c.model);
    const rlim_t limit = whole.at(c.tooLarge).size() - 1;
    // The files written before the one that fails must fit, and so must
    // every file of the triangle.
    for (const std::string& name : kOutputs) ASSERT_LT(triangle.at(name).size(), limit) << name;
    for (const std::string name :
         {"Truss_x.$$$", "Truss.csv", "Truss-1.tex"}) {  // the order of writing
      if (name == c.tooLarge) break;
      ASSERT_LE(whole.at(name).size(), limit) << name << " does not fit either";
    }

    TempDir dir;
    ASSERT_TRUE(Analyze("triangle.dat", dir.Path()).ExitedWith(0));
    const ChildResult r = Analyze(c.model, dir.Path(), limit);
    EXPECT_TRUE(r.ExitedWith(1)) << r.status << "\n" << r.output;
    EXPECT_NE(r.output.find(std::string("red: Cannot write ") + c.tooLarge + ": File too large.\n"),
              std::string::npos)
        << r.output;
    const Outputs after = Read(dir.Path());
    EXPECT_EQ(after.at(c.tooLarge), triangle.at(c.tooLarge));
    // A report that was not replaced still describes the pictures drawn from it.
    if (std::string(c.tooLarge) != "Truss-2.tex") {
      EXPECT_EQ(after.at("Truss.csv"), triangle.at("Truss.csv"));
      EXPECT_EQ(after.at("Truss-1.tex"), triangle.at("Truss-1.tex"));
      EXPECT_EQ(after.at("Truss-2.tex"), triangle.at("Truss-2.tex"));
    } else {
      EXPECT_EQ(after.at("Truss.csv"), whole.at("Truss.csv"));
      EXPECT_EQ(after.at("Truss-1.tex"), whole.at("Truss-1.tex"));
    }
    EXPECT_EQ(Entries(dir.Path()), kOutputs);

    // Under the same limit a model that fits is analysed.
    EXPECT_TRUE(Analyze("triangle.dat", dir.Path(), limit).ExitedWith(0));
    EXPECT_EQ(Read(dir.Path()), triangle);
  }
}

// flock(2) failing by the kernel's own word, injected by strace into the
// static binary: a file system without locks (ENOLCK) keeps nobody out, and
// only a held lock (EAGAIN, which is EWOULDBLOCK) is another run's.
TEST(BatchFaultsOfLocks, AFolderWithoutLocksIsUsedAndOnlyAHeldOneIsBusy) {
  const struct {
    const char* error;
    int code;
    const char* output;
  } cases[] = {
      {"ENOLCK", 0, "black: Analysis completed successfully.\n"},
      {"EIO", 0, "black: Analysis completed successfully.\n"},
      {"EAGAIN", 1, "red: Another analysis is using this folder.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    TempDir dir;
    // The leak checker of a sanitizer build cannot run under ptrace.
    const ChildResult r = RunChild(
        "/usr/bin/env", {"ASAN_OPTIONS=detect_leaks=0", "/usr/bin/strace", "-f", "-o", "/dev/null",
                         "-e", std::string("inject=flock:error=") + c.error, FENRIK_BATCH,
                         "analyze", FENRIK_EXAMPLES_DIR "/triangle.dat", dir.Path()});
    EXPECT_TRUE(r.ExitedWith(c.code)) << r.status << "\n" << r.output;
    EXPECT_EQ(r.output, c.output);
  }
}

}  // namespace
}  // namespace truss::testing
