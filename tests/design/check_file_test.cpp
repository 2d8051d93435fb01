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

// Three members that between them reach the different kinds of cell: a plain tension row that
// passes, a buckling row with a name that needs quoting, and a row with infinities. Stress is
// force over area, and the first ratio is 49.9999999999998 / 235 = .212765957446808.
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
             true};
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
             false};
  // With a second moment of 0 the slenderness is infinite, the allowable stress 0 and the ratio
  // infinite, which brings "inf" into several columns of one row.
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
             false};
  // How each row was made.
  for (MemberCheck& row : rows) {
    // The braces above fill only the first fourteen columns; what the check was based on is set
    // here, alike for each row, before single rows are changed below.
    row.rule = Rule::kEc3C;
    row.strength = 235;
    row.factors = "gamma-m0 1; gamma-m1 1.1";
  }
  // The second row gets a different number in each of the columns from K to the reduction factor,
  // so two of them swapped in writing or reading would show.
  rows[1].k = 0.9;
  rows[1].outOfPlaneLength = 3000;
  rows[1].outOfPlaneSlenderness = 1732.1;
  rows[1].relativeSlenderness = 18.6;
  // This is the allowable stress over the strength: .00559778723404255 x 235 = 1.31548, the value
  // given to this row above.
  rows[1].reductionFactor = .00559778723404255;
  // Replaces the plain buckling given in the braces, so the longer wording with spaces is written
  // and read back too.
  rows[1].governs = Governs::kBucklingOutOfPlane;
  rows[1].combination = "ULS2";
  rows[2].outOfPlaneSlenderness = HUGE_VAL;
  rows[2].relativeSlenderness = HUGE_VAL;
  rows[2].reductionFactor = 0;
  return rows;
}

TEST(CheckFile, ReadsBackWhatItWrote) {
  const std::string csv = CheckCsv(Rows());
  // The first fourteen names are also the whole header of an earlier file, which the next test
  // reads; the nine after them record the basis.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "member,section,left node,right node,length (mm),area (mm^2),second moment (mm^4),"
            "force (N),stress (N/mm^2),slenderness,allowable (N/mm^2),ratio,governs,passes,K,"
            "out-of-plane length (mm),out-of-plane slenderness,relative slenderness,reduction "
            "factor,rule,strength (N/mm^2),factors,combination");
  // The apostrophe keeps a spreadsheet from running the name as a formula, and the quotes hold its
  // comma inside one cell. Neither may come back on reading: the section is compared with the bare
  // name below.
  EXPECT_NE(csv.find("\r\n2,\"'=CHS 21.3, 2.6\",2,3,"), std::string::npos);
  // The row ends in a comma because its combination is empty. K of 1 and the out-of-plane length
  // of 0 are the defaults, which Rows() leaves alone here.
  EXPECT_NE(csv.find(",inf,0,inf,slenderness,no,1,0,inf,inf,0,ec3-c,235,"
                     "gamma-m0 1; gamma-m1 1.1,\r\n"),
            std::string::npos);
  EXPECT_NE(csv.find(",buckling out of plane,no,.9,3000,1732.1,18.6,"), std::string::npos);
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
    // Compared exactly, not within a tolerance: the values have at most fifteen significant
    // digits, so a decimal text can carry them without loss, and infinity equals itself.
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
    for (const auto& [x, y] : {std::pair{a.k, b.k},
                               {a.outOfPlaneLength, b.outOfPlaneLength},
                               {a.outOfPlaneSlenderness, b.outOfPlaneSlenderness},
                               {a.relativeSlenderness, b.relativeSlenderness},
                               {a.reductionFactor, b.reductionFactor},
                               {a.strength, b.strength}})
      EXPECT_EQ(x, y);
    EXPECT_EQ(a.rule, b.rule);
    EXPECT_EQ(a.factors, b.factors);
    EXPECT_EQ(a.combination, b.combination);
  }
  EXPECT_TRUE(read.basisRecorded);
  // Columns it does not know are passed over, wherever they stand.
  std::string wider;
  // The extra cell goes in front of every line, header included, so each known column moves one
  // place to the right. Reading succeeds only if columns are found by their header name and not by
  // position.
  for (const std::string_view line : CsvLines(csv)) wider += "x," + std::string(line) + "\r\n";
  EXPECT_TRUE(ReadCheckCsv(wider));
}

TEST(CheckFile, ReadsACheckOfTheEarlierFourteenColumns) {
  // As a check.csv was written before it recorded its basis.
  const std::string old =
      "member,section,left node,right node,length (mm),area (mm^2),second moment (mm^4),"
      "force (N),stress (N/mm^2),slenderness,allowable (N/mm^2),ratio,governs,passes\r\n"
      "1,,1,2,1000,10,3.333,499.999999999998,49.9999999999998,1732.1,235,.212765957446808,"
      "tension,yes\r\n"
      "2,'=S1,2,3,707.1,10,3.333,-707.1,-70.71,1224.7,1.31548,53.75,buckling,no\r\n";
  const CheckFileRead read = ReadCheckCsv(old);
  ASSERT_TRUE(read) << "line " << read.line;
  // The flag separates a file without the basis columns from one whose basis cells merely hold
  // defaults; the rows are still accepted.
  EXPECT_FALSE(read.basisRecorded);
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[1].section, "=S1");
  EXPECT_EQ(read.rows[1].ratio, 53.75);
  EXPECT_EQ(read.rows[1].governs, Governs::kBuckling);
  EXPECT_EQ(read.rows[1].factors, "");
  // A new file with a rule that is none is refused at its row.
  std::string text = CheckCsv(Rows());
  text.replace(text.find(",ec3-c,"), 7, ",ec9,");
  EXPECT_EQ(ReadCheckCsv(text).line, 2u);
}

TEST(CheckFile, RefusesWhatIsNoCheckAndNamesTheLine) {
  const std::string csv = CheckCsv(Rows());
  // Changes the first occurrence only, so each case differs from a good file in one place. The
  // searched text must be present: otherwise find gives npos and replace throws.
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
      {replaced("of plane,no", "of plan,no"), 3},     // no governs of the check's
      {csv.substr(0, csv.rfind(",slenderness")), 4},  // a row cut short
      {replaced(",ec3-c,", ",ec3,"), 2},              // a rule that is none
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
  // Rows() gives this member a second moment of 0 to get its infinities; it takes the 3.333 of the
  // other two before the rows are expected to match the report.
  rows[2].secondMoment = 3.333;
  EXPECT_TRUE(CheckIsOf(rows, report.data));
  // Differs from the row's -707.106748369575 by only about 0.00005 N, so the comparison has to be
  // fine enough to tell two nearly equal analyses apart.
  rows[1].force = -707.1067;  // another analysis's force
  EXPECT_FALSE(CheckIsOf(rows, report.data));
  rows.pop_back();
  EXPECT_FALSE(CheckIsOf(rows, report.data));
}

}  // namespace
}  // namespace truss::design
