// Tests of the older-format reader: the panels it fills and its failures.
#include "model/old_data_file.h"

#include <gtest/gtest.h>

#include <string>

#include "model/data_file.h"
#include "support/panel_snapshot.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::ReadFile;
using testing::Snapshot;
using testing::TempDir;
using testing::WriteFile;

// An old file of n nodes along x and n - 1 members between them.
std::string OldChain(int nodes, int elements) {
  // The title has no comma, so the counts go on a line of their own. The text stops after the
  // members; callers append the supports and then the loads, each block led by its count.
  std::string s =
      "Data (N mm)\r\n" + std::to_string(nodes) + " " + std::to_string(elements) + " 200000\r\n";
  for (int i = 0; i < nodes; ++i)
    s += std::to_string(100 * i) + " " + std::to_string(i % 2) + "\r\n";
  // Both ends wrap round at the node count, so there can be more members than nodes: with 27
  // nodes, member 27 joins 27 to 1 and member 28 joins 1 to 2. The area is the member's number,
  // which tells the rows apart.
  for (int e = 1; e <= elements; ++e)
    s += std::to_string(1 + (e - 1) % nodes) + " " + std::to_string(1 + e % nodes) + " 1 " +
         std::to_string(e) + "\r\n";
  return s;
}

TEST(ReadOldDataFile, AFullCapacityFileFillsEveryRowWithTheResetSecondMoment) {
  TempDir dir;
  // One support, then one load of -50 on node 27, whose direction code 2 means z.
  WriteFile(dir.File("full.dat"), OldChain(27, 51) + "1\r\n1 1\r\n1\r\n27 2 -50\r\n");
  PanelTexts panel;
  ASSERT_TRUE(ReadOldDataFile(dir.File("full.dat"), panel));
  EXPECT_EQ(panel.Text(27, NodeText::X), "2600");
  EXPECT_EQ(panel.Text(27, NodeText::Z), "0");
  for (int row = 1; row <= kMaxElements; ++row) {
    EXPECT_EQ(panel.Text(row, ElementText::Area), std::to_string(row));
    // Member lines hold only two nodes, a ratio and an area, so this text can't come from the
    // file. The ratio does: it reads "1", where a reset row has "1.".
    EXPECT_EQ(panel.Text(row, ElementText::SecondMoment), "3.333");
    EXPECT_EQ(panel.Text(row, ElementText::YoungRatio), "1");
  }
  // Member 51 starts at 1 + 50 % 27 = 24.
  EXPECT_EQ(panel.Text(51, ElementText::Left), "24");
  EXPECT_EQ(panel.Text(27, NodeText::LoadZ), "-50");
}

TEST(ReadOldDataFile, RecordsTitleAndEnd) {
  // Title with a comma: the counts follow it on the same line. Direction codes
  // other than 1 set z; a repeated force keeps the later value; no "end".
  TempDir dir;
  // The supports have codes 0, 3 and 2, and the last load has code 0; all of them must act on z.
  // Node 2 gets x loads of 7 and then 8.
  WriteFile(dir.File("a.dat"),
            "Old data, 3 1 210000\r\n0 0\r\n1000 0\r\n500 -500\r\n1 2 1 10\r\n"
            "3\r\n1 0\r\n2 3\r\n3 2\r\n4\r\n1 2 5\r\n2 1 7\r\n2 1 8\r\n3 0 9\r\n");
  PanelTexts panel;
  ASSERT_TRUE(ReadOldDataFile(dir.File("a.dat"), panel));
  EXPECT_EQ(panel.E0Text(), "210000");
  EXPECT_TRUE(panel.Flag(1, NodeFlag::FixZ));
  EXPECT_FALSE(panel.Flag(1, NodeFlag::FixX));
  EXPECT_TRUE(panel.Flag(2, NodeFlag::FixZ));
  EXPECT_TRUE(panel.Flag(3, NodeFlag::FixZ));
  EXPECT_EQ(panel.Text(1, NodeText::LoadZ), "5");
  EXPECT_EQ(panel.Text(2, NodeText::LoadX), "8");
  EXPECT_EQ(panel.Text(3, NodeText::LoadZ), "9");
  // The same file with an "end" line reads the same.
  const std::string before = Snapshot(panel);
  WriteFile(dir.File("b.dat"), ReadFile(dir.File("a.dat")) + "end\r\n");
  PanelTexts again;
  ASSERT_TRUE(ReadOldDataFile(dir.File("b.dat"), again));
  EXPECT_EQ(Snapshot(again), before);
}

