// Brisden's input windows through their real widgets: old files in, current
// files out, no analysis.
#include "apps/brisden/brisden_options.h"
#include "model/data_file.h"
#include "panels/captions.h"
#include "panels_fixture.h"

namespace panels::testing {
namespace {

// An old file of n nodes along x, e members between neighbours, and the
// given support and load records.
std::string OldFile(int nodes, int elements, const std::string& records) {
  std::string s =
      "Data (N mm)\r\n" + std::to_string(nodes) + " " + std::to_string(elements) + " 200000\r\n";
  for (int i = 0; i < nodes; ++i) s += std::to_string(100 * i) + " 0\r\n";
  for (int e = 1; e <= elements; ++e)
    s += std::to_string(1 + (e - 1) % (nodes - 1)) + " " +
         std::to_string(2 + (e - 1) % (nodes - 1)) + " 1 5\r\n";
  return s + records;
}

class Brisden : public PanelsTest {
 protected:
  InputPanels& StartBrisden() {
    InputPanelOptions options = BrisdenPanelOptions();
    options.programDirectory = program.Path();
    return Start(std::move(options));
  }
  void ExpectNoAnalysis() {
    EXPECT_FALSE(F1().command3->IsEnabled());
    EXPECT_FALSE(F1().command4->IsEnabled());
    const std::string before = Status();
    Click(F1().command4);
    Click(F1().command3);
    EXPECT_EQ(Status(), before);
    EXPECT_FALSE(truss::testing::Exists(program / "Truss_x.$$$"));
    EXPECT_FALSE(truss::testing::Exists(program / "Truss.csv"));
  }
};

TEST_F(Brisden, StartsLikeFenrikWithoutAnalysis) {
  StartBrisden();
  EXPECT_EQ(Status(), "Welcome to Fenrik.exe!");
  EXPECT_EQ(StatusColour(), truss::kGreetingBlue);
  EXPECT_EQ(P().Form1Position().left, 200);
  EXPECT_EQ(P().Form3Position().top, 100);
  ExpectNoAnalysis();
  Click(F1().command6);  // Data Reset
  ExpectNoAnalysis();
}

TEST_F(Brisden, AFullOldFileFillsEveryRowAndSavesAsACurrentFile) {
  WriteFile(work / "OLD.DAT", OldFile(27, 51, "2\r\n1 1\r\n1 0\r\n2\r\n27 2 -50\r\n27 3 -60\r\n"));
  StartBrisden();
  ClickFile(F1().file1, "OLD.DAT");  // upper-case names are listed too
  Click(F1().command1);
  EXPECT_EQ(Status(), "Data input from OLD.DAT.");
  EXPECT_EQ(Shown(F1().text1[26]), "2600");
  for (int j = 0; j < 51; ++j) {
    EXPECT_EQ(Shown(F3().text7[j]), "3.333") << j;
    EXPECT_EQ(Shown(F3().text5[j]), "5") << j;
  }
  EXPECT_TRUE(F1().check2[0]->IsChecked());  // direction 0 fixes z
  EXPECT_EQ(Shown(F1().text10[26]), "-60");  // the later record wins
  ExpectNoAnalysis();

  Retype(F1().text4, "new.dat");
  Click(F1().command2);
  EXPECT_EQ(Status(), "Data saved on new.dat.");
  const std::string saved = ReadFile(work / "new.dat");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = saved.find("     3.333\r\n", at)) != std::string::npos; ++at)
    ++lines;
  EXPECT_EQ(lines, 51u);
  truss::PanelTexts fenrik;
  EXPECT_TRUE(truss::ReadDataFile(work / "new.dat", fenrik));
  EXPECT_EQ(Shown(F3().text6), "-1");  // 2 supports + 51 members - 2 x 27 nodes
}

TEST_F(Brisden, MoreSupportsThanTheFileHoldsAreShownButNotSaved) {
  std::string records = "28\r\n";
  for (int n = 1; n <= 14; ++n)
    records += std::to_string(n) + " 1\r\n" + std::to_string(n) + " 2\r\n";
  WriteFile(work / "many.dat", OldFile(14, 13, records + "0\r\n"));
  WriteFile(work / "keep.dat", "kept");
  StartBrisden();
  Retype(F1().text3, "many");
  Click(F1().command1);
  for (int i = 0; i < 14; ++i)
    EXPECT_TRUE(F1().check1[i]->IsChecked() && F1().check2[i]->IsChecked());
  Retype(F1().text4, "keep.dat");
  Click(F1().command2);  // refused by the writer before any overwrite question
  Click(F1().command2);
  EXPECT_EQ(Status(), "More than 27 fixed displacements.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(ReadFile(work / "keep.dat"), "kept");
}

TEST_F(Brisden, EveryFailedInputLeavesThePanelsAndSaysWhyInRed) {
  const struct {
    const char* name;
    std::string content;
    const char* message;
  } cases[] = {
      {"short.dat", "Data (N mm)\r\n2 1 1\r\n0 0\r\n",
       "Cannot read short.dat: the file ends early"},
      {"range.dat", "Data (N mm)\r\n1 0 1\r\n0 0\r\n0\r\n1\r\n1 70000 5\r\n",
       "Cannot read range.dat: a number out of range on line 6"},
      {"nodes.dat", OldFile(28, 1, "0\r\n0\r\n"), "Cannot read nodes.dat: more than 27 nodes"},
      {"elements.dat", OldFile(3, 52, "0\r\n0\r\n"),
       "Cannot read elements.dat: more than 51 elements"},
      {"node.dat", "Data (N mm)\r\n1 0 1\r\n0 0\r\n1\r\n30 1\r\n0\r\n",
       "Cannot read node.dat: support 1 names node 30, not 1 to 27"},
  };
  for (const auto& c : cases) WriteFile(work / c.name, c.content);
  StartBrisden();
  TypeTriangle();
  const std::string before = Snapshot(P().Panel());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int beepsBefore = beeps.count();
    Retype(F1().text3, c.name);
    Click(F1().command1);
    EXPECT_EQ(Status(), c.message);  // the whole text
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(beeps.count() - beepsBefore, 2);
    EXPECT_EQ(Snapshot(P().Panel()), before);
    EXPECT_EQ(Shown(F1().text1[2]), "500");
  }
  Retype(F1().text3, "missing.dat");
  Click(F1().command1);
  EXPECT_EQ(Status(), "Cannot read missing.dat: cannot be opened: No such file or directory");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]);
  ExpectNoAnalysis();
}

}  // namespace
}  // namespace panels::testing
