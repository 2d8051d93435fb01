// fenrik-batch combine: the factored sum of load cases as the panels save
// it, superposition of the results, and the refusals.
#include "apps/fenrik-batch/combine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "apps/fenrik-batch/batch_commands.h"
#include "support/report_values.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

// Combine takes a single stream, for its messages, so there is no out here.
struct Outcome {
  int code;
  std::string err;
};

// Runs Combine on pairs of a factor and a data file. Without force an existing target is refused,
// so a test that writes the same path twice has to ask for it.
Outcome RunCombine(const std::string& path, const std::vector<LoadCase>& cases,
                   bool force = false) {
  std::ostringstream err;
  const int code = Combine(path, cases, force, err);
  return {code, err.str()};
}

// Analyses a model into dir and parses the Truss.csv it finds there. A failed analysis is reported
// with both streams, but parsing still goes on.
truss::testing::ReportValues Results(const std::string& model, const std::string& dir) {
  std::ostringstream out, err;
  EXPECT_EQ(Analyze(model, dir, out, err), kDone) << out.str() << err.str();
  return truss::testing::ParseReport(ReadFile(dir + "/Truss.csv"));
}

// Changes the first occurrence only, so callers pass enough of the surrounding text to hit the
// right line. A text that isn't there fails the expectation, and replace then throws.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The triangle as Save writes it after Input: E/E0 "1" and area "10" as the
// boxes show them.
std::string SavedTriangle() {
  std::string text = truss::testing::kTriangleDataFile;
  // Goes on until no member line is left in the old form. It ends because the new text no longer
  // contains the one sought, whose length is the 15 below.
  for (std::size_t at; (at = text.find("   1.       10.")) != std::string::npos;)
    text.replace(at, 15, "   1        10");
  return text;
}

// One case loads node 3 in z, the other nodes 2 and 3 in x. The result must hold 2 x 1000 = 2000,
// -0.5 x 250 = -125 and -0.5 x -40.5 = 20.25, with the count raised to 3 and the lines ordered by
// node and then direction, not by case.
TEST(Combine, WritesTheFactoredLoadsAsTheWriterSavesThem) {
  TempDir dir;
  const std::string triangle = truss::testing::kTriangleDataFile;
  WriteFile(dir.File("z.dat"), triangle);
  WriteFile(dir.File("x.dat"),
            Replaced(triangle, " 1 \r\n 3  2  1000 ", " 2 \r\n 2  1  250 \r\n 3  1  -40.5 "));
  ASSERT_EQ(RunCombine(dir.File("c.dat"), {{2, dir.File("z.dat")}, {-0.5, dir.File("x.dat")}}).code,
            kDone);
  EXPECT_EQ(ReadFile(dir.File("c.dat")),
            Replaced(SavedTriangle(), " 1 \r\n 3  2  1000 ",
                     " 3 \r\n 2  1 -125 \r\n 3  1  20.25 \r\n 3  2  2000 "));
}

// The combined model's results are f1 x the first case's + f2 x the second's.
void ExpectSuperposed(const std::string& first, double f1, const std::string& second, double f2,
                      const TempDir& dir) {
  // Forced, because a caller may already have written c.dat. The three analyses below go into
  // folders of their own, so that no report replaces another.
  ASSERT_EQ(RunCombine(dir.File("c.dat"), {{f1, first}, {f2, second}}, true).code, kDone);
  const auto a = Results(first, dir.File("a"));
  const auto b = Results(second, dir.File("b"));
  const auto c = Results(dir.File("c.dat"), dir.File("c"));
  // Generic, since displacements, members and reactions are all lists of pairs. The fatal size
  // check leaves only this lambda, so the other lists are still compared.
  auto check = [&](const auto& sa, const auto& sb, const auto& sc, const char* what) {
    ASSERT_EQ(sc.size(), sa.size());
    // The tolerance is measured against the largest value in the combined list. A value near zero
    // that is the difference of two large ones carries their rounding, and a tolerance relative to
    // itself would be too strict.
    double scale = 0;
    for (const auto& [x, z] : sc) scale = std::max({scale, std::fabs(x), std::fabs(z)});
    for (std::size_t i = 0; i < sc.size(); ++i) {
      SCOPED_TRACE(std::string(what) + " " + std::to_string(i + 1));
      EXPECT_NEAR(sc[i].first, f1 * sa[i].first + f2 * sb[i].first, 1e-6 * scale);
      EXPECT_NEAR(sc[i].second, f1 * sa[i].second + f2 * sb[i].second, 1e-6 * scale);
    }
  };
  check(a.displacements, b.displacements, c.displacements, "node");
  check(a.members, b.members, c.members, "member");
  check(a.reactions, b.reactions, c.reactions, "reaction at node");
}

