// Tests of the data file writer and reader: the file byte for byte, refusals,
// failures and what reaches the panels.
#include "model/data_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/panel_snapshot.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss {
namespace {

using testing::ReadFile;
using testing::Snapshot;
using testing::TempDir;
using testing::WriteFile;

// Writes the panel to a file in a fresh directory and returns its bytes. The panel is taken by
// non-const reference because writing also sets its indeterminacy text, which some callers check
// afterwards. A failed write is reported with its message, and the test goes on.
std::string Written(PanelTexts& panel) {
  TempDir dir;
  const auto result = WriteDataFile(dir.File("m.dat"), panel);
  EXPECT_TRUE(result.ok) << DataFileWriteLine(result, "m.dat");
  return ReadFile(dir.File("m.dat"));
}

TEST(WriteDataFile, TriangleComesOutByteForByte) {
  PanelTexts panel;
  testing::TypeTriangle(panel);
  // A stale value, so that the "0" below can come only from the write. For the triangle the count
  // is 3 members + 3 supports - 2 * 3 nodes = 0.
  panel.SetIndeterminacyText("7");
  EXPECT_EQ(Written(panel), testing::kTriangleDataFile);
  EXPECT_EQ(panel.IndeterminacyText(), "0");
}

TEST(WriteDataFile, EmptyPanelsWriteNoRecords) {
  PanelTexts panel;
  // The start-up panels have element row 1 in use. Setting its left node to -1 takes it out,
  // without which the element count in the file would be 1, not 0.
  panel.SetText(1, ElementText::Left, "-1");
  panel.SetFlag(1, NodeFlag::FixX, true);  // a row not in use is not looked at
  panel.SetText(1, NodeText::LoadZ, "5");
  EXPECT_EQ(Written(panel), "Data (N mm)\r\n    0    0       200000\r\n 0 \r\n 0 \r\nend\r\n");
}

TEST(WriteDataFile, RowsUpToTheLastInUseAreWrittenAsTyped) {
  PanelTexts panel;
  panel.SetText(1, NodeText::X, "0.50");
  panel.SetText(2, NodeText::X, "");  // empty: value 0, in use, written as 0
  panel.SetText(3, NodeText::X, "-10");
  panel.SetText(4, NodeText::X, "7");  // row 3 marks "-10": row 4 stays so
  EXPECT_EQ(panel.Text(4, NodeText::X), "-10");
  panel.SetText(2, NodeText::Z, "1 2");            // a blank inside: written as the number
  panel.SetText(1, NodeText::LoadX, "abc");        // not a number: no record
  panel.SetText(2, NodeText::LoadZ, "123456789");  // single precision
  panel.SetFlag(3, NodeFlag::FixX, true);          // row 3 is after the last in use
  // The field reader would round 2.7 to 3, so the file has to hold the 2 that the writer means,
  // not the typed text.
  panel.SetText(1, ElementText::Right, "2.7");     // rounded down
  panel.SetText(2, ElementText::Left, "2");
  panel.SetText(2, ElementText::Area, "");
  panel.SetText(3, ElementText::Left, "0");
  EXPECT_EQ(Written(panel),
            "Data (N mm)\r\n"
            "    2    2       200000\r\n"
            "      0.50         0\r\n"
            "         0        12\r\n"
            "    1    2   1.       10.     3.333\r\n"
            "    2    0   1.         0     3.333\r\n"
            " 0 \r\n"
            " 1 \r\n"
            " 2  2  1.234568E+08 \r\n"
            "end\r\n");
  // 2 members + 0 supports - 2 * 2 nodes = -2. The flag on row 3 is not counted, as that row is
  // past the last in use.
  EXPECT_EQ(panel.IndeterminacyText(), "-2");
}

TEST(WriteDataFile, TextsThatWouldNotReadBackAreWrittenAsTheirNumbers) {
  PanelTexts panel;
  // A number as wide as its field or wider still gets a blank before it, so the line grows instead
  // of letting two numbers run together: ten digits take eleven characters here.
  panel.SetText(1, NodeText::X, "1234567890");    // fills its field
  panel.SetText(1, NodeText::Z, "12345678901");   // overflows it
  panel.SetText(1, ElementText::Right, "12345");  // a node number that fills its field
  // The comma would end the field on reading and make the 5 a field of its own, shifting all that
  // follows. The number read from the text, 2, is written instead.
  panel.SetText(1, ElementText::YoungRatio, "2,5");
  panel.SetText(1, ElementText::Area, "1.00000000000");
  panel.SetText(1, ElementText::SecondMoment, "x\xe9");
  EXPECT_EQ(Written(panel),
            "Data (N mm)\r\n"
            "    1    1       200000\r\n"
            " 1234567890 12345678901\r\n"
            "    1 12345   2         1         0\r\n"
            " 0 \r\n 0 \r\nend\r\n");
}

// A typed text is kept only while it leaves a blank before it in its field.
TEST(WriteDataFile, ATypedTextIsKeptOnlyWhileItIsShorterThanItsField) {
  PanelTexts panel;
  panel.SetText(1, NodeText::X, "1000.00000");  // ten characters: its number
  panel.SetText(1, NodeText::Z, "1000.0000");   // nine: as typed
  const std::string file = Written(panel);
  // Both columns are ten wide: six blanks and 1000 for x, one blank and the nine typed characters
  // for z. A mismatch prints the whole file.
  EXPECT_NE(file.find("\r\n      1000 1000.0000\r\n"), std::string::npos) << file;
}

TEST(WriteDataFile, RefusalsWriteNothingAndKeepTheOldFile) {
  struct Case {
    const char* name;
    void (*type)(PanelTexts&);
    const char* message;
  };
  const Case cases[] = {
      {"28 fixed displacements",
       [](PanelTexts& p) {
         // 14 nodes fixed in two directions make 28 supports, one more than the limit; 13 nodes
         // would give 26.
         for (int r = 1; r <= 14; ++r) {
           // An x of 0 puts the row in use. Rows are filled from 1 up because a row cannot be
           // given an x while the one before it is still at -10.
           p.SetText(r, NodeText::X, "0");
           p.SetFlag(r, NodeFlag::FixX, true);
           p.SetFlag(r, NodeFlag::FixZ, true);
         }
       },
       "More than 27 fixed displacements."},
      {"28 loads",
       [](PanelTexts& p) {
         for (int r = 1; r <= 14; ++r) {
           p.SetText(r, NodeText::X, "0");
           p.SetText(r, NodeText::LoadX, "1");
           p.SetText(r, NodeText::LoadZ, "1");
         }
       },
       "More than 27 loads."},
      {"element node out of range",
       [](PanelTexts& p) { p.SetText(1, ElementText::Right, "40000"); },
       "Element 1: right node is out of range."},
      {"load beyond single precision",
       [](PanelTexts& p) {
         p.SetText(1, NodeText::X, "0");
         p.SetText(1, NodeText::LoadZ, "1e39");
       },
       "Node 1: load z is too large."},
      {"coordinate beyond double precision",
       [](PanelTexts& p) {
         p.SetText(1, NodeText::X, "0");
         p.SetText(1, NodeText::Z, "1e400");
       },
       "Node 1: z is too large."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.File("m.dat"), "old contents");
    PanelTexts panel;
    panel.SetIndeterminacyText("5");
    c.type(panel);
    const auto result = WriteDataFile(dir.File("m.dat"), panel);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(DataFileWriteLine(result, "m.dat"), c.message);
    EXPECT_EQ(ReadFile(dir.File("m.dat")), "old contents");
    EXPECT_EQ(panel.IndeterminacyText(), "5");
  }
}

// Fails one chosen call of the writer.
class FailingFileSystem : public FileSystem {
 public:
  // The step that fails. The steps before it run for real, so a failing Write or Rename leaves the
  // writer with a temporary file to clear away.
  enum class At { Create, Write, Rename } at;
  explicit FailingFileSystem(At where) : at(where) {}
  int CreateTemporary(std::string& t) override {
    // The comma operator sets errno and then returns -1, the way a failing system call reports, so
    // the writer can take its reason from errno.
    if (at == At::Create) return errno = EACCES, -1;
    created = t;
    const int fd = FileSystem::CreateTemporary(t);
    created = t;
    return fd;
  }
  ssize_t Write(int fd, const char* d, std::size_t n) override {
    if (at == At::Write) return errno = ENOSPC, -1;
    return FileSystem::Write(fd, d, n);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (at == At::Rename) return errno = EXDEV, -1;
    return FileSystem::Rename(from, to);
  }
  std::string created;
};

TEST(WriteDataFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  for (const auto at : {FailingFileSystem::At::Create, FailingFileSystem::At::Write,
                        FailingFileSystem::At::Rename}) {
    TempDir dir;
    WriteFile(dir.File("m.dat"), "old contents");
    PanelTexts panel;
    testing::TypeTriangle(panel);
    FailingFileSystem fs(at);
    const auto result = WriteDataFile(dir.File("m.dat"), panel, fs);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure.kind, FileFailureKind::kSystem);
    // Only the start is compared, rfind with position 0 being a prefix test, because the reason
    // after the colon differs with the errno chosen.
    EXPECT_EQ(DataFileWriteLine(result, "m.dat").rfind("Cannot write m.dat: ", 0), 0u);
    EXPECT_EQ(ReadFile(dir.File("m.dat")), "old contents");
    EXPECT_EQ(panel.IndeterminacyText(), "0");
    int entries = 0;
    // Counts what is in the directory, which should be m.dat alone; a temporary left behind would
    // make it 2.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
  }
}

