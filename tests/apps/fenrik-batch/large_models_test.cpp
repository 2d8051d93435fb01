// fenrik-batch on models larger than the windows hold: every command reads
// and writes them whole, up to the file format's counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combine.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/design_commands.h"
#include "model/data_file.h"
#include "support/chain_model.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ChainModelFile;
using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

truss::TrussModel Read(const std::string& path) {
  truss::ParseResult parsed =
      truss::ParseDataFileAt(path, truss::ElementRecord::WithSecondMoment,
                             truss::ReadLimits::For(truss::kFileFormatCapacity));
  EXPECT_TRUE(parsed) << path << ": " << parsed.message;
  return parsed.model;
}

TEST(LargeModels, ConvertCombineAndSelfWeightWriteTheWholeModel) {
  TempDir dir;
  WriteFile(dir.File("case.dat"), ChainModelFile(400));
  std::ostringstream out, err;
  ASSERT_EQ(Combine(dir.File("combo.dat"),
                    {{2, dir.File("case.dat")}, {-0.5, dir.File("case.dat")}}, false, err),
            kDone)
      << err.str();
  const truss::TrussModel combined = Read(dir.File("combo.dat"));
  EXPECT_EQ(combined.nodes.size(), 400u);
  EXPECT_EQ(combined.elements.size(), 797u);
  ASSERT_EQ(combined.forces.size(), 200u);
  EXPECT_EQ(combined.forces.back().node, 400);
  EXPECT_EQ(combined.forces.back().value, 1500);

  // The older format: the four-value element records of the same chain.
  std::string old = ChainModelFile(400);
  for (std::size_t at; (at = old.find(" 3.333")) != std::string::npos;) old.erase(at, 6);
  WriteFile(dir.File("old.dat"), old);
  ASSERT_EQ(Convert(dir.File("old.dat"), dir.File("new.dat"), false, err), kDone) << err.str();
  const truss::TrussModel converted = Read(dir.File("new.dat"));
  EXPECT_EQ(converted.elements.size(), 797u);
  EXPECT_EQ(converted.elements[796].secondMoment, 3.333);

  ASSERT_EQ(RunCommandLine({"self-weight", dir.File("case.dat"), dir.File("weight.dat")}, out, err),
            kDone)
      << err.str();
  const truss::TrussModel weight = Read(dir.File("weight.dat"));
  EXPECT_EQ(weight.nodes.size(), 400u);
  EXPECT_GT(weight.forces.size(), 27u);
}

struct Ran {
  int code;
  std::string out, err;
};

Ran Line(std::vector<std::string> line) {
  std::ostringstream out, err;
  const int code = RunCommandLine(line, out, err);
  return {code, out.str(), err.str()};
}

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The commands after analyze, on a chain of 61 nodes and 119 members: the
// member check, the modes and the critical load factor, the report's views
// reader (lists), and a study of two such models with its envelope.
TEST(LargeModels, CheckModesBucklingStudyAndEnvelopeTakeTheWholeModel) {
  TempDir dir;
  WriteFile(dir.File("chain.dat"), ChainModelFile(61));
  // The same chain, its loads doubled: a second model of the same truss.
  std::string doubled = ChainModelFile(61);
  for (std::size_t at; (at = doubled.find(" 2 1000\r\n")) != std::string::npos;)
    doubled.replace(at, 9, " 2 2000\r\n");
  WriteFile(dir.File("doubled.dat"), doubled);
  const std::string out = dir.File("out");

  Ran r = Line({"analyze", dir.File("chain.dat"), out});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  r = Line({"check", out, "--strength", "235", "--rule", "euler"});
  EXPECT_NE(r.code, 2) << r.out << r.err;
  EXPECT_EQ(LineCount(ReadFile(out + "/check.csv")), 1u + 119u) << r.err;

  r = Line({"modes", dir.File("chain.dat"), out, "--modes", "4"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(LineCount(ReadFile(out + "/modes.csv")), 1u + 4u);
  r = Line({"buckling", out, "--modes", "3"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Elastic critical load factor alpha_cr"), std::string::npos) << r.out;
  EXPECT_EQ(LineCount(ReadFile(out + "/buckling.csv")), 1u + 3u);

  const std::string root = dir.File("study");
  r = Line({"study", root, dir.File("chain.dat"), dir.File("doubled.dat"), "-j", "2"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(LineCount(ReadFile(root + "/summary.csv")), 1u + 2u);
  // The envelope: a line per member, an empty one, a line per node, with
  // the doubled model giving every extreme.
  const std::string envelope = ReadFile(root + "/envelope.csv");
  EXPECT_EQ(LineCount(envelope), 1u + 119u + 1u + 1u + 61u) << envelope.substr(0, 400);
  EXPECT_NE(envelope.find("doubled"), std::string::npos);
  EXPECT_EQ(envelope.find(",chain"), std::string::npos) << envelope.substr(0, 400);
}

}  // namespace
}  // namespace fenrik::batch