// A negative factor is allowed here, unlike in the --uls option of check: -1.5 turns the point
// load round.
TEST(Combine, ResultsAreTheFactoredSumOfTheCasesResults) {
  TempDir dir;
  ExpectSuperposed(FENRIK_EXAMPLES_DIR "/bridge-dead-load.dat", 1.35,
                   FENRIK_EXAMPLES_DIR "/bridge-point-load-at-3.dat", -1.5, dir);
}

// A case's settlements, temperature changes and misfits are factored with its
// loads; the springs, the same in every case, make the bridge indeterminate,
// so that each action moves forces and reactions, and these superpose too.
TEST(Combine, ActionsAreFactoredWithTheirCasesLoads) {
  TempDir dir;
  const std::string dead = ReadFile(FENRIK_EXAMPLES_DIR "/bridge-dead-load.dat");
  const std::string point = ReadFile(FENRIK_EXAMPLES_DIR "/bridge-point-load-at-3.dat");
  // Case a is taken at 1.35 and case b at 1.5. Node 7 settles 1.35 x 12.5 + 1.5 x 5 = 24.375,
  // member 1 is heated 1.35 x 40 - 1.5 x 10 = 39, and member 13 has a misfit of 1.35 x -3 = -4.05.
  WriteFile(dir.File("a.dat"), dead +
                                   "actions 1\r\nsettlement 7 z 12.5\r\nspring 4 z 2500\r\n"
                                   "temperature 1 40\r\nmisfit 13 -3\r\nend actions\r\n");
  // What only this case has is factored alone: -2 x 1.5 = -3 at node 1, and 20 x 1.5 = 30 for
  // member 2. The coefficient 1e-5 belongs to the member and the spring of 2500 to the truss, so
  // neither is multiplied.
  WriteFile(dir.File("b.dat"), point +
                                   "actions 1\r\nsettlement 1 x -2\r\nsettlement 7 z 5\r\n"
                                   "spring 4 z 2500\r\ntemperature 1 -10\r\n"
                                   "temperature 2 20 1e-5\r\nend actions\r\n");
  ASSERT_EQ(
      RunCombine(dir.File("c.dat"), {{1.35, dir.File("a.dat")}, {1.5, dir.File("b.dat")}}).code,
      kDone);
  const std::string combined = ReadFile(dir.File("c.dat"));
  const std::string block =
      "end\r\nactions 1\r\nsettlement 1 x -3\r\nsettlement 7 z 24.375\r\nspring 4 z 2500\r\n"
      "temperature 1 39\r\ntemperature 2 30 1E-05\r\nmisfit 13 -4.05\r\nend actions\r\n";
  // Without this check a shorter file would make the subtraction below wrap round, as sizes are
  // unsigned.
  ASSERT_GE(combined.size(), block.size());
  EXPECT_EQ(combined.substr(combined.size() - block.size()), block);
  ExpectSuperposed(dir.File("a.dat"), 1.35, dir.File("b.dat"), 1.5, dir);
  // Opposite factors cancel the settlement at node 7 of two like cases: no line.
  ASSERT_EQ(
      RunCombine(dir.File("c.dat"), {{1, dir.File("a.dat")}, {-1, dir.File("a.dat")}}, true).code,
      kDone);
  EXPECT_EQ(ReadFile(dir.File("c.dat")).find("settlement"), std::string::npos);
  // The actions end right after the spring, so the temperature change and the misfit have
  // cancelled as well; the spring stays because it is not factored.
  EXPECT_NE(ReadFile(dir.File("c.dat")).find("spring 4 z 2500\r\nend actions"), std::string::npos);
}