TEST(ReadDataFile, TriangleFillsThePanelsInNumberForm) {
  TempDir dir;
  WriteFile(dir.File("t.dat"), testing::kTriangleDataFile);
  PanelTexts panel;
  panel.SetIndeterminacyText("4");
  ASSERT_TRUE(ReadDataFile(dir.File("t.dat"), panel));
  PanelTexts expected;
  testing::TypeTriangle(expected);
  expected.SetIndeterminacyText("4");  // reading does not touch it
  for (int r = 1; r <= 3; ++r) {
    expected.SetText(r, ElementText::Area, "10");
    expected.SetText(r, ElementText::YoungRatio, "1");
  }
  EXPECT_EQ(Snapshot(panel), Snapshot(expected));
}

TEST(ReadDataFile, FieldRulesAndReadBackForms) {
  TempDir dir;
  // A comma in the title: what follows it is the node count (0 here, "x").
  WriteFile(dir.File("a.dat"), "Data, x\n0 1e5\n 0 \n 2 \n 3 1 -0.25\n 3 0 123456800\n");
  PanelTexts panel;
  // Row 1's x and row 2's flag are set beforehand to show that reading clears what the file does
  // not mention: x goes back to -10 and the flag to off.
  panel.SetText(1, NodeText::X, "5");
  panel.SetFlag(2, NodeFlag::FixX, true);
  // The fields run on from the title: node count 0 from "x", element count 0, E0 1e5, no supports,
  // 2 loads. The loads name node 3 although the node count is 0, and are still put in row 3.
  ASSERT_TRUE(ReadDataFile(dir.File("a.dat"), panel));
  EXPECT_EQ(panel.E0Text(), "100000");
  EXPECT_EQ(panel.E0Value(), 100000);
  EXPECT_EQ(panel.Text(1, NodeText::X), "-10");
  EXPECT_FALSE(panel.Flag(2, NodeFlag::FixX));
  EXPECT_EQ(panel.Text(3, NodeText::LoadX), "-0.25");
  EXPECT_EQ(panel.Text(3, NodeText::LoadZ), "123456800");  // direction 0 loads z
  // No elements: row 1's left node is "-1" too.
  EXPECT_EQ(panel.Text(1, ElementText::Left), "-1");
}

