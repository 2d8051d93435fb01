// Tests of fenrik-batch's commands: the files they write and their exit
// statuses.
#include "apps/fenrik-batch/batch_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  EXPECT_EQ(r.out, "black: Analysis completed successfully.\n");
  EXPECT_EQ(ReadFile(dir.File("out/Truss.csv")),
            ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  // The scratch file carries the texts as Input shows them.
  EXPECT_NE(ReadFile(dir.File("out/Truss_x.$$$")).find("    1    2   1        10     3.333\r\n"),
            std::string::npos);
}

TEST(BatchAnalyze, ExitStatusFollowsTheLastMessage) {
  TempDir dir;
  // Node 2 fixed in z and loaded in z: the load is dropped with a red message.
  std::string model = truss::testing::kTriangleDataFile;
  model.replace(model.find(" 1 \r\n 3  2  1000 "), 17, " 1 \r\n 2  2  1000 ");
  WriteFile(dir.File("fixed-load.dat"), model);
  const Outcome r = RunAnalyze(dir.File("fixed-load.dat"), dir.Path());
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.out.substr(r.out.rfind("red: ")), "red:  Error! Load applied on fixed point!\n");

  // Node 1 without its x support: the whole sentence of what moves is printed.
  model = truss::testing::kTriangleDataFile;
  const std::string supports = " 3 \r\n 1  1 \r\n";
  model.replace(model.find(supports), supports.size(), " 2 \r\n");
  WriteFile(dir.File("mechanism.dat"), model);
  const Outcome mechanism = RunAnalyze(dir.File("mechanism.dat"), dir.File("mechanism"));
  EXPECT_EQ(mechanism.code, kFailed);
  EXPECT_EQ(mechanism.out.substr(mechanism.out.rfind("red: ")),
            "red: Structure may be unstable! The whole truss can move in x.\n");
}

TEST(BatchAnalyze, AnUnwritableOutputIsFailureAndAnUnreadableModelIsTwo) {
  TempDir dir;
  WriteFile(dir.File("file"), "");
  const Outcome unwritable = RunAnalyze(FENRIK_EXAMPLES_DIR "/triangle.dat", dir.File("file"));
  EXPECT_EQ(unwritable.code, kFailed);
  EXPECT_NE(unwritable.out.find("red: Cannot write Truss_x.$$$: "), std::string::npos);

  const Outcome missing = RunAnalyze(dir.File("missing.dat"), dir.Path());
  EXPECT_EQ(missing.code, kUnreadableInput);
  EXPECT_EQ(missing.err, "fenrik-batch: cannot read " + dir.File("missing.dat") +
                             ": No such file or directory.\n");
  EXPECT_TRUE(missing.out.empty());
}

TEST(BatchAnalyze, WritesThePictureFilesOfTheResultsWindow) {
  TempDir dir;
  ASSERT_EQ(RunAnalyze(FENRIK_EXAMPLES_DIR "/triangle.dat", dir.File("a")).code, kDone);
  EXPECT_EQ(ReadFile(dir.File("a/Truss-1.tex")), ReadFile(FENRIK_FIXTURES_DIR "/triangle-1.tex"));
  EXPECT_EQ(ReadFile(dir.File("a/Truss-2.tex")), ReadFile(FENRIK_FIXTURES_DIR "/triangle-2.tex"));

  // A second run from the same model writes the same bytes.
  ASSERT_EQ(RunAnalyze(FENRIK_EXAMPLES_DIR "/pratt-bridge.dat", dir.File("b")).code, kDone);
  const std::string first = ReadFile(dir.File("b/Truss-2.tex"));
  ASSERT_EQ(RunAnalyze(FENRIK_EXAMPLES_DIR "/pratt-bridge.dat", dir.File("b")).code, kDone);
  EXPECT_EQ(ReadFile(dir.File("b/Truss-2.tex")), first);
  EXPECT_NE(first.find("\\shade[0.5]\\path"), std::string::npos);
}

