// check, size, influence and study on models with actions, against closed
// forms worked by hand:
// - a bar on a spring, heated: EA/L = 20000 N/mm, k = 5000 N/mm, P = 10 kN,
//   alpha dT L = 0.6 mm; u = (P + EA/L 0.6) / (EA/L + k) = 0.88 mm,
//   N = P - k u = 5600 N, the spring's force -4400 N;
// - the triangle with an inclined roller at 30 degrees under 1 kN: by
//   moments the roller's reaction is 500 / cos 30 normal to its surface, so
//   N12 = 500 + 500 tan 30 = 788.675 N and N23 = N31 = -500 sqrt 2;
// - a bar held at both ends, its far end settled 0.5 mm, 0.6 mm too long:
//   N = EA/L (0.5 - 0.6) = -2000 N.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/study.h"
#include "support/report_values.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

constexpr const char* kSprungBar =
    "Data (N mm)\r\n"
    "    2    1       200000\r\n"
    "         0         0\r\n"
    "      1000         0\r\n"
    "    1    2   1       100     1E6\r\n"
    " 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n"
    " 1 \r\n 2  1  10000 \r\n"
    "end\r\n"
    "actions 1\r\nspring 2 x 5000\r\ntemperature 1 50\r\nend actions\r\n";

constexpr const char* kInclinedTriangle =
    "Data (N mm)\r\n"
    "    3    3       200000\r\n"
    "         0         0\r\n"
    "      1000         0\r\n"
    "       500      -500\r\n"
    "    1    2   1       100     1E6\r\n"
    "    2    3   1       100     1E6\r\n"
    "    3    1   1       100     1E6\r\n"
    " 2 \r\n 1  1 \r\n 1  2 \r\n"
    " 1 \r\n 3  2  1000 \r\n"
    "end\r\n"
    "actions 1\r\nincline 2 30\r\nend actions\r\n";

constexpr const char* kSettledBar =
    "Data (N mm)\r\n"
    "    2    1       200000\r\n"
    "         0         0\r\n"
    "      1000         0\r\n"
    "    1    2   1       100     1E6\r\n"
    " 4 \r\n 1  1 \r\n 1  2 \r\n 2  1 \r\n 2  2 \r\n"
    " 0 \r\n"
    "end\r\n"
    "actions 1\r\nsettlement 2 x 0.5\r\nmisfit 1 0.6\r\nend actions\r\n";

const double kRoot2 = std::sqrt(2.0);
const double kTan30 = std::tan(M_PI / 6);

struct Model {
  const char* name;
  const char* text;
  std::vector<double> forces;  // N, by member
  std::vector<std::pair<double, double>> reactionSums;
  int indeterminacy;
};
const Model kModels[] = {
    {"sprung", kSprungBar, {5600}, {{-10000, 0}}, 1},
    {"inclined",
     kInclinedTriangle,
     {500 + 500 * kTan30, -500 * kRoot2, -500 * kRoot2},
     {{0, -1000}},
     0},
    {"settled", kSettledBar, {-2000}, {{0, 0}}, 1},
};

struct Outcome {
  int code;
  std::string out, err;
};
// A command as fenrik-batch runs it, its line read by the option table.
Outcome RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCommandLine(args, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
  return cells;
}

// The specified solver keeps about seven digits (the bridge's two end panels'
// chords, equal by statics, differ in the eighth): relative 1e-6.
void ExpectClose(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::fabs(expected))) << what;
}

// The member check reads each report's forces, the springs' and rollers'
// reactions balancing them as loads do, and passes what the hand passes.
TEST(ActionsCommands, CheckReadsTheForcesThatTheActionsMake) {
  TempDir dir;
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    const std::string model = dir.File(std::string(m.name) + ".dat");
    const std::string out = dir.File(m.name);
    WriteFile(model, m.text);
    std::ostringstream said, err;
    ASSERT_EQ(Analyze(model, out, said, err), kDone) << said.str() << err.str();
    const Outcome check = RunCommand({"check", out, "--strength", "235", "--rule", "euler"});
    EXPECT_EQ(check.code, kDone) << check.out << check.err;
    EXPECT_EQ(check.err, "");
    const std::vector<std::string> lines =
        truss::testing::ReportLines(ReadFile(out + "/check.csv"));
    ASSERT_EQ(lines.size(), m.forces.size() + 1);
    for (std::size_t j = 0; j < m.forces.size(); ++j) {
      const std::vector<std::string> row = Cells(lines[j + 1]);
      ExpectClose(std::stod(row[7]), m.forces[j], "member " + std::to_string(j + 1));
      ExpectClose(std::stod(row[11]), std::fabs(m.forces[j]) / 100 / 235,
                  "ratio of member " + std::to_string(j + 1));
    }
  }
}

