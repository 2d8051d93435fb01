// fenrik-batch study with the member check: each model's check.csv as check
// writes it, the summary's ratio columns and the envelope's largest ratios.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/study.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

const std::string kExamples = FENRIK_EXAMPLES_DIR;

// Splits on CRLF and keeps just the lines that end in it: "a\r\nb" gives {"a"}, and a text with
// bare line feeds gives nothing. The line counts in the tests therefore also check the line
// endings.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The cells of a line without quoted fields.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = 0;
  // A line with n commas gives n + 1 cells, empty ones included: "a,,b," gives "a", "", "b", "". A
  // row that ends in a comma thus has an empty last cell, which the tests on row.back() rely on.
  for (std::size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
    cells.push_back(line.substr(at, comma - at));
  cells.push_back(line.substr(at));
  return cells;
}

// Passing std::nullopt as check runs the study without the member check. If printed is given, it
// receives the standard output followed by the error text, so that a failed assertion can show
// both.
int RunStudy(const std::string& root, const std::vector<std::string>& models,
             std::optional<truss::design::CheckParameters> check, std::string* printed = nullptr) {
  StudyOptions options;
  options.outRoot = root;
  options.models = models;
  options.threads = 3;
  std::ostringstream out, err;
  const int code = Study(options, out, err, check);
  if (printed) *printed = out.str() + err.str();
  return code;
}

// The same rule, strength and safety are passed as text to Check further down, where the two
// check.csv files must match byte for byte; change both places together.
truss::design::CheckParameters Ec3a() {
  truss::design::CheckParameters p;
  p.rule = truss::design::Rule::kEc3A;
  p.strength = 235;
  p.safety = 1.1;
  return p;
}

// Members too slender fail below ratio 1: the summary names them.
TEST(StudyCheck, TheSummaryNamesTheMembersThatFailAlsoBelowRatioOne) {
  TempDir dir;
  truss::design::CheckParameters p = Ec3a();
  p.maxSlenderness = 80;
  std::string printed;
  ASSERT_EQ(RunStudy(dir.Path(), {kExamples + "/pratt-bridge.dat"}, p, &printed), kDone) << printed;
  const std::vector<std::string> summary = Lines(ReadFile(dir.File("summary.csv")));
  ASSERT_EQ(summary.size(), 2u);
  const std::vector<std::string> row = Cells(summary[1]);
  EXPECT_LT(std::stod(row[row.size() - 3]), 1);
  std::string failing;
  const std::vector<std::string> rows = Lines(ReadFile(dir.File("0001-pratt-bridge/check.csv")));
  for (std::size_t j = 1; j < rows.size(); ++j)
    if (Cells(rows[j])[13] == "no") failing += (failing.empty() ? "" : " ") + std::to_string(j);
  // 15, the middle vertical, holds round-off of 0: the next load compresses it.
  EXPECT_EQ(failing, "11 12 14 15 16");
  EXPECT_EQ(row.back(), failing);
}

TEST(StudyCheck, EachFolderHasTheCheckThatCheckWritesAndTheSummaryItsLargestRatio) {
  TempDir dir;
  const std::vector<std::string> models = {kExamples + "/bridge-dead-load.dat",
                                           kExamples + "/bridge-point-load-at-2.dat",
                                           kExamples + "/bridge-point-load-at-4.dat"};
  std::string printed;
  ASSERT_EQ(RunStudy(dir.Path(), models, Ec3a(), &printed), kDone) << printed;
  const std::vector<std::string> summary = Lines(ReadFile(dir.File("summary.csv")));
  ASSERT_EQ(summary.size(), 4u);
  const std::vector<std::string> header = Cells(summary[0]);
  ASSERT_GE(header.size(), 3u);
  EXPECT_EQ(header[header.size() - 3], "largest ratio");
  EXPECT_EQ(header[header.size() - 2], "in member");
  EXPECT_EQ(header.back(), "members that fail");

  double largestOfAll = 0;
  std::vector<std::string> largestIn;
  const char* folders[] = {"0001-bridge-dead-load", "0002-bridge-point-load-at-2",
                           "0003-bridge-point-load-at-4"};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(folders[m]);
    const std::string folder = dir.File(folders[m]);
    // Read before Check runs, since Check writes to the same path and the study's bytes would be
    // lost.
    const std::string studied = ReadFile(folder + "/check.csv");
    // The check command on the folder writes the same file.
    std::ostringstream out, err;
    EXPECT_EQ(Check({folder, "--strength", "235", "--rule", "ec3-a", "--safety", "1.1"}, out, err),
              kDone);
    EXPECT_EQ(ReadFile(folder + "/check.csv"), studied);
    // The row's last cells: the largest ratio of check.csv, its member, and
    // the members that fail (none here).
    const std::vector<std::string> rows = Lines(studied);
    // Starting at -1 lets a ratio of 0 still name a member, and the strict comparison leaves ties
    // with the lowest member number.
    double largest = -1;
    int member = 0;
    for (std::size_t j = 1; j < rows.size(); ++j) {
      const double ratio = std::stod(Cells(rows[j])[11]);
      if (ratio > largest) largest = ratio, member = static_cast<int>(j);
    }
    // The summary's row 0 is the header, so the model at index m is in row m + 1.
    const std::vector<std::string> row = Cells(summary[m + 1]);
    EXPECT_EQ(row.size(), header.size());
    // Both numbers are parsed from text and compared exactly, so the summary has to write the
    // ratio with the digits that give back the same double as check.csv.
    EXPECT_EQ(std::stod(row[row.size() - 3]), largest);
    EXPECT_EQ(row[row.size() - 2], std::to_string(member));
    EXPECT_EQ(row.back(), "");
    if (largest > largestOfAll) largestOfAll = largest;
  }

  // The envelope: per member the largest ratio over the models, and its model.
  const std::vector<std::string> envelope = Lines(ReadFile(dir.File("envelope.csv")));
  const std::vector<std::string> top = Cells(envelope[0]);
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[top.size() - 2], "largest ratio");
  EXPECT_EQ(top.back(), "model");
  double envelopeLargest = 0;
  // The models share 21 members; row j of the envelope and row j of each check.csv are both member
  // j.
  for (int j = 1; j <= 21; ++j) {
    const std::vector<std::string> cells = Cells(envelope[j]);
    const std::string model = cells.back();
    const double ratio = std::stod(cells[cells.size() - 2]);
    // The model named holds that ratio in its check.csv, and none holds more.
    double most = 0;
    for (const char* folder : folders) {
      const double r = std::stod(Cells(Lines(ReadFile(dir.File(folder) + "/check.csv"))[j])[11]);
      if (r > most) most = r;
      // The model cell holds the folder's name, such as 0001-bridge-dead-load, rather than the
      // path of the data file.
      if (model == folder) {
        EXPECT_EQ(r, ratio) << "member " << j;
      }
    }
    EXPECT_EQ(ratio, most) << "member " << j;
    if (ratio > envelopeLargest) envelopeLargest = ratio;
  }
  // The largest over the members of the per-model maxima must equal the largest over the models of
  // the per-member maxima, as both run over the same table of ratios.
  EXPECT_EQ(envelopeLargest, largestOfAll);
}