TEST(ReadDataFile, ANegativeXHoldsTheLaterRowsBack) {
  TempDir dir;
  PanelTexts panel;
  // Three nodes and three elements. The x of -5 in node row 2 and the left node -1 in element row
  // 2 hold the x and left node of row 3 at -10 and -1, while the other boxes of row 3 take the
  // file's 9 and 3.
  WriteFile(dir.File("n.dat"),
            "Data (N mm)\r\n 3 3 1\r\n 0 0\r\n -5 0\r\n 9 9\r\n 1 2 1 1 1\r\n -1 3 1 1 1\r\n"
            " 2 3 1 1 1\r\n 0\r\n 0\r\n");
  ASSERT_TRUE(ReadDataFile(dir.File("n.dat"), panel));
  EXPECT_EQ(panel.Text(2, NodeText::X), "-5");
  EXPECT_EQ(panel.Text(3, NodeText::X), "-10");
  EXPECT_EQ(panel.Text(3, NodeText::Z), "9");
  EXPECT_EQ(panel.Text(2, ElementText::Left), "-1");
  EXPECT_EQ(panel.Text(3, ElementText::Left), "-1");
  EXPECT_EQ(panel.Text(3, ElementText::Right), "3");
}

TEST(ReadDataFile, EveryFailureLeavesThePanelsAsTheyWere) {
  // Two limits on nodes appear: 31 overruns the table, while 28 is one more than the panels have
  // rows. In the older format each element has four values instead of five, so element 1 takes its
  // fifth from the next row and everything after slides until the reading fails.
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"ends in the counts", "Data (N mm)\r\n 3 3\r\n"},
      {"ends in the loads", "Data (N mm)\r\n 1 0 1\r\n 0 0\r\n 0\r\n 2\r\n 1 1 5\r\n"},
      {"count out of range", "Data (N mm)\r\n 40000 0 1\r\n"},
      {"number beyond double", "Data (N mm)\r\n 1 0 1e999\r\n 0 0\r\n 0\r\n 0\r\n"},
      {"node table exceeded", "Data (N mm)\r\n 31 0 1\r\n"},
      {"element table exceeded", "Data (N mm)\r\n 0 61 1\r\n"},
      {"support node outside the panels", "Data (N mm)\r\n 1 0 1\r\n 0 0\r\n 1\r\n 28 1\r\n 0\r\n"},
      {"load node outside the panels", "Data (N mm)\r\n 1 0 1\r\n 0 0\r\n 0\r\n 1\r\n 0 1 5\r\n"},
      {"more nodes than rows",
       "Data (N mm)\r\n 28 0 1\r\n"
       " 0 0 1 0 2 0 3 0 4 0 5 0 6 0 7 0 8 0 9 0 10 0 11 0 12 0 13 0 14 0 15 0 16 0 17 0 18 0"
       " 19 0 20 0 21 0 22 0 23 0 24 0 25 0 26 0 27 0\r\n 0\r\n 0\r\n"},
      {"older format",
       "Data (N mm)\r\n    3    3       200000\r\n         0         0\r\n      1000         0\r\n"
       "       500      -500\r\n    1    2   1.       10.\r\n    2    3   1.       10.\r\n"
       "    3    1   1.       10.\r\n 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n 1 \r\n 3  2  1000 \r\n"
       "end\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.File("bad.dat"), c.content);
    PanelTexts panel;
    testing::TypeTriangle(panel);
    // E0 differs from its start-up value here, so a reader that stored E0 before meeting the bad
    // field would show up in the snapshot.
    panel.SetE0Text("123");
    const std::string before = Snapshot(panel);
    const auto result = ReadDataFile(dir.File("bad.dat"), panel);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(Snapshot(panel), before);
  }
}

