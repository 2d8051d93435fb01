// fenrik-batch on models larger than the windows hold: every command reads
// and writes them whole, up to the file format's counts.
#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace fenrik::batch