TEST(StudyCheck, WithoutStrengthTheFilesStayAsTheyWere) {
  TempDir plain, checked;
  const std::vector<std::string> models = {kExamples + "/triangle.dat"};
  ASSERT_EQ(RunStudy(plain.Path(), models, std::nullopt), kDone);
  EXPECT_FALSE(std::filesystem::exists(plain.File("0001-triangle/check.csv")));
  // The triangle's slender struts fail the check; the study still completes.
  ASSERT_EQ(RunStudy(checked.Path(), models, Ec3a()), kDone);
  const std::vector<std::string> without = Lines(ReadFile(plain.File("summary.csv")));
  const std::vector<std::string> with = Lines(ReadFile(checked.File("summary.csv")));
  ASSERT_EQ(with.size(), without.size());
  // rfind at position 0 is a test for a prefix: each line with the check must begin with the whole
  // line without it, so the check may add columns at the end but not change or move the earlier
  // ones.
  for (std::size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i].rfind(without[i], 0), 0u);
  const std::vector<std::string> row = Cells(with[1]);
  EXPECT_GT(std::stod(row[row.size() - 2]), 1);
}

TEST(StudyCheck, AModelWithoutResultsHasEmptyRatioCellsAndAnEmptyCheck) {
  TempDir dir;
  std::string model = ReadFile(kExamples + "/triangle.dat");
  // Both strings are 15 characters long, so the columns that follow stay where they were. The
  // member now refers to node 9, which a triangle doesn't have. If the text weren't found, replace
  // would throw std::out_of_range.
  model.replace(model.find("    3    1   1."), 15, "    3    9   1.");
  WriteFile(dir.File("bad.dat"), model);
  std::string printed;
  EXPECT_EQ(RunStudy(dir.File("s"), {dir.File("bad.dat")}, Ec3a(), &printed), kFailed);
  const std::vector<std::string> row = Cells(Lines(ReadFile(dir.File("s/summary.csv")))[1]);
  EXPECT_EQ(row[row.size() - 2], "");
  EXPECT_EQ(row.back(), "");
  // One line, the header: the file is written even when there are no members to report.
  EXPECT_EQ(Lines(ReadFile(dir.File("s/0001-bad/check.csv"))).size(), 1u);
}

// A study's groups give their members K and the out-of-plane length as
// check's do; a member a model lacks is passed over.
TEST(StudyCheck, GroupsWithKAndOutOfPlaneLengthAsCheckTakesThem) {
  TempDir dir;
  truss::design::CheckTexts texts;
  texts.rule = "ec3-c";
  texts.strength = "235";
  texts.gammaM1 = "1.1";
  texts.groups = {"1-6:1:9000", "7-10:0.9", "21-40:2"};
  const truss::design::CheckReading read = truss::design::ReadCheckTexts(texts, std::nullopt);
  ASSERT_TRUE(read) << truss::design::CheckReadingText(read);
  std::string printed;
  ASSERT_NE(RunStudy(dir.Path(), {kExamples + "/pratt-bridge.dat"}, read.parameters, &printed),
            kUnreadableInput)
      << printed;
  const std::string folder = dir.File("0001-pratt-bridge");
  const std::string studied = ReadFile(folder + "/check.csv");
  const std::vector<std::string> rows = Lines(studied);
  ASSERT_EQ(rows.size(), 22u);
  // The bottom chord buckles out of the plane over 9000 mm if compressed:
  // its LOUT is in its row; the top chord has K 0.9; member 21 K 2.
  EXPECT_EQ(Cells(rows[1])[15], "9000");
  EXPECT_EQ(Cells(rows[7])[14], ".9");
  EXPECT_EQ(Cells(rows[21])[14], "2");
  EXPECT_EQ(Cells(rows[1])[21], "gamma-m0 1; gamma-m1 1.1");
  std::ostringstream out, err;
  Check({folder, "--strength", "235", "--rule", "ec3-c", "--gamma-m1", "1.1", "--group",
         "1-6:1:9000", "--group", "7-10:0.9", "--group", "21:2"},
        out, err);
  EXPECT_EQ(ReadFile(folder + "/check.csv"), studied) << err.str();
}

}  // namespace
}  // namespace fenrik::batch
