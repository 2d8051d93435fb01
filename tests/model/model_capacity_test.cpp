// Tests of the capacity a reader, the writer and the panels take: the
// windows' 27 nodes and 51 members as always, the file format's 16-bit
// counts for the programs without windows.
#include <gtest/gtest.h>

#include "model/data_file.h"
#include "model/old_data_file.h"
#include "support/chain_model.h"
#include "support/panel_snapshot.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::ChainModelFile;
using testing::Snapshot;
using testing::TempDir;
using testing::WriteFile;

ParseResult Parsed(const std::string& content) {
  return ParseDataFile(content, ElementRecord::WithSecondMoment,
                       ReadLimits::For(kFileFormatCapacity));
}

TEST(ModelCapacity, ALargeModelReadsIntoLargePanelsAndIsWrittenWhole) {
  TempDir dir;
  const std::string content = ChainModelFile(400);
  WriteFile(dir.File("big.dat"), content);
  PanelTexts panel(kFileFormatCapacity);
  ASSERT_TRUE(ReadDataFile(dir.File("big.dat"), panel));
  EXPECT_EQ(panel.NodeRowsHeld(), 400);
  const DataFileText text = FormatDataFile(panel);
  ASSERT_TRUE(text) << DataRefusalText(text.refusal);
  EXPECT_EQ(text.nodeCount, 400);
  EXPECT_EQ(text.elementCount, 797);
  const ParseResult original = Parsed(content), written = Parsed(text.content);
  ASSERT_TRUE(original && written) << written.message;
  EXPECT_EQ(written.model.nodes.size(), 400u);
  for (std::size_t i = 0; i < 400; ++i) {
    EXPECT_EQ(written.model.nodes[i].x, original.model.nodes[i].x) << i;
    EXPECT_EQ(written.model.nodes[i].z, original.model.nodes[i].z) << i;
  }
  ASSERT_EQ(written.model.elements.size(), 797u);
  EXPECT_EQ(written.model.elements[796].left, 398);
  EXPECT_EQ(written.model.elements[796].right, 400);
  EXPECT_EQ(written.model.fixed.size(), 3u);
  EXPECT_EQ(written.model.forces.size(), 200u);  // more than the windows' 27 records
  EXPECT_EQ(written.model.forces.back().node, 400);

  // A smaller model read next leaves no row of the larger one in use.
  WriteFile(dir.File("small.dat"), ChainModelFile(5));
  ASSERT_TRUE(ReadDataFile(dir.File("small.dat"), panel));
  const DataFileText small = FormatDataFile(panel);
  ASSERT_TRUE(small);
  EXPECT_EQ(small.nodeCount, 5);
  EXPECT_EQ(small.elementCount, 7);
}

TEST(ModelCapacity, TheWindowsRefuseALargerModelWithItsCountsAndChangeNothing) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string content;
    std::string message;
    std::optional<ModelCount> count;
  };
  const std::string tooManyMembers = "Data (N mm)\r\n3 52 200000\r\n0 0\r\n1000 0\r\n500 -500\r\n" +
                                     [] {
                                       std::string s;
                                       for (int e = 0; e < 52; ++e) s += "1 2 1 10 3.333\r\n";
                                       return s;
                                     }() +
                                     "0\r\n0\r\n";
  const Case cases[] = {
      {"nodes", ChainModelFile(400), "more than 27 nodes", ModelCount{400, 797}},
      {"members", tooManyMembers, "more than 51 elements", ModelCount{3, 52}},
      // Not a whole model in any capacity: the reader's reason alone.
      {"ends early", ChainModelFile(400).substr(0, 200), "more than 27 nodes", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir.File("m.dat"), c.content);
    PanelTexts panel;
    const std::string before = Snapshot(panel);
    const DataFileReadResult read = ReadDataFile(dir.File("m.dat"), panel);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, c.message);
    EXPECT_EQ(read.beyondCapacity, c.count);
    EXPECT_EQ(Snapshot(panel), before);
  }
  EXPECT_EQ(BeyondWindowsText("big.dat", {400, 797}),
            "big.dat has 400 nodes and 797 members; the windows hold 27 and 51. fenrik-batch "
            "analyses it.");
}

TEST(ModelCapacity, RecordsNameTheWindowsNodesOrTheModelsOwn) {
  // A small model's records are checked as the windows always checked them,
  // in either capacity; a large one's against its own nodes.
  const std::string small = "Data (N mm)\r\n1 0 1\r\n0 0\r\n1\r\n30 1\r\n0\r\n";
  EXPECT_EQ(ParseDataFile(small, ElementRecord::WithSecondMoment, ReadLimits{}).message,
            "support 1 names node 30, not 1 to 27");
  EXPECT_EQ(Parsed(small).message, "support 1 names node 30, not 1 to 27");
  const std::string smallLoad = "Data (N mm)\r\n1 0 1\r\n0 0\r\n0\r\n1\r\n20 1 5\r\n";
  EXPECT_TRUE(Parsed(smallLoad));  // a row the windows have, not in use: no record written
  EXPECT_EQ(Parsed(ChainModelFile(400, "0\r\n1\r\n401 2 5\r\n")).message,
            "load 1 names node 401, not 1 to 400");
  EXPECT_TRUE(Parsed(ChainModelFile(400, "1\r\n400 2\r\n0\r\n")));
}

TEST(ModelCapacity, TheWriterTakesAsManyRecordsAsItsPanels) {
  for (const ModelCapacity& capacity : {kWindowsCapacity, kFileFormatCapacity}) {
    PanelTexts panel(capacity);
    for (int row = 1; row <= 27; ++row) {
      panel.SetText(row, NodeText::X, std::to_string(100 * row));
      panel.SetText(row, NodeText::LoadZ, "5");
      panel.SetText(row, NodeText::LoadX, "5");
    }
    const DataFileText text = FormatDataFile(panel);
    if (capacity == kWindowsCapacity) {
      EXPECT_FALSE(text);
      EXPECT_EQ(DataRefusalText(text.refusal), "More than 27 loads.");
    } else {
      EXPECT_TRUE(text);
      EXPECT_EQ(Parsed(text.content).model.forces.size(), 54u);
    }
  }
}

TEST(ModelCapacity, TheOlderFormatReadsLargeModelsToo) {
  TempDir dir;
  std::string old = "Data (N mm)\r\n40 39 200000\r\n";
  for (int i = 0; i < 40; ++i) old += std::to_string(100 * i) + " 0\r\n";
  for (int e = 1; e < 40; ++e) old += std::to_string(e) + " " + std::to_string(e + 1) + " 1 5\r\n";
  old += "0\r\n0\r\n";
  WriteFile(dir.File("old.dat"), old);
  PanelTexts windows;
  const DataFileReadResult refused = ReadOldDataFile(dir.File("old.dat"), windows);
  EXPECT_EQ(refused.beyondCapacity, (ModelCount{40, 39}));
  PanelTexts panel(kFileFormatCapacity);
  ASSERT_TRUE(ReadOldDataFile(dir.File("old.dat"), panel));
  EXPECT_EQ(panel.Text(39, ElementText::SecondMoment), "3.333");
  EXPECT_EQ(panel.Text(40, NodeText::X), "3900");
}

}  // namespace
}  // namespace truss
