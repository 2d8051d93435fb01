// fenrik-batch influence: its files, its refusals as analyze words them, its
// usage errors, and a vehicle's extremes against the load combinations of the
// same positions analysed by combine and study.
#include "apps/fenrik-batch/influence_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combine.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/study.h"
#include "model/number_forms.h"
#include "support/report_values.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

const std::string kPratt = FENRIK_EXAMPLES_DIR "/pratt-bridge.dat";

struct CommandRun {
  int code = 0;
  std::string out, err;
};
// The command as fenrik-batch runs it, its line read by the option table.
CommandRun Influence(std::vector<std::string> args) {
  std::ostringstream out, err;
  args.insert(args.begin(), "influence");
  const int code = RunCommandLine(args, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : truss::testing::ReportLines(text)) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

TEST(InfluenceCommand, WritesTheTablesAndRemovesAVehicleOfEarlierLines) {
  TempDir dir;
  const std::string out = dir.File("bridge");
  const CommandRun run = Influence({kPratt, out, "--path", "1,2,3,4,5,6,7", "--vehicle",
                                    "50000@0,50000@3000", "--members", "8,3"});
  ASSERT_EQ(run.code, kDone) << run.err;
  EXPECT_EQ(run.out, out + "/influence.csv\n" + out + "/vehicle.csv\n");
  EXPECT_EQ(run.err, "");

  const auto influence = Rows(ReadFile(out + "/influence.csv"));
  ASSERT_EQ(influence.size(), 1u + 21 + 3 + 7);  // members, reactions, displacements
  EXPECT_EQ(influence[0],
            (std::vector<std::string>{"quantity", "node 1 (s=0)", "node 2 (s=3000)",
                                      "node 3 (s=6000)", "node 4 (s=9000)", "node 5 (s=12000)",
                                      "node 6 (s=15000)", "node 7 (s=18000)"}));
  EXPECT_EQ(influence[8][0], "member 8 force (N per N)");
  EXPECT_NEAR(truss::TextValue(influence[8][4]), -1.5, 1e-6);
  EXPECT_EQ(influence[22][0], "node 1 x reaction (N per N)");
  EXPECT_EQ(influence[23][0], "node 1 z reaction (N per N)");
  EXPECT_EQ(influence[23][1], "-1");  // the load on the support itself
  EXPECT_EQ(influence[24][0], "node 7 z reaction (N per N)");
  EXPECT_EQ(influence[25][0], "node 1 z displacement (mm per N)");
  EXPECT_EQ(influence[28][0], "node 4 z displacement (mm per N)");

  // Members 3 and 8 only, then the reactions and displacements, the axles.
  const auto vehicle = Rows(ReadFile(out + "/vehicle.csv"));
  ASSERT_EQ(vehicle.size(), 1u + 2 + 3 + 7 + 1 + 3);
  EXPECT_EQ(vehicle[0], (std::vector<std::string>{"quantity", "largest", "front axle at (mm)",
                                                  "smallest", "front axle at (mm)"}));
  EXPECT_EQ(vehicle[1][0], "member 3 force (N)");
  EXPECT_EQ(vehicle[2][0], "member 8 force (N)");
  EXPECT_NEAR(truss::TextValue(vehicle[2][3]), -2.5 * 50000, 0.1);  // axles at 9 and 6 m
  EXPECT_EQ(vehicle[2][4], "9000");
  EXPECT_EQ(vehicle[3][0], "node 1 x reaction (N)");
  EXPECT_EQ(vehicle[12][0], "node 7 z displacement (mm)");
  EXPECT_EQ(vehicle[14],
            (std::vector<std::string>{"axle", "load (N)", "behind the front axle (mm)"}));

  // Lines without a vehicle: the vehicle of the lines before goes with them.
  const CommandRun again = Influence({kPratt, out, "--path", "2,3,4", "--direction", "x"});
  ASSERT_EQ(again.code, kDone) << again.err;
  EXPECT_EQ(again.out, out + "/influence.csv\n");
  EXPECT_FALSE(std::filesystem::exists(out + "/vehicle.csv"));
  EXPECT_EQ(Rows(ReadFile(out + "/influence.csv")).back()[0], "node 4 x displacement (mm per N)");
}

TEST(InfluenceCommand, RefusesWhatAnalyzeRefusesInItsWordsAndWritesNothing) {
  TempDir dir;
  // The Pratt bridge without its diagonal 19 (nodes 9-4): the third panel can shear.
  std::string model = ReadFile(kPratt);
  model.replace(model.find("   21       205000"), 18, "   20       205000");
  const std::string diagonal = "    9    4   1      1200     1.1E6\r\n";
  model.erase(model.find(diagonal), diagonal.size());
  WriteFile(dir.File("sheared.dat"), model);
  std::ostringstream analyzeOut, analyzeErr;
  EXPECT_EQ(Analyze(dir.File("sheared.dat"), dir.File("analyzed"), analyzeOut, analyzeErr),
            kFailed);
  const std::string analyzed = analyzeOut.str();
  ASSERT_NE(analyzed.find("red: Structure may be unstable! "), std::string::npos) << analyzed;

  const CommandRun run =
      Influence({dir.File("sheared.dat"), dir.File("out"), "--path", "1,2,3,4,5,6,7"});
  EXPECT_EQ(run.code, kFailed);
  EXPECT_NE(analyzed.find(run.out), std::string::npos) << run.out;  // analyze's red line
  EXPECT_TRUE(run.out.starts_with("red: Structure may be unstable! ")) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("out/influence.csv")));
}