// A combination factors its cases' actions with their loads, as combine
// does: check under --uls "1.35 heated 1.5 sprung" is analyze of combine's
// model, and the heated bar's force is the hand's with the factored load and
// temperature, N = 1.5 P - k (1.5 P + EA/L 1.35 x 0.6) / (EA/L + k).
TEST(ActionsCommands, CombinationsFactorTheActionsWithTheLoads) {
  TempDir dir;
  std::string heat = kSprungBar;
  heat.replace(heat.find(" 1 \r\n 2  1  10000 \r\n"), 20, " 0 \r\n");
  std::string load = kSprungBar;
  load.replace(load.find("temperature 1 50\r\n"), 18, "");
  WriteFile(dir.File("heat.dat"), heat);
  WriteFile(dir.File("load.dat"), load);
  const Outcome check = RunCommand(
      {"check", dir.File("load.dat"), dir.File("uls"), "--strength", "235", "--rule", "euler",
       "--uls", "1.35 " + dir.File("heat.dat") + " 1.5 " + dir.File("load.dat")});
  ASSERT_EQ(check.code, kDone) << check.out << check.err;
  const std::vector<std::string> lines =
      truss::testing::ReportLines(ReadFile(dir.File("uls") + "/check.csv"));
  ASSERT_EQ(lines.size(), 2u);
  const double u = (1.5 * 10000 + 20000 * 1.35 * 0.6) / 25000;
  ExpectClose(std::stod(Cells(lines[1])[7]), 1.5 * 10000 - 5000 * u, "the combination's force");
  // reactions.csv gives the spring's force -k u beside the supports'.
  const std::vector<std::string> reactions =
      truss::testing::ReportLines(ReadFile(dir.File("uls") + "/reactions.csv"));
  ASSERT_EQ(reactions.size(), 5u);  // 1 x, 1 z, 2 x (the spring), 2 z
  const std::vector<std::string> spring = Cells(reactions[3]);
  EXPECT_EQ(spring[0] + " " + spring[1] + " " + spring[2], "ULS1 2 x");
  ExpectClose(std::stod(spring[3]), -5000 * u, "the spring's reaction");
  ASSERT_EQ(RunCommand({"combine", dir.File("c.dat"), "1.35", dir.File("heat.dat"), "1.5",
                        dir.File("load.dat")})
                .code,
            kDone);
  std::ostringstream said, err;
  ASSERT_EQ(Analyze(dir.File("c.dat"), dir.File("c"), said, err), kDone);
  EXPECT_EQ(truss::testing::ParseReport(ReadFile(dir.File("c") + "/Truss.csv")).members,
            truss::testing::ParseReport(ReadFile(dir.File("uls") + "/ULS1/Truss.csv")).members);
}

// The sizing analyses each design again: on the spring the bar's force
// follows its area, N = P - k (P + E A alpha dT) / (E A / L + k).
TEST(ActionsCommands, SizingFollowsTheForceThatTheSpringGivesEachSection) {
  TempDir dir;
  WriteFile(dir.File("sprung.dat"), kSprungBar);
  const std::string out = dir.File("sized");
  const Outcome size = RunCommand({"size", dir.File("sprung.dat"), out, "--sections",
                                   FENRIK_EXAMPLES_DIR "/sections/round-tubes.csv", "--strength",
                                   "235", "--rule", "euler"});
  ASSERT_EQ(size.code, kDone) << size.out << size.err;
  const std::vector<std::string> lines = truss::testing::ReportLines(ReadFile(out + "/check.csv"));
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> row = Cells(lines[1]);
  EXPECT_EQ(row[1], "21.7x2.0");  // the lightest tube: 5824 N on 124 mm^2
  const double area = std::stod(row[5]), stiffness = 200000 * area / 1000;
  const double u = (10000 + 200000 * area * 1.2e-5 * 50) / (stiffness + 5000);
  ExpectClose(std::stod(row[7]), 10000 - 5000 * u, "the sized bar's force");
  // The sized model keeps its actions, so that analyze gives it again.
  const std::string sized = ReadFile(out + "/sized.dat");
  EXPECT_NE(sized.find("\r\nend\r\nactions 1\r\nspring 2 x 5000\r\ntemperature 1 50\r\nend "
                       "actions\r\n"),
            std::string::npos);
}

