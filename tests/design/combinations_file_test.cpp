// combinations.csv read back as written, and refused when it is not one.
#include "design/combinations_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace truss::design {
namespace {

// Being a std::string, it lets the cases below append rows with +, which two plain literals would
// not allow.
const std::string kHeader = "combination,kind,factor,case\r\n";

// The text is checked before it is read back, so a change made alike in writer and reader still
// fails here.
TEST(CombinationsFile, ReadsBackWhatItWrites) {
  // Four terms give four rows, and the reader has to gather the three ULS1 rows into one
  // combination again. The self term has an empty path and is written as the word self; the comma
  // in the last path forces quotes.
  const std::vector<RecordedCombination> written = {
      {"ULS1",
       CombinationKind::kUltimate,
       {{1.35, "cases/dead.dat", false}, {1.5, "=live.dat", false}, {1.35, "", true}}},
      {"SLS1", CombinationKind::kServiceability, {{1, "live, 2.dat", false}}}};
  const std::string text = CombinationsCsv(written);
  // A cell a spreadsheet would take for a formula is written as text.
  EXPECT_EQ(text, kHeader +
                      "ULS1,ultimate,1.35,cases/dead.dat\r\n"
                      "ULS1,ultimate,1.5,'=live.dat\r\n"
                      "ULS1,ultimate,1.35,self\r\n"
                      "SLS1,serviceability,1,\"live, 2.dat\"\r\n");
  const CombinationsFileRead read = ReadCombinationsCsv(text);
  ASSERT_TRUE(read) << read.line;
  // Stops the test on a wrong count, since the loops below index both lists by the written sizes.
  ASSERT_EQ(read.combinations.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(read.combinations[c].name, written[c].name);
    EXPECT_EQ(read.combinations[c].kind, written[c].kind);
    ASSERT_EQ(read.combinations[c].terms.size(), written[c].terms.size());
    for (std::size_t t = 0; t < written[c].terms.size(); ++t) {
      // Exact equality: 1.35 has to come back from its text as the very same double.
      EXPECT_EQ(read.combinations[c].terms[t].factor, written[c].terms[t].factor);
      EXPECT_EQ(read.combinations[c].terms[t].path, written[c].terms[t].path);
      EXPECT_EQ(read.combinations[c].terms[t].self, written[c].terms[t].self);
    }
  }
}

TEST(CombinationsFile, RefusesWhatItWouldNotWrite) {
  const struct {
    const char* why;
    std::string text;
    std::size_t line;
  } cases[] = {
      {"another header", "combination,kind,factor,file\r\nULS1,ultimate,1,a.dat\r\n", 1},
      {"a column more", "combination,kind,factor,case,x\r\nULS1,ultimate,1,a.dat,\r\n", 1},
      {"no row", kHeader, 1},
      {"a short row", kHeader + "ULS1,ultimate,1\r\n", 2},
      {"no such kind", kHeader + "ULS1,ultimate,1,a.dat\r\nULS1,final,1,b.dat\r\n", 3},
      {"a kind not its name's", kHeader + "ULS1,serviceability,1,a.dat\r\n", 2},
      {"a factor zero", kHeader + "ULS1,ultimate,0,a.dat\r\n", 2},
      {"a factor signed", kHeader + "ULS1,ultimate,-1.35,a.dat\r\n", 2},
      {"a factor not finite", kHeader + "ULS1,ultimate,inf,a.dat\r\n", 2},
      {"no case", kHeader + "ULS1,ultimate,1,\r\n", 2},
      {"self twice", kHeader + "ULS1,ultimate,1,self\r\nULS1,ultimate,1,self\r\n", 3},
      {"a case not text", kHeader + "ULS1,ultimate,1,a\x01.dat\r\n", 2},
      {"rows apart",
       kHeader + "ULS1,ultimate,1,a.dat\r\nULS2,ultimate,1,a.dat\r\n" + "ULS1,ultimate,1,b.dat\r\n",
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const CombinationsFileRead read = ReadCombinationsCsv(c.text);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.line, c.line);
  }
}

}  // namespace
}  // namespace truss::design
