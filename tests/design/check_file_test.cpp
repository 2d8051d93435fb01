// check.csv written and read back: every column as written, quoted section
// names and "inf", and what is not a check of the report beside it.
#include "design/check_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/csv_text.h"
#include "support/temp_dir.h"

namespace truss::design {
namespace {

std::vector<MemberCheck> Rows() {
  std::vector<MemberCheck> rows(3);
  rows[0] = {1,
             "",
             1,
             2,
             1000,
             10,
             3.333,
             499.999999999998,
             49.9999999999998,
             1732.1,
             235,
             .212765957446808,
             Governs::kTension,
             true,
             ""};
  // A name a spreadsheet would take for a formula, and one with a comma.
  rows[1] = {2,
             "=CHS 21.3, 2.6",
             2,
             3,
             707.1,
             10,
             3.333,
             -707.106748369575,
             -70.7106748369575,
             1224.7,
             1.31548,
             53.7531542213,
             Governs::kBuckling,
             false,
             "ULS2"};
  rows[2] = {3,
             "",
             3,
             1,
             707.1,
             10,
             0,
             -707.106814003519,
             -70.7106814003519,
             HUGE_VAL,
             0,
             HUGE_VAL,
             Governs::kSlenderness,
             false,
             ""};
  return rows;
}

TEST(CheckFile, ReadsBackWhatItWrote) {
  const std::string csv = CheckCsv(Rows());
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "member,section,left node,right node,length (mm),area (mm^2),second moment (mm^4),"
            "force (N),stress (N/mm^2),slenderness,allowable (N/mm^2),ratio,governs,passes,"
            "combination");
  EXPECT_NE(csv.find("\r\n2,\"'=CHS 21.3, 2.6\",2,3,"), std::string::npos);
  EXPECT_NE(csv.find(",inf,0,inf,slenderness,no,\r\n"), std::string::npos);
  const CheckFileRead read = ReadCheckCsv(csv);
  ASSERT_TRUE(read) << "line " << read.line;
  ASSERT_EQ(read.rows.size(), 3u);
  const std::vector<MemberCheck> rows = Rows();
  for (std::size_t j = 0; j < rows.size(); ++j) {
    SCOPED_TRACE(j + 1);
    const MemberCheck& a = read.rows[j];
    const MemberCheck& b = rows[j];
    EXPECT_EQ(a.member, b.member);
    EXPECT_EQ(a.section, b.section);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    for (const auto& [x, y] : {std::pair{a.length, b.length},
                               {a.area, b.area},
                               {a.secondMoment, b.secondMoment},
                               {a.force, b.force},
                               {a.stress, b.stress},
                               {a.slenderness, b.slenderness},
                               {a.allowable, b.allowable},
                               {a.ratio, b.ratio}})
      EXPECT_EQ(x, y);
    EXPECT_EQ(a.governs, b.governs);
    EXPECT_EQ(a.passes, b.passes);
    EXPECT_EQ(a.combination, b.combination);
  }
  // Columns it does not know are passed over, wherever they stand.
  std::string wider;
  for (const std::string_view line : CsvLines(csv)) wider += "x," + std::string(line) + "\r\n";
  EXPECT_TRUE(ReadCheckCsv(wider));
}

TEST(CheckFile, RefusesWhatIsNoCheckAndNamesTheLine) {
  const std::string csv = CheckCsv(Rows());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = csv;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text;
    std::size_t line;
  } cases[] = {
      {"member,ratio\r\n1,2\r\n", 1},                 // another file's header
      {csv.substr(0, csv.find("\r\n") + 2), 2},       // a header alone
      {replaced("\r\n2,", "\r\n9,"), 3},              // members out of order
      {replaced("\r\n1,", "\r\nx,"), 2},              // not numbered
      {replaced("buckling,no", "bending,no"), 3},     // no governs of the check's
      {csv.substr(0, csv.rfind(",slenderness")), 4},  // a row cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CheckFileRead read = ReadCheckCsv(c.text);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.line, c.line);
  }
}

TEST(CheckFile, IsOfTheReportWhoseSectionsAndForcesItHolds) {
  const ResultsReadResult report =
      ParseResultsFile(testing::ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  ASSERT_TRUE(report);
  std::vector<MemberCheck> rows = Rows();
  rows[2].secondMoment = 3.333;
  EXPECT_TRUE(CheckIsOf(rows, report.data));
  rows[1].force = -707.1067;  // another analysis's force
  EXPECT_FALSE(CheckIsOf(rows, report.data));
  rows.pop_back();
  EXPECT_FALSE(CheckIsOf(rows, report.data));
}

}  // namespace
}  // namespace truss::design
