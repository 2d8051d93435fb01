// Section tables: what a table may hold, its order, the refusals with their
// lines, and the tables shipped with the examples.
#include "design/section_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <numbers>
#include <string>

#include "support/temp_dir.h"

namespace truss::design {
namespace {

TEST(SectionTable, ReadsRowsPastCommentsExtraColumnsAndQuotesLightestFirst) {
  const SectionTableRead read = ParseSectionTable(
      "\xEF\xBB\xBF# tubes\r\n"
      "name,A (mm^2),I (mm^4),mass (kg/m),D (mm)\r\n"
      "heavy,300,4E4,2.5,60\r\n"
      "\r\n"
      "# a comment among the rows\r\n"
      "\"wide, thin\",200,5e4,1.5,80\n"
      " light ,100, 1.2e4 ,0.8\n"
      "\"narrow \"\"B\"\"\",150,1e4,1.5\n",
      "t.csv");
  ASSERT_TRUE(read) << read.message;
  const auto& s = read.table.sections;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].name, "light");
  EXPECT_EQ(s[0].secondMoment, 12000);
  // Equal masses go by area.
  EXPECT_EQ(s[1].name, "narrow \"B\"");
  EXPECT_EQ(s[2].name, "wide, thin");
  EXPECT_EQ(s[3].name, "heavy");
  EXPECT_EQ(s[3].area, 300);
  EXPECT_EQ(s[3].massPerMetre, 2.5);
  EXPECT_TRUE(read.message.empty());
}

TEST(SectionTable, RefusesWithTheFileAndLine) {
  const std::string header = "name,A (mm^2),I (mm^4),mass (kg/m)\n";
  struct Case {
    std::string content;
    TableFault fault;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"", TableFault::kNoHeader, 0, "t.csv has no header line."},
      {"# only a comment\n\n", TableFault::kNoHeader, 0, "t.csv has no header line."},
      {header, TableFault::kNoRows, 0, "t.csv holds no sections."},
      {"name,A,I,mass\nx,1,1,1\n", TableFault::kWrongHeader, 1,
       "t.csv, line 1: the header is not \"name,A (mm^2),I (mm^4),mass (kg/m)\"."},
      {header + "a,1,2\n", TableFault::kShortRow, 2,
       "t.csv, line 2: a section needs a name, A, I and a mass per metre."},
      {header + "a,1,2,\"3\n", TableFault::kShortRow, 2,
       "t.csv, line 2: a section needs a name, A, I and a mass per metre."},
      {header + ",1,2,3\n", TableFault::kEmptyName, 2, "t.csv, line 2: the section has no name."},
      // A name goes into check.csv and report.tex as it is: text only.
      {header + "a,1,2,3\nCHS\xFF,1,2,3\n", TableFault::kNameNotText, 3,
       "t.csv, line 3: the section's name CHS\\xFF is not UTF-8 text."},
      {header + "\xE5\x86,1,2,3\n", TableFault::kNameNotText, 2,
       "t.csv, line 2: the section's name \\xE5\\x86 is not UTF-8 text."},
      {header + "a\tb,1,2,3\n", TableFault::kNameNotText, 2,
       "t.csv, line 2: the section's name a\\x09b holds a control character."},
      {header + "\"a\x1B[2J\",1,2,3\n", TableFault::kNameNotText, 2,
       "t.csv, line 2: the section's name a\\x1B[2J holds a control character."},
      {header + "a,1,2,3\nb,1,2x,3\n", TableFault::kNotANumber, 3,
       "t.csv, line 3: the second moment is not a number."},
      {header + "a,,2,3\n", TableFault::kNotANumber, 2, "t.csv, line 2: the area is not a number."},
      {header + "a,1,2,0\n", TableFault::kNotPositive, 2,
       "t.csv, line 2: the mass per metre is not a positive number."},
      {header + "a,-1,2,3\n", TableFault::kNotPositive, 2,
       "t.csv, line 2: the area is not a positive number."},
      {header + "a,1,1e999,3\n", TableFault::kNotPositive, 2,
       "t.csv, line 2: the second moment is not a positive number."},
      {header + "a,1,2,3\r\n# c\r\na,4,5,6\r\n", TableFault::kDuplicateName, 4,
       "t.csv, line 4: a section named a is listed twice."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const SectionTableRead read = ParseSectionTable(c.content, "t.csv");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.message, c.message);
    EXPECT_TRUE(read.table.sections.empty());
  }
}

TEST(SectionTable, UnreadableFileNamesItsReason) {
  testing::TempDir dir;
  const SectionTableRead missing = ReadSectionTable(dir.File("none.csv"));
  EXPECT_EQ(missing.fault, TableFault::kUnreadable);
  EXPECT_EQ(missing.file, SystemFailure(ENOENT));
  EXPECT_EQ(missing.message,
            "cannot read " + dir.File("none.csv") + ": No such file or directory.");
  const SectionTableRead folder = ReadSectionTable(dir.Path());
  EXPECT_EQ(folder.fault, TableFault::kUnreadable);
  EXPECT_EQ(folder.file, SystemFailure(EISDIR));
}