// A unit load is no action: the heated bar's ordinates are those of the bar
// on its spring alone, EA/L / (EA/L + k) = 0.8 at node 2.
TEST(ActionsCommands, InfluenceOrdinatesLeaveTheActionsOutButNotTheSpring) {
  TempDir dir;
  const std::string heated = kSprungBar;
  std::string cold = heated;
  cold.replace(cold.find("temperature 1 50\r\n"), 18, "");
  WriteFile(dir.File("heated.dat"), heated);
  WriteFile(dir.File("cold.dat"), cold);
  for (const char* name : {"heated", "cold"}) {
    const Outcome r = RunCommand({"influence", dir.File(std::string(name) + ".dat"), dir.File(name),
                                  "--path", "1,2", "--direction", "x"});
    ASSERT_EQ(r.code, kDone) << r.out << r.err;
  }
  const std::string table = ReadFile(dir.File("heated") + "/influence.csv");
  EXPECT_EQ(table, ReadFile(dir.File("cold") + "/influence.csv"));
  const std::vector<std::string> lines = truss::testing::ReportLines(table);
  ASSERT_GE(lines.size(), 2u);
  const std::vector<std::string> member = Cells(lines[1]);
  ASSERT_EQ(member.size(), 3u);
  EXPECT_EQ(member[0], "member 1 force (N per N)");
  ExpectClose(std::stod(member[1]), 0, "at node 1");
  ExpectClose(std::stod(member[2]), 0.8, "at node 2");
}

// The study's folders are analyze's, and its summary counts a spring or an
// inclined roller as a support, in the indeterminacy and the reactions' sums.
TEST(ActionsCommands, StudySummarisesTheActionsAsAnalyzeGivesThem) {
  TempDir dir;
  std::vector<std::string> models;
  for (const Model& m : kModels) {
    models.push_back(dir.File(std::string(m.name) + ".dat"));
    WriteFile(models.back(), m.text);
  }
  std::ostringstream out, err;
  ASSERT_EQ(Study({dir.File("study"), models, 2, false}, out, err), kDone) << err.str();
  const std::vector<std::string> summary =
      truss::testing::ReportLines(ReadFile(dir.File("study") + "/summary.csv"));
  ASSERT_EQ(summary.size(), 4u);
  const std::vector<std::string> heading = Cells(summary[0]);
  EXPECT_EQ(heading[3] + "|" + heading[12] + "|" + heading[13],
            "indeterminacy|reaction sum x (N)|reaction sum z (N)");
  for (std::size_t k = 0; k < std::size(kModels); ++k) {
    const Model& m = kModels[k];
    SCOPED_TRACE(m.name);
    const std::vector<std::string> row = Cells(summary[k + 1]);
    EXPECT_EQ(row[1], "Analysis completed successfully.");
    EXPECT_EQ(row[3], std::to_string(m.indeterminacy));
    EXPECT_NEAR(std::stod(row[12]), m.reactionSums[0].first, 1e-6);
    EXPECT_NEAR(std::stod(row[13]), m.reactionSums[0].second, 1e-6);
    std::ostringstream said, failed;
    const std::string alone = dir.File(std::string("alone-") + m.name);
    ASSERT_EQ(Analyze(models[k], alone, said, failed), kDone);
    const std::string folder = dir.File("study") + "/000" + std::to_string(k + 1) + "-" + m.name;
    const auto a = truss::testing::ParseReport(ReadFile(folder + "/Truss.csv"));
    const auto b = truss::testing::ParseReport(ReadFile(alone + "/Truss.csv"));
    EXPECT_EQ(a.members, b.members);
    EXPECT_EQ(a.reactions, b.reactions);
    for (std::size_t j = 0; j < m.forces.size(); ++j)
      ExpectClose(a.members[j].first, m.forces[j], "member " + std::to_string(j + 1));
  }
}

}  // namespace
}  // namespace fenrik::batch
