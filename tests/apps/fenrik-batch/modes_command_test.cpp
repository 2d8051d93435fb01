// fenrik-batch modes and buckling: their files and lines, and every bad input
// refused with its reason and nothing written.
#include "apps/fenrik-batch/modes_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/fenrik-batch/batch_commands.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

const std::string kExamples = FENRIK_EXAMPLES_DIR;

struct CommandRun {
  int code = 0;
  std::string out, err;
};
CommandRun RunModes(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = Modes(args, out, err);
  return {code, out.str(), err.str()};
}
CommandRun RunBuckling(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = Buckling(args, out, err);
  return {code, out.str(), err.str()};
}

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ModesCommand, WritesTheModesAndPrintsTheFirstFrequency) {
  TempDir dir;
  const CommandRun run = RunModes({kExamples + "/pratt-bridge.dat", dir.File("p")});
  ASSERT_EQ(run.code, kDone) << run.err;
  EXPECT_EQ(run.out, dir.File("p") +
                         "/modes.csv\nFirst natural frequency 22.16 Hz (period 0.04513 s); mass "
                         "1080 kg.\n");
  const std::string csv = ReadFile(dir.File("p/modes.csv"));
  EXPECT_EQ(LineCount(csv), 1u + 6u);  // the header and the six lowest modes
  EXPECT_EQ(csv.substr(0, 4), "mode");

  // The triangle has three free directions: asked for nine, it has three.
  const CommandRun triangle = RunModes({kExamples + "/triangle.dat", dir.File("t"), "--modes", "9",
                                        "--mass", "3:100", "--mass", "3:50"});
  ASSERT_EQ(triangle.code, kDone) << triangle.err;
  EXPECT_NE(triangle.out.find("The truss has 3 free directions, so 3 modes.\n"), std::string::npos);
  EXPECT_NE(triangle.out.find("mass 150.2 kg"), std::string::npos);
  EXPECT_EQ(LineCount(ReadFile(dir.File("t/modes.csv"))), 4u);
}