TEST(ReadDataFile, AMissingFileFailsWithItsReason) {
  PanelTexts panel;
  const std::string before = Snapshot(panel);
  const auto result = ReadDataFile("/nonexistent/dir/truss.dat", panel);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "No such file or directory");
  EXPECT_EQ(result.file, SystemFailure(ENOENT));
  EXPECT_EQ(Snapshot(panel), before);
}

TEST(DataFile, WrittenPanelsReadBackToWhatTheyMean) {
  PanelTexts panel;
  testing::TypeTriangle(panel);
  panel.SetText(2, NodeText::X, "1.0e3");
  panel.SetText(3, NodeText::Z, "-5D2");
  panel.SetText(1, ElementText::Area, " 2 5 ");
  panel.SetText(3, NodeText::LoadX, "0.1");
  panel.SetE0Text("205000.5");
  TempDir dir;
  ASSERT_TRUE(WriteDataFile(dir.File("a.dat"), panel));
  PanelTexts back;
  ASSERT_TRUE(ReadDataFile(dir.File("a.dat"), back));
  EXPECT_EQ(back.Text(2, NodeText::X), "1000");
  EXPECT_EQ(back.Text(3, NodeText::Z), "-500");
  EXPECT_EQ(back.Text(1, ElementText::Area), "25");
  EXPECT_EQ(back.Text(3, NodeText::LoadX), "0.1");  // seven digits of the single
  EXPECT_EQ(back.E0Value(), 205000.5);
  // Written again from the panels read back, the file is a fixed point.
  ASSERT_TRUE(WriteDataFile(dir.File("b.dat"), back));
  PanelTexts again;
  ASSERT_TRUE(ReadDataFile(dir.File("b.dat"), again));
  ASSERT_TRUE(WriteDataFile(dir.File("c.dat"), again));
  // a.dat is not compared, because it can hold texts as typed, such as 1.0e3, where b.dat holds
  // 1000. From b.dat on, another round must change nothing.
  EXPECT_EQ(ReadFile(dir.File("b.dat")), ReadFile(dir.File("c.dat")));
}

}  // namespace
}  // namespace truss
