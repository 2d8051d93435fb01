/*
 * Runs the batch Analyze command on small truss models inside temporary folders and checks three
 * things a caller sees: the exit code, the text on the two streams and the files left behind.
 * RunAnalyze gathers the code and both texts into an Outcome, so a test can check them after the
 * call. One test compares with stored fixtures, while the others damage a model or a path to
 * provoke a chosen failure.
 */
#include "apps/batch_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"
#include "support/triangle.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

struct Outcome {
  int code;
  std::string out, err;
};

Outcome RunAnalyze(const std::string& model, const std::string& outDir) {
  std::ostringstream out, err;
  const int code = Analyze(model, outDir, out, err);
  return {code, out.str(), err.str()};
}

TEST(BatchAnalyze, TriangleSucceedsAndWritesBothFiles) {
  TempDir dir;
  const Outcome r = RunAnalyze(FENRIK_EXAMPLES_DIR "/triangle.dat", dir.File("out"));
  EXPECT_EQ(r.code, kDone);
  EXPECT_EQ(r.out, "black: \nblack: Analysis completed successfully.\n");
  EXPECT_EQ(ReadFile(dir.File("out/Truss.csv")), ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  // The scratch file carries the texts as Input shows them.
  EXPECT_NE(ReadFile(dir.File("out/Truss_x.$$$")).find("    1    2   1        10     3.333\r\n"),
            std::string::npos);
}

TEST(BatchAnalyze, ExitStatusFollowsTheLastMessage) {
  TempDir dir;
  // Node 2 fixed in z and loaded in z: the load is dropped with a red message.
  std::string model = truss::testing::kTriangleDataFile;
  // Old and new text are both 17 characters, so only the loaded node changes from 3 to 2 and the
  // rest of the file keeps its place.
  model.replace(model.find(" 1 \r\n 3  2  1000 "), 17, " 1 \r\n 2  2  1000 ");
  WriteFile(dir.File("fixed-load.dat"), model);
  const Outcome r = RunAnalyze(dir.File("fixed-load.dat"), dir.Path());
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.out.substr(r.out.rfind("red: ")), "red:  Error! Load applied on fixed point!\n");
}

TEST(BatchAnalyze, AnUnwritableOutputIsFailureAndAnUnreadableModelIsTwo) {
  TempDir dir;
  // An ordinary file stands where the output folder should be, so no scratch file can be opened
  // beneath it.
  WriteFile(dir.File("file"), "");
  const Outcome unwritable = RunAnalyze(FENRIK_EXAMPLES_DIR "/triangle.dat", dir.File("file"));
  EXPECT_EQ(unwritable.code, kFailed);
  EXPECT_NE(unwritable.out.find("red: Cannot write Truss_x.$$$: "), std::string::npos);

  const Outcome missing = RunAnalyze(dir.File("missing.dat"), dir.Path());
  EXPECT_EQ(missing.code, kUnreadableInput);
  EXPECT_EQ(missing.err, "fenrik-batch: " + dir.File("missing.dat") +
                             ": cannot be opened: No such file or directory\n");
  EXPECT_TRUE(missing.out.empty());
}

}  // namespace
}  // namespace fenrik::batch