TEST(SectionTable, MatchingComparesAsAModelFileKeepsTheValues) {
  SectionTable table;
  table.sections = {{"a", 1.0 / 3, 2.0 / 3, 1}, {"b", 100, 200, 2}};
  EXPECT_EQ(table.Matching(0.333333333333333, 0.666666666666667), 0u);
  EXPECT_EQ(table.Matching(100, 200), 1u);
  EXPECT_FALSE(table.Matching(100, 201));
  EXPECT_FALSE(table.Matching(0.33333333333334, 0.666666666666667));
}

// A square of side s whose corners are rounded to radius r, as a cross made
// of two s x (s - 2r) strips overlapping in the middle plus four quarter
// discs: its area and its second moment about a centroidal axis parallel to
// a side. A different split from the table's comment, so that a slip in one
// does not hide in the other.
struct RoundedSquare {
  double area;
  double second;
};
RoundedSquare RoundedSquareOf(double s, double r) {
  const double pi = std::numbers::pi;
  const double inner = s - 2 * r;
  const double quarter = pi * r * r / 4;
  // A quarter disc's centroid lies 4r/(3 pi) from its centre; its own second
  // moment about the centre's axis is pi r^4 / 16.
  const double centre = inner / 2;
  const double offset = 4 * r / (3 * pi);
  const double quarterAboutCentroid = pi * std::pow(r, 4) / 16 - quarter * offset * offset;
  const double quarterSecond =
      quarterAboutCentroid + quarter * (centre + offset) * (centre + offset);
  const double area = s * inner + inner * 2 * r + 4 * quarter;
  const double second =
      inner * std::pow(s, 3) / 12 + 2 * r * std::pow(inner, 3) / 12 + 4 * quarterSecond;
  return {area, second};
}

// The shipped tables: 10 to 25 rows each, and every value as its dimensions
// give it to 6 significant digits: round tubes from D and t, square tubes with
// the corner radii of the standard (outside 2t, inside t).
TEST(SectionTable, ShippedTubesHoldValuesOfTheirDimensions) {
  struct Shipped {
    const char* file;
    bool round;
  };
  for (const Shipped& shipped :
       {Shipped{"round-tubes.csv", true}, Shipped{"square-tubes.csv", false}}) {
    SCOPED_TRACE(shipped.file);
    const std::string path = std::string(FENRIK_EXAMPLES_DIR) + "/sections/" + shipped.file;
    const SectionTableRead read = ReadSectionTable(path);
    ASSERT_TRUE(read) << read.message;
    const auto& sections = read.table.sections;
    EXPECT_GE(sections.size(), 10u);
    EXPECT_LE(sections.size(), 25u);
    for (const Section& s : sections) {
      SCOPED_TRACE(s.name);
      // "D x t" or "B x B x t".
      const double outside = std::stod(s.name);
      const double wall = std::stod(s.name.substr(s.name.rfind('x') + 1));
      const double inside = outside - 2 * wall;
      double area = 0;
      double second = 0;
      if (shipped.round) {
        area = std::numbers::pi / 4 * (outside * outside - inside * inside);
        second = std::numbers::pi / 64 * (std::pow(outside, 4) - std::pow(inside, 4));
      } else {
        const RoundedSquare out = RoundedSquareOf(outside, 2 * wall);
        const RoundedSquare in = RoundedSquareOf(inside, wall);
        area = out.area - in.area;
        second = out.second - in.second;
        EXPECT_NEAR(area, 4 * wall * (outside - wall) - 3 * (4 - std::numbers::pi) * wall * wall,
                    1e-9 * area);
      }
      EXPECT_NEAR(s.area, area, 5e-6 * area);
      EXPECT_NEAR(s.secondMoment, second, 5e-6 * second);
      EXPECT_NEAR(s.massPerMetre, 7850 * area * 1e-6, 5e-6 * 7850 * area * 1e-6);
    }
  }
}

// Rows as the standard's table prints them (A in cm^2 to 4 digits, I in cm^4,
// mass in kg/m), each to the last digit printed.
TEST(SectionTable, SquareTubesAgreeWithTheStandardsPrintedRows) {
  const SectionTableRead read =
      ReadSectionTable(std::string(FENRIK_EXAMPLES_DIR) + "/sections/square-tubes.csv");
  ASSERT_TRUE(read) << read.message;
  struct Printed {
    const char* name;
    double areaMm2;
    double areaStep;
    double secondCm4;
    double secondStep;
    double mass;  // kg/m, 0 where not printed here
  };
  for (const Printed& row : {Printed{"50x50x3.2", 572.7, 0.1, 20.40, 0.01, 4.50},
                             Printed{"100x100x3.2", 1212.7, 0.1, 187.3, 0.1, 9.52},
                             Printed{"100x100x6.0", 2163.3, 0.1, 311.5, 0.1, 0},
                             Printed{"150x150x9.0", 4867.4, 0.1, 1576.8, 0.1, 0}}) {
    SCOPED_TRACE(row.name);
    const Section* found = nullptr;
    for (const Section& s : read.table.sections) {
      if (s.name == row.name) found = &s;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->area, row.areaMm2, row.areaStep / 2);
    EXPECT_NEAR(found->secondMoment / 1e4, row.secondCm4, row.secondStep / 2);
    if (row.mass > 0) {
      EXPECT_NEAR(found->massPerMetre, row.mass, 0.005);
    }
  }
}

}  // namespace
}  // namespace truss::design