TEST(InfluenceCommand, UsageErrorsSayTheirReason) {
  TempDir dir;
  const std::string out = dir.File("out");
  const std::string see = "; see fenrik-batch --help";
  const std::string needs = "influence needs MODEL.dat, OUTDIR and --path N1,N2,...,Nk" + see;
  // What the table refuses, then what the command's reader refuses.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{kPratt, out}, needs},
      {{kPratt, "--path", "1,2"}, needs},
      {{kPratt, out, "--path"}, "--path needs a value" + see},
      {{kPratt, out, "--path", "1,2", "--force"}, "influence takes no option --force" + see},
      {{kPratt, out, "--path", "1,2", "--path", "2,3"}, "--path is given twice"},
      {{kPratt, out, "--path", "1,2", "--direction", "x", "--direction", "z"},
       "--direction is given twice"},
      {{kPratt, out, "--path", "1,2", "--vehicle", "1@0", "--vehicle", "2@0"},
       "--vehicle is given twice"},
      {{kPratt, out, "--path", "1,2", "--vehicle", "1@0", "--members", "3", "--members", "3"},
       "--members is given twice"},
      {{kPratt, out, "--path", "1,,2"},
       "influence: --path needs node numbers separated by commas, not \"1,,2\"" + see},
      {{kPratt, out, "--path", "3"}, "influence: --path: a path needs two nodes or more" + see},
      {{kPratt, out, "--path", "1,2,13"}, "influence: --path: node 13 is not in use" + see},
      {{kPratt, out, "--path", "1,2,1"}, "influence: --path: node 1 is named twice" + see},
      {{kPratt, out, "--path", "1,2", "--direction", "y"},
       "influence: --direction needs x or z, not \"y\"" + see},
      {{kPratt, out, "--path", "1,2", "--vehicle", "50000@0,1@0"},
       "influence: --vehicle 50000@0,1@0: axle 2: not behind the axle before it" + see},
      {{kPratt, out, "--path", "1,2", "--vehicle", "-5@0"},
       "influence: --vehicle -5@0: axle 1: the load is not positive" + see},
      {{kPratt, out, "--path", "1,2", "--vehicle", ""},
       "influence: --vehicle : no axle given" + see},
      {{kPratt, out, "--path", "1,2", "--members", "3"},
       "influence: --members chooses the rows of vehicle.csv and needs --vehicle" + see},
      {{kPratt, out, "--path", "1,2", "--vehicle", "1@0", "--members", "3,22"},
       "influence: --members: member 22 does not exist" + see},
  };
  for (const auto& c : cases) {
    const CommandRun run = Influence(c.args);
    EXPECT_EQ(run.code, kUnreadableInput) << c.error;
    EXPECT_EQ(run.err, "fenrik-batch: " + c.error + "\n");
    EXPECT_EQ(run.out, "");
  }
  const CommandRun missing = Influence({dir.File("none.dat"), out, "--path", "1,2"});
  EXPECT_EQ(missing.code, kUnreadableInput);
  EXPECT_TRUE(missing.err.starts_with("fenrik-batch: " + dir.File("none.dat") + ": "))
      << missing.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Two 50 kN axles 3 m apart cross the Pratt bridge's deck. The response is
// linear between positions with an axle on a node, which here are the
// panel points: the vehicle's extremes are those of the six load
// combinations with the front axle at 3, 6, ..., 18 m, each the point load
// cases of the nodes it loads, analysed by a study into its envelope.
TEST(InfluenceCommand, VehicleExtremesAreTheStudyOfItsPositions) {
  TempDir dir;
  const CommandRun run = Influence(
      {kPratt, dir.File("lines"), "--path", "1,2,3,4,5,6,7", "--vehicle", "50000@0,50000@3000"});
  ASSERT_EQ(run.code, kDone) << run.err;

  std::vector<std::string> combinations;
  for (int front = 2; front <= 7; ++front) {
    std::vector<LoadCase> cases;
    for (const int node : {front, front - 1})
      if (node >= 2 && node <= 6)
        cases.push_back(
            {1, FENRIK_EXAMPLES_DIR "/bridge-point-load-at-" + std::to_string(node) + ".dat"});
    const std::string path = dir.File("front-at-" + std::to_string(front) + ".dat");
    std::ostringstream err;
    ASSERT_EQ(Combine(path, cases, false, err), kDone) << err.str();
    combinations.push_back(path);
  }
  std::ostringstream out, err;
  ASSERT_EQ(Study({dir.File("study"), combinations, 2, false}, out, err), kDone) << err.str();

  const auto envelope = Rows(ReadFile(dir.File("study/envelope.csv")));
  const auto vehicle = Rows(ReadFile(dir.File("lines/vehicle.csv")));
  double scale = 0;
  for (int m = 1; m <= 21; ++m)
    for (const int field : {1, 4})
      scale = std::max(scale, std::fabs(truss::TextValue(envelope[m][field])));
  ASSERT_GT(scale, 1e5);
  for (int m = 1; m <= 21; ++m) {
    ASSERT_EQ(vehicle[m][0], "member " + std::to_string(m) + " force (N)");
    ASSERT_EQ(envelope[m][0], std::to_string(m));
    const double largest = truss::TextValue(vehicle[m][1]);
    const double smallest = truss::TextValue(vehicle[m][3]);
    // No tension in any combination: the largest is the unloaded bridge's 0.
    const double tension = envelope[m][1].empty() ? 0 : truss::TextValue(envelope[m][1]);
    const double compression = envelope[m][4].empty() ? 0 : truss::TextValue(envelope[m][4]);
    EXPECT_NEAR(largest, tension, 1e-9 * scale) << "member " << m;
    EXPECT_NEAR(smallest, compression, 1e-9 * scale) << "member " << m;
  }
}

}  // namespace
}  // namespace fenrik::batch