// Springs or inclines make another truss: no factor turns one into the other.
TEST(Combine, CasesWithOtherSpringsOrInclinesAreRefused) {
  TempDir dir;
  const std::string triangle = truss::testing::kTriangleDataFile;
  // The triangle with one spring, the first case of each run below. The other case has no spring
  // in one row and a stiffer one in the next.
  const std::string sprung = triangle + "actions 1\r\nspring 3 x 100\r\nend actions\r\n";
  WriteFile(dir.File("a.dat"), sprung);
  struct Case {
    std::string model, message;
    int code;
  };
  // A and B stand for the paths of the two files, which are known only once the temporary folder
  // exists; the loop puts them in.
  const Case cases[] = {
      {triangle, "fenrik-batch: B is not a load case of A: its springs differ\n", kUnreadableInput},
      {triangle + "actions 1\r\nspring 3 x 200\r\nend actions\r\n",
       "fenrik-batch: B is not a load case of A: its springs differ\n", kUnreadableInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    WriteFile(dir.File("b.dat"), c.model);
    const Outcome r =
        RunCombine(dir.File("c.dat"), {{1, dir.File("a.dat")}, {1, dir.File("b.dat")}});
    EXPECT_EQ(r.code, c.code);
    std::string expected = c.message;
    // The spaces and the colon belong to the search, so that no other capital A or B in the
    // message is hit.
    expected.replace(expected.find(" B "), 3, " " + dir.File("b.dat") + " ");
    expected.replace(expected.find(" A:"), 3, " " + dir.File("a.dat") + ":");
    EXPECT_EQ(r.err, expected);
    EXPECT_FALSE(truss::testing::Exists(dir.File("c.dat")));
  }
  // One member heated in two cases with two coefficients has no one line.
  WriteFile(dir.File("a.dat"),
            sprung.substr(0, sprung.size() - 13) + "temperature 1 5\r\nend actions\r\n");
  // This member line gives its coefficient, while the one in a.dat gives none and gets the default
  // of 1.2E-05 that the message names.
  WriteFile(dir.File("b.dat"),
            triangle + "actions 1\r\nspring 3 x 100\r\ntemperature 1 5 1e-5\r\nend actions\r\n");
  const Outcome r = RunCombine(dir.File("c.dat"), {{1, dir.File("a.dat")}, {1, dir.File("b.dat")}});
  // kFailed, not kUnreadableInput: both files read well and describe the same truss with the same
  // spring. The clash shows only when the two are put together, so the message names the target
  // and not a case.
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.err, "fenrik-batch: " + dir.File("c.dat") +
                       ": member 1 is heated with another expansion coefficient, 1E-05, not "
                       "1.2E-05\n");
  EXPECT_FALSE(truss::testing::Exists(dir.File("c.dat")));
}