TEST(ReadOldDataFile, ANegativeXTurnsTheLaterRowsIntoUnusedOnes) {
  TempDir dir;
  WriteFile(dir.File("n.dat"), "Data (N mm)\r\n4 0 1\r\n0 0\r\n-3 0\r\n5 5\r\n6 6\r\n0\r\n0\r\n");
  PanelTexts panel;
  ASSERT_TRUE(ReadOldDataFile(dir.File("n.dat"), panel));
  EXPECT_EQ(panel.Text(2, NodeText::X), "-3");
  // Row 2 keeps -3 because row 1 holds 0. Row 3's 5 is set back since row 2 is negative, and the
  // -10 this leaves turns row 4's 6 back as well.
  EXPECT_EQ(panel.Text(3, NodeText::X), "-10");
  EXPECT_EQ(panel.Text(4, NodeText::X), "-10");
}

TEST(ReadOldDataFile, SavedRightAfterInputItIsACurrentFile) {
  TempDir dir;
  PanelTexts panel;
  ASSERT_TRUE(ReadOldDataFile(FENRIK_EXAMPLES_DIR "/old-format-pratt-bridge.dat", panel));
  ASSERT_TRUE(WriteDataFile(dir.File("new.dat"), panel));
  const std::string saved = ReadFile(dir.File("new.dat"));
  int elementLines = 0;
  // The search resumes one character past each match, so it moves on and ends at npos. The line
  // break in the pattern counts only second moments that end a line.
  for (std::size_t at = 0; (at = saved.find("     3.333\r\n", at)) != std::string::npos; ++at)
    ++elementLines;
  EXPECT_EQ(elementLines, 21);
  PanelTexts fenrik;
  ASSERT_TRUE(ReadDataFile(dir.File("new.dat"), fenrik));
  // Each snapshot is compared from its first line break on, which leaves its first line out.
  EXPECT_EQ(Snapshot(fenrik).substr(Snapshot(fenrik).find('\n')),
            Snapshot(panel).substr(Snapshot(panel).find('\n')));
}

TEST(ReadOldDataFile, EveryFailureNamesItsReasonAndChangesNothing) {
  // Node numbers are checked against the panel's 27 rows, not the file's own count: the support
  // case has one node, yet its message says 1 to 27. Line numbers in messages start at 1 with the
  // title.
  const struct {
    std::string content;
    std::string reason;
  } cases[] = {
      {"Data (N mm)\r\n2 1 1\r\n0 0\r\n", "the file ends early"},
      {"Data (N mm)\r\n1 0 1\r\n0 0\r\n0\r\n1\r\n1 40000 5\r\n", "a number out of range on line 6"},
      {OldChain(28, 1) + "0\r\n0\r\n", "more than 27 nodes"},
      {OldChain(31, 1) + "0\r\n0\r\n", "more than 27 nodes"},
      {OldChain(3, 52) + "0\r\n0\r\n", "more than 51 elements"},
      {"Data (N mm)\r\n1 0 1\r\n0 0\r\n1\r\n28 1\r\n0\r\n", "support 1 names node 28, not 1 to 27"},
      {"Data (N mm)\r\n1 0 1\r\n0 0\r\n0\r\n1\r\n0 1 5\r\n", "load 1 names node 0, not 1 to 27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    WriteFile(dir.File("bad.dat"), c.content);
    PanelTexts panel;
    // Texts other than the reset ones, so that a reader clearing or partly filling the panels
    // before it fails shows up in the snapshot. Row 1 can take any x, having no row before it.
    panel.SetText(1, NodeText::X, "7");
    panel.SetE0Text("1234");
    const std::string before = Snapshot(panel);
    const auto result = ReadOldDataFile(dir.File("bad.dat"), panel);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.reason);
    EXPECT_EQ(Snapshot(panel), before);
  }
  PanelTexts panel;
  const auto missing = ReadOldDataFile("/nonexistent/old.dat", panel);
  // A file that can't be opened gives the system's error text instead of a reason about its
  // content.
  EXPECT_EQ(missing.message, "No such file or directory");
}

}  // namespace
}  // namespace truss