TEST(ModesCommand, BadInputsAreRefusedWithTheirReasonAndNothingWritten) {
  TempDir dir;
  const std::string triangle = kExamples + "/triangle.dat";
  WriteFile(dir.File("rolling.dat"),
            "Data (N mm)\n    2    1       200000\n         0         0\n      1000         0\n"
            "    1    2   1.       10.     3.333\n 2 \n 1  2 \n 2  2 \n 0 \nend\n");
  WriteFile(dir.File("upward.dat"),
            "Data (N mm)\n    3    3       200000\n         0         0\n      1000         0\n"
            "       500      -500\n    1    2   1.       10.     3.333\n"
            "    2    3   1.       10.     3.333\n    3    1   1.       10.     3.333\n"
            " 3 \n 1  1 \n 1  2 \n 2  2 \n 1 \n 3  2  -1000 \nend\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* line;  // on err, or on out for a red line
  };
  const std::string out = dir.File("out");
  const Case cases[] = {
      {{triangle, out, "--modes", "0"},
       kUsageError,
       "fenrik-batch: modes: --modes needs a whole number of 1 or more, not \"0\"; see "
       "fenrik-batch --help\n"},
      {{triangle, out, "--modes", "2.5"},
       kUsageError,
       "fenrik-batch: modes: --modes needs a whole number of 1 or more, not \"2.5\"; see "
       "fenrik-batch --help\n"},
      {{triangle, out, "--modes", "3", "--modes", "4"},
       kUsageError,
       "fenrik-batch: modes: --modes is given twice; see fenrik-batch --help\n"},
      {{triangle, out, "--mass", "3:0"},
       kUsageError,
       "fenrik-batch: modes: --mass needs NODE:KG, a node number and a positive mass in kg, not "
       "\"3:0\"; see fenrik-batch --help\n"},
      {{triangle, out, "--mass", "3:inf"},
       kUsageError,
       "fenrik-batch: modes: --mass needs NODE:KG, a node number and a positive mass in kg, not "
       "\"3:inf\"; see fenrik-batch --help\n"},
      {{triangle, out, "--mass", "0:5"},
       kUsageError,
       "fenrik-batch: modes: --mass needs NODE:KG, a node number and a positive mass in kg, not "
       "\"0:5\"; see fenrik-batch --help\n"},
      {{triangle, out, "--mass", "4:5"},
       kUsageError,
       "fenrik-batch: modes: --mass: node 4 is not in the model; see fenrik-batch --help\n"},
      {{triangle, out, "--density", "-7850"},
       kUsageError,
       "fenrik-batch: modes: --density needs a positive number, not \"-7850\"; see fenrik-batch "
       "--help\n"},
      {{triangle, out, "--force"},
       kUsageError,
       "fenrik-batch: modes: unknown option --force; see fenrik-batch --help\n"},
      {{triangle},
       kUsageError,
       "fenrik-batch: modes: needs MODEL.dat and OUTDIR; see fenrik-batch --help\n"},
      {{dir.File("upward.dat"), out, "--mass-per-load"}, kFailed, nullptr},
      {{dir.File("rolling.dat"), out},
       kFailed,
       "red: Structure may be unstable! The whole truss can move in x.\n"},
      {{dir.File("missing.dat"), out}, kUnreadableInput, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandRun run = RunModes(c.args);
    EXPECT_EQ(run.code, c.code);
    if (c.line) {
      EXPECT_EQ(c.code == kFailed ? run.out : run.err, c.line);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  const CommandRun upward = RunModes({dir.File("upward.dat"), out, "--mass-per-load"});
  EXPECT_EQ(upward.err, "fenrik-batch: " + dir.File("upward.dat") +
                            ": the z load at node 3 points up, so it cannot be taken as a mass; "
                            "nothing is written.\n");
}

TEST(BucklingCommand, WritesTheFactorsAndSaysWhatGoverns) {
  TempDir dir;
  const std::string out = dir.File("p");
  std::ostringstream ignored;
  ASSERT_EQ(Analyze(kExamples + "/pratt-bridge.dat", out, ignored, ignored), kDone);
  const CommandRun run = RunBuckling({out, "--modes", "2"});
  ASSERT_EQ(run.code, kDone) << run.err;
  EXPECT_EQ(run.out,
            out +
                "/buckling.csv\n"
                "Elastic critical load factor alpha_cr 1356 (at least 10).\n"
                "Smallest Euler factor of a member 22.89 in member 12 (N_cr 8.093e+05 N).\n"
                "Critical load factor of the truss 22.89: member 12 governs.\n");
  const std::string csv = ReadFile(out + "/buckling.csv");
  EXPECT_EQ(LineCount(csv), 3u);
  EXPECT_EQ(csv.substr(0, csv.find(',', 5)), "mode,alpha");
  // K 2 quarters every member's Euler factor.
  const CommandRun k2 = RunBuckling({out, "--k", "2"});
  EXPECT_NE(k2.out.find("Smallest Euler factor of a member 5.723 in member 12"), std::string::npos);
}

TEST(BucklingCommand, TiesAloneGiveTheHeaderAloneAndBadReportsAreRefused) {
  TempDir dir;
  // A bar pulled along its axis.
  WriteFile(
      dir.File("pulled.dat"),
      "Data (N mm)\n    2    1       200000\n         0         0\n      1000         0\n"
      "    1    2   1.       10.     3.333\n 3 \n 1  1 \n 1  2 \n 2  2 \n 1 \n 2  1  1000 \nend\n");
  std::ostringstream ignored;
  ASSERT_EQ(Analyze(dir.File("pulled.dat"), dir.File("pulled"), ignored, ignored), kDone);
  const CommandRun ties = RunBuckling({dir.File("pulled")});
  ASSERT_EQ(ties.code, kDone) << ties.err;
  EXPECT_EQ(ties.out, dir.File("pulled") +
                          "/buckling.csv\nNo member is compressed, so the loads cannot buckle the "
                          "truss.\n");
  EXPECT_EQ(ReadFile(dir.File("pulled/buckling.csv")),
            "mode,alpha,node 1 x (mm),node 1 z (mm),node 2 x (mm),node 2 z (mm)\r\n");

  // A report whose forces leave a load out of balance: refused, and an
  // earlier buckling.csv removed.
  const std::string report = ReadFile(dir.File("pulled/Truss.csv"));
  const std::size_t at = report.find("1000", report.find("--- Results ---"));
  ASSERT_NE(at, std::string::npos);
  std::string unbalanced = report;
  unbalanced.replace(at, 4, "900.");
  WriteFile(dir.File("pulled/Truss.csv"), unbalanced);
  const CommandRun refused = RunBuckling({dir.File("pulled")});
  EXPECT_EQ(refused.code, kFailed);
  EXPECT_NE(refused.err.find("the member forces do not balance the loads at node 2 in x"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("pulled/buckling.csv")));

  const CommandRun none = RunBuckling({dir.File("nothing")});
  EXPECT_EQ(none.code, kUnreadableInput);
  EXPECT_EQ(RunBuckling({dir.File("pulled"), "--modes", "-1"}).code, kUsageError);
  EXPECT_EQ(RunBuckling({dir.File("pulled"), "--k", "0"}).code, kUsageError);
  EXPECT_EQ(RunBuckling({}).code, kUsageError);
}

}  // namespace
}  // namespace fenrik::batch