// Each row changes one thing in the triangle, and the message must name that thing with the value
// of the second file first and that of the first file after "not".
TEST(Combine, CasesOfAnotherTrussAreRefusedWithTheFirstDifference) {
  TempDir dir;
  const std::string triangle = truss::testing::kTriangleDataFile;
  WriteFile(dir.File("a.dat"), triangle);
  struct Case {
    std::string model, message;
  };
  // A row that changes a count must also change the lines counted, or the file could not be read
  // at all: the support row drops to 2 supports and loses one line, the last row drops to 2
  // members and loses the third member's line.
  const Case cases[] = {
      {Replaced(triangle, "       500      -500", "       500      -400"),
       "node 3 z -400, not -500"},
      {Replaced(triangle, " 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 ", " 2 \r\n 1  1 \r\n 1  2 "),
       "node 2 free in z, not fixed"},
      {Replaced(triangle, "    3    1   1.       10.", "    3    1   1.       12."),
       "member 3 area 12, not 10"},
      {Replaced(triangle, "    3    3       200000", "    3    3       205000"),
       "E0 205000, not 200000"},
      {Replaced(Replaced(triangle, "    3    3       200000", "    3    2       200000"),
                "    3    1   1.       10.     3.333\r\n", ""),
       "2 members, not 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    WriteFile(dir.File("b.dat"), c.model);
    const Outcome r =
        RunCombine(dir.File("c.dat"), {{1, dir.File("a.dat")}, {1, dir.File("b.dat")}});
    EXPECT_EQ(r.code, kUnreadableInput);
    EXPECT_EQ(r.err, "fenrik-batch: " + dir.File("b.dat") + " is not a load case of " +
                         dir.File("a.dat") + ": " + c.message + "\n");
    // A refused combination must leave no target behind.
    EXPECT_FALSE(truss::testing::Exists(dir.File("c.dat")));
  }

  // A node at x = 0 is in use like any other.
  WriteFile(
      dir.File("four.dat"),
      Replaced(Replaced(triangle, "    3    3       200000", "    4    3       200000"),
               "       500      -500\r\n", "       500      -500\r\n         0       300\r\n"));
  // The larger model is the first case this time, so the plain triangle is the one refused. Its 3
  // nodes are set against 4, which shows that the added node at x = 0, z = 300 was counted
  // although no member reaches it.
  const Outcome r =
      RunCombine(dir.File("c.dat"), {{1, dir.File("four.dat")}, {1, dir.File("a.dat")}});
  EXPECT_EQ(r.code, kUnreadableInput);
  EXPECT_EQ(r.err, "fenrik-batch: " + dir.File("a.dat") + " is not a load case of " +
                       dir.File("four.dat") + ": 3 nodes, not 4\n");
}

// The steps share one folder and build on each other: c.dat is first a refused target, then an
// existing file to be kept, and last one that is replaced.
TEST(Combine, TheWritersRefusalAnUnreadableCaseAndAnExistingTarget) {
  TempDir dir;
  const std::string triangle = FENRIK_EXAMPLES_DIR "/triangle.dat";
  // 1e36 times 1000 N is beyond single precision.
  Outcome r = RunCombine(dir.File("c.dat"), {{1e36, triangle}});
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.err, "fenrik-batch: " + dir.File("c.dat") + ": Node 3: load z is too large.\n");
  // A sum beyond any double is refused the same way, not written without loads.
  r = RunCombine(dir.File("big.dat"), {{1e306, triangle}, {1e306, triangle}});
  // 1e306 x 1000 is 1e309, above the largest double of about 1.8e308, so the load is already
  // infinite before the second case is added.
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.err, "fenrik-batch: " + dir.File("big.dat") + ": Node 3: load z is too large.\n");
  EXPECT_FALSE(truss::testing::Exists(dir.File("big.dat")));

  r = RunCombine(dir.File("c.dat"), {{1, triangle}, {1, dir.File("missing.dat")}});
  // The first case is good and the second missing: the message names the missing file, not the
  // target.
  EXPECT_EQ(r.code, kUnreadableInput);
  EXPECT_EQ(r.err, "fenrik-batch: cannot read " + dir.File("missing.dat") +
                       ": No such file or directory.\n");

  // Any content will do, as long as it can be told from a data file: it must survive the refusal
  // unchanged.
  WriteFile(dir.File("c.dat"), "keep");
  r = RunCombine(dir.File("c.dat"), {{1, triangle}});
  EXPECT_EQ(r.code, kTargetExists);
  EXPECT_EQ(ReadFile(dir.File("c.dat")), "keep");
  // The same call with force. One case at a factor of 1 is a plain copy in the writer's own form,
  // hence SavedTriangle and not the text of the example.
  EXPECT_EQ(RunCombine(dir.File("c.dat"), {{1, triangle}}, true).code, kDone);
  EXPECT_EQ(ReadFile(dir.File("c.dat")), SavedTriangle());
}

}  // namespace
}  // namespace fenrik::batch