// Pictures come only from a report this run wrote and read back: a refused
// model leaves the report's head, not the last model's results, and a report
// that does not read back fails the run.
TEST(BatchAnalyze, NoPicturesFromAReportThisRunDidNotWrite) {
  TempDir dir;
  ASSERT_EQ(RunAnalyze(FENRIK_EXAMPLES_DIR "/pratt-bridge.dat", dir.Path()).code, kDone);
  WriteFile(dir.File("Truss-1.tex"), "old plan");
  WriteFile(dir.File("Truss-2.tex"), "old oblique");

  std::string refused = truss::testing::kTriangleDataFile;
  refused.replace(refused.find(" 3  2  1000 "), 12, " 3  2  1E39 ");
  WriteFile(dir.File("refused.dat"), refused);
  const Outcome r = RunAnalyze(dir.File("refused.dat"), dir.Path());
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.out.substr(r.out.rfind("red: ")), "red: Node 3: load z is too large.\n");
  EXPECT_EQ(ReadFile(dir.File("Truss.csv")), "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n");
  EXPECT_EQ(ReadFile(dir.File("Truss-1.tex")), "old plan");
  EXPECT_EQ(ReadFile(dir.File("Truss-2.tex")), "old oblique");

  // E0 = 1E-300 pushes the displacements past the report's single range.
  std::string soft = truss::testing::kTriangleDataFile;
  soft.replace(soft.find("       200000"), 13, "        1E-300");
  WriteFile(dir.File("soft.dat"), soft);
  const Outcome s = RunAnalyze(dir.File("soft.dat"), dir.Path());
  EXPECT_EQ(s.code, kFailed);
  EXPECT_EQ(s.out.substr(s.out.rfind("red: ")),
            "red: Cannot read Truss.csv: the file does not follow its layout (line 30).\n");
  EXPECT_EQ(ReadFile(dir.File("Truss-1.tex")), "old plan");
}

TEST(BatchAnalyze, AReportWithoutResultsGivesNoPictures) {
  TempDir dir;
  std::string model = truss::testing::kTriangleDataFile;
  model.replace(model.find("    3    1   1."), 10, "    3    9");
  WriteFile(dir.File("bad.dat"), model);
  const Outcome r = RunAnalyze(dir.File("bad.dat"), dir.Path());
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.out,
            "red: Element 3: node 9 does not exist.\nred: The last analysis did not complete.\n");
  EXPECT_FALSE(truss::testing::Exists(dir.File("Truss-1.tex")));
  EXPECT_FALSE(truss::testing::Exists(dir.File("Truss-2.tex")));
}

TEST(BatchAnalyze, APictureThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  ::mkdir(dir.File("Truss-1.tex").c_str(), 0755);
  const Outcome r = RunAnalyze(FENRIK_EXAMPLES_DIR "/triangle.dat", dir.Path());
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.out.substr(r.out.rfind("red: ")), "red: Cannot write Truss-1.tex: Is a directory.\n");
  EXPECT_EQ(ReadFile(dir.File("Truss-2.tex")), ReadFile(FENRIK_FIXTURES_DIR "/triangle-2.tex"));
}

Outcome RunLists(const std::string& outDir, std::optional<double> e0 = std::nullopt) {
  std::ostringstream out, err;
  const int code = Lists(outDir, e0, out, err);
  return {code, out.str(), err.str()};
}

TEST(BatchLists, PrintsTheThreeListsAsThePanesHoldThem) {
  TempDir dir;
  WriteFile(dir.File("Truss.csv"), ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  const std::string forcesAndDisplacements =
      " Axial Force (N)\r\n\r\n   1      500\r\n   2     -707.1068\r\n   3     -707.1068\r\n"
      " z-Displacement (mm)\r\n\r\n   1      0\r\n   2      0\r\n   3      .4785534\r\n";
  const Outcome report = RunLists(dir.Path());
  EXPECT_EQ(report.code, kDone);
  EXPECT_EQ(
      report.out,
      " Stress (N/mm^2)\r\n\r\n   1      50\r\n   2     -70.71068(*)\r\n   3     -70.71068(*)\r\n" +
          forcesAndDisplacements);
  // With a stiffer E0 the compressed members hold.
  const Outcome stiffer = RunLists(dir.Path(), 1e8);
  EXPECT_EQ(stiffer.out,
            " Stress (N/mm^2)\r\n\r\n   1      50\r\n   2     -70.71068\r\n   3     -70.71068\r\n" +
                forcesAndDisplacements);
}

TEST(BatchLists, AReportThatCannotBeReadIsTwo) {
  TempDir dir;
  const Outcome missing = RunLists(dir.Path());
  EXPECT_EQ(missing.code, kUnreadableInput);
  EXPECT_EQ(missing.err, "fenrik-batch: cannot read " + dir.File("Truss.csv") +
                             ": No such file or directory.\n");
  EXPECT_TRUE(missing.out.empty());

  WriteFile(dir.File("Truss.csv"), "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n");
  EXPECT_EQ(RunLists(dir.Path()).err, "fenrik-batch: cannot read " + dir.File("Truss.csv") +
                                          ": the last analysis did not complete.\n");
}

}  // namespace
}  // namespace fenrik::batch

