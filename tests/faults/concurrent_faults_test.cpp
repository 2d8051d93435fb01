// Two fenrik-batch runs on one output folder at once, in bounded rounds: a
// good triangle against a mechanism. Each run must end on its own model's
// message and exit status, and the folder must hold one model's scratch file
// and report, never a mix. A folder held by another run for longer than the
// patience is left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "child_process.h"
#include "model/work_folder_lock.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss::testing {
namespace {

// The triangle without node 2's support in z: it turns about node 1.
std::string Mechanism() {
  // The support block is a count followed by one row per support, so the count drops from 3 to 2
  // together with the row " 2  2". If the block is not in the triangle's text, find returns npos
  // and replace throws, so the test cannot go on with an unchanged model.
  std::string model = kTriangleDataFile;
  const std::string supports = " 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n";
  model.replace(model.find(supports), supports.size(), " 2 \r\n 1  1 \r\n 1  2 \r\n");
  return model;
}

ChildResult Analyze(const std::string& model, const std::string& dir) {
  return RunChild(FENRIK_BATCH, {"analyze", model, dir});
}

// Trailing line ends are skipped first: for "a\nb\n", end is 2 and start is 1, which gives "b".
// Output that is empty or holds only line ends gives an empty string.
std::string LastLine(const std::string& output) {
  const auto end = output.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const auto start = output.rfind('\n', end);
  return output.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

struct Reference {
  std::string scratch, report;
};

// Runs the model alone in a fresh folder, so nothing competes for the files. The exit status is
// not checked here, since the mechanism ends with 1.
Reference ReferenceOf(const std::string& model) {
  TempDir dir;
  Analyze(model, dir.Path());
  return {ReadFile(dir.File("Truss_x.$$$")), ReadFile(dir.File("Truss.csv"))};
}

TEST(ConcurrentBatchRuns, EachRunAnalysesItsOwnModel) {
  TempDir models;
  WriteFile(models.File("triangle.dat"), kTriangleDataFile);
  WriteFile(models.File("mechanism.dat"), Mechanism());
  const Reference triangle = ReferenceOf(models.File("triangle.dat"));
  const Reference mechanism = ReferenceOf(models.File("mechanism.dat"));
  // With equal reports, one model's scratch file beside the other's report would pass as a single
  // model below.
  ASSERT_NE(triangle.report, mechanism.report);

  // The seed repeats the starting order and the delays of a failed run, though not the system's
  // scheduling.
  const unsigned seed = std::random_device{}();
  std::printf("seed %u\n", seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, 1500);  // microseconds before the second start

  // All rounds share this folder, so later rounds also start on files left by the round before.
  TempDir out;
  int wrong = 0;
  for (int round = 0; round < 120 && wrong < 3; ++round) {
    ChildResult good, bad;
    const bool goodFirst = random() % 2 == 0;
    const int wait = delay(random);
    // The thread fills one result and this thread the other: with goodFirst, good is written there
    // and bad here.
    std::thread first([&] {
      (goodFirst ? good : bad) =
          Analyze(models.File(goodFirst ? "triangle.dat" : "mechanism.dat"), out.Path());
    });
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    (goodFirst ? bad : good) =
        Analyze(models.File(goodFirst ? "mechanism.dat" : "triangle.dat"), out.Path());
    // Both runs must have ended before the results and the folder are read.
    first.join();

    const std::string scratch = ReadFile(out.File("Truss_x.$$$"));
    const std::string report = ReadFile(out.File("Truss.csv"));
    const bool goodRight =
        good.ExitedWith(0) && LastLine(good.output) == "black: Analysis completed successfully.";
    const bool badRight =
        bad.ExitedWith(1) && LastLine(bad.output).rfind("red: Structure may be unstable!", 0) == 0;
    // Either run may finish last, so both models are accepted, but the two files must come from
    // the same one.
    const bool oneModel = (scratch == triangle.scratch && report == triangle.report) ||
                          (scratch == mechanism.scratch && report == mechanism.report);
    // A round counts once however many checks fail, and the third wrong round ends the loop.
    if (!goodRight || !badRight || !oneModel) ++wrong;
    EXPECT_TRUE(goodRight) << "round " << round << ": " << good.output;
    EXPECT_TRUE(badRight) << "round " << round << ": " << bad.output;
    EXPECT_TRUE(oneModel) << "round " << round << ": the scratch file and the report differ";
  }
}

TEST(ConcurrentBatchRuns, AFolderHeldByAnotherRunIsLeftAlone) {
  TempDir out;
  ASSERT_TRUE(Analyze(FENRIK_EXAMPLES_DIR "/pratt-bridge.dat", out.Path()).ExitedWith(0));
  std::map<std::string, std::string> before;
  for (const char* name : kWorkFileNames) before[name] = ReadFile(out.File(name));

  // Taken only after the first analysis, which needs the folder itself, and kept until the test
  // ends.
  const WorkFolderLock held(out.Path());
  ASSERT_TRUE(held.Held());
  ChildResult analyze, lists;
  // Both commands run against the held folder at the same time, so their waits overlap.
  std::thread other([&] { lists = RunChild(FENRIK_BATCH, {"lists", out.Path()}); });
  analyze = Analyze(FENRIK_EXAMPLES_DIR "/triangle.dat", out.Path());
  other.join();
  EXPECT_TRUE(analyze.ExitedWith(1)) << analyze.output;
  EXPECT_EQ(analyze.output, "red: Another analysis is using this folder.\n");
  EXPECT_TRUE(lists.ExitedWith(1)) << lists.output;
  EXPECT_EQ(lists.output, "red: Another analysis is using this folder.\n");
  for (const char* name : kWorkFileNames) EXPECT_EQ(ReadFile(out.File(name)), before[name]) << name;
}

}  // namespace
}  // namespace truss::testing