namespace fenrik::batch {
namespace {

TEST(BatchConvert, WritesACurrentFileThatFenrikReads) {
  truss::testing::TempDir dir;
  std::ostringstream err;
  ASSERT_EQ(
      Convert(FENRIK_EXAMPLES_DIR "/old-format-pratt-bridge.dat", dir.File("new.dat"), false, err),
      kDone)
      << err.str();
  EXPECT_TRUE(err.str().empty());
  const std::string saved = truss::testing::ReadFile(dir.File("new.dat"));
  EXPECT_NE(saved.find("    1    2   1      2400     3.333\r\n"), std::string::npos);
  std::ostringstream out, analyzeErr;
  EXPECT_EQ(Analyze(dir.File("new.dat"), dir.File("out"), out, analyzeErr), kDone) << out.str();
}

TEST(BatchConvert, ExitStatusNamesWhatWentWrong) {
  truss::testing::TempDir dir;
  truss::testing::WriteFile(dir.File("short.dat"), "Data (N mm)\r\n2 1 1\r\n");
  truss::testing::WriteFile(dir.File("taken.dat"), "keep");
  truss::testing::WriteFile(dir.File("empty.dat"), "");
  const std::string old = FENRIK_EXAMPLES_DIR "/old-format-pratt-bridge.dat";
  const struct {
    std::string from, to;
    bool force;
    int code;
    std::string message;
  } cases[] = {
      {dir.File("short.dat"), dir.File("a.dat"), false, kUnreadableInput,
       "fenrik-batch: cannot read " + dir.File("short.dat") + ": the file ends early.\n"},
      {old, dir.File("taken.dat"), false, kTargetExists,
       "fenrik-batch: " + dir.File("taken.dat") +
           ": exists and is not empty (--force replaces it)\n"},
      {old, dir.File("no/such/dir.dat"), false, kFailed,
       "fenrik-batch: cannot write " + dir.File("no/such/dir.dat") +
           ": No such file or directory.\n"},
      {old, dir.File("empty.dat"), false, kDone, ""},
      {old, dir.File("taken.dat"), true, kDone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::ostringstream err;
    EXPECT_EQ(Convert(c.from, c.to, c.force, err), c.code);
    EXPECT_EQ(err.str(), c.message);
  }
  EXPECT_NE(truss::testing::ReadFile(dir.File("taken.dat")), "keep");
  EXPECT_FALSE(truss::testing::Exists(dir.File("a.dat")));
}

// The actions command prints the block's lines as Save writes them, sorted,
// and refuses an unreadable block with its line.
TEST(BatchActions, PrintsTheModelsActionsOrNothing) {
  TempDir dir;
  std::ostringstream none, noneErr;
  EXPECT_EQ(PrintActions(FENRIK_EXAMPLES_DIR "/triangle.dat", none, noneErr), kDone);
  EXPECT_EQ(none.str(), "");
  const std::string model = std::string(truss::testing::kTriangleDataFile) +
                            "actions 1\r\nspring 3 x 1.0e2\r\nsettlement 2 z 5.0\r\n"
                            "temperature 1 40\r\nend actions\r\n";
  WriteFile(dir.File("a.dat"), model);
  std::ostringstream out, err;
  EXPECT_EQ(PrintActions(dir.File("a.dat"), out, err), kDone);
  EXPECT_EQ(out.str(), "settlement 2 z 5\nspring 3 x 100\ntemperature 1 40\n");
  std::string fixed = model;
  fixed.replace(fixed.find("spring 3"), 8, "spring 1");
  WriteFile(dir.File("b.dat"), fixed);
  std::ostringstream badOut, badErr;
  EXPECT_EQ(PrintActions(dir.File("b.dat"), badOut, badErr), kUnreadableInput);
  EXPECT_EQ(badErr.str(), "fenrik-batch: cannot read " + dir.File("b.dat") +
                              ": the spring on line 17 is on a fixed direction.\n");
}

}  // namespace
}  // namespace fenrik::batch
