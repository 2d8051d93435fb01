// Brisden's input windows through their real widgets: old files in, current
// files out, no analysis.
#include "apps/brisden/brisden_options.h"
#include "model/data_file.h"
#include "panels/captions.h"
#include "panels_fixture.h"
#include "support/window_texts.h"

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
    EXPECT_FALSE(PostProcessButton()->IsEnabled());
    EXPECT_FALSE(AnalyzeButton()->IsEnabled());
    const std::string before = Status();
    Click(AnalyzeButton());
    Click(PostProcessButton());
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
  Click(ResetButton());  // Data Reset
  ExpectNoAnalysis();
}

TEST_F(Brisden, AFullOldFileFillsEveryRowAndSavesAsACurrentFile) {
  WriteFile(work / "OLD.DAT", OldFile(27, 51, "2\r\n1 1\r\n1 0\r\n2\r\n27 2 -50\r\n27 3 -60\r\n"));
  StartBrisden();
  ClickFile(InputFiles(), "OLD.DAT");  // upper-case names are listed too
  Click(InputButton());
  EXPECT_EQ(Status(), "Data input from OLD.DAT.");
  EXPECT_EQ(Shown(NodeX(27)), "2600");
  for (int j = 0; j < 51; ++j) {
    EXPECT_EQ(Shown(SecondMoment(j + 1)), "3.333") << j;
    EXPECT_EQ(Shown(Area(j + 1)), "5") << j;
  }
  EXPECT_TRUE(FixZ(1)->IsChecked());   // direction 0 fixes z
  EXPECT_EQ(Shown(LoadZ(27)), "-60");  // the later record wins
  ExpectNoAnalysis();

  Retype(SaveName(), "new.dat");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on new.dat.");
  const std::string saved = ReadFile(work / "new.dat");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = saved.find("     3.333\r\n", at)) != std::string::npos; ++at)
    ++lines;
  EXPECT_EQ(lines, 51u);
  truss::PanelTexts fenrik;
  EXPECT_TRUE(truss::ReadDataFile(work / "new.dat", fenrik));
  EXPECT_EQ(Shown(IndeterminacyBox()), "-1");  // 2 supports + 51 members - 2 x 27 nodes
}

TEST_F(Brisden, MoreSupportsThanTheFileHoldsAreShownButNotSaved) {
  std::string records = "28\r\n";
  for (int n = 1; n <= 14; ++n)
    records += std::to_string(n) + " 1\r\n" + std::to_string(n) + " 2\r\n";
  WriteFile(work / "many.dat", OldFile(14, 13, records + "0\r\n"));
  WriteFile(work / "keep.dat", "kept");
  StartBrisden();
  Retype(InputName(), "many");
  Click(InputButton());
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(FixX(i + 1)->IsChecked() && FixZ(i + 1)->IsChecked());
  Retype(SaveName(), "keep.dat");
  Click(SaveButton());  // refused by the writer before any overwrite question
  Click(SaveButton());
  EXPECT_EQ(Status(), "More than 27 fixed displacements.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(ReadFile(work / "keep.dat"), "kept");
}

// An old file has no actions: a block after its "end" is not taken into the
// panels, Save writes none, and the status line says so once, with the read.
TEST_F(Brisden, AnActionsBlockIsLeftOutOfWhatItSavesAndSaidOnce) {
  const std::string old = OldFile(3, 2, "2\r\n1 1\r\n3 0\r\n1\r\n2 2 10\r\nend\r\n");
  WriteFile(work / "heated.dat", old + "actions 1\r\ntemperature 1 40\r\nend actions\r\n");
  WriteFile(work / "plain.dat", old);
  StartBrisden();
  Retype(InputName(), "heated.dat");
  Click(InputButton());
  EXPECT_EQ(Status(),
            "Data input from heated.dat. Its actions block is left out: the older format has no "
            "actions, and Save writes none.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  Retype(SaveName(), "new.dat");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on new.dat.");
  const std::string saved = ReadFile(work / "new.dat");
  EXPECT_EQ(saved.substr(saved.size() - 5), "end\r\n");
  Retype(InputName(), "plain.dat");
  Click(InputButton());
  EXPECT_EQ(Status(), "Data input from plain.dat.");
}

TEST_F(Brisden, EveryFailedInputLeavesThePanelsAndSaysWhyInRed) {
  const struct {
    const char* name;
    std::string content;
    const char* message;
  } cases[] = {
      {"short.dat", "Data (N mm)\r\n2 1 1\r\n0 0\r\n",
       "Cannot read short.dat: the file ends early."},
      {"range.dat", "Data (N mm)\r\n1 0 1\r\n0 0\r\n0\r\n1\r\n1 70000 5\r\n",
       "Cannot read range.dat: a number out of range on line 6."},
      // Whole models, only larger than the windows.
      {"nodes.dat", OldFile(28, 1, "0\r\n0\r\n"),
       "nodes.dat has 28 nodes and 1 members; the windows hold 27 and 51. fenrik-batch "
       "analyses it."},
      {"elements.dat", OldFile(3, 52, "0\r\n0\r\n"),
       "elements.dat has 3 nodes and 52 members; the windows hold 27 and 51. fenrik-batch "
       "analyses it."},
      {"node.dat", "Data (N mm)\r\n1 0 1\r\n0 0\r\n1\r\n30 1\r\n0\r\n",
       "Cannot read node.dat: support 1 names node 30, not 1 to 27."},
  };
  for (const auto& c : cases) WriteFile(work / c.name, c.content);
  StartBrisden();
  TypeTriangle();
  const std::string before = Snapshot(P().Panel());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int beepsBefore = beeps.count();
    Retype(InputName(), c.name);
    Click(InputButton());
    EXPECT_EQ(Status(), c.message);  // the whole text
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(beeps.count() - beepsBefore, 2);
    EXPECT_EQ(Snapshot(P().Panel()), before);
    EXPECT_EQ(Shown(NodeX(3)), "500");
  }
  Retype(InputName(), "missing.dat");
  Click(InputButton());
  EXPECT_EQ(Status(), "Cannot read missing.dat: No such file or directory.");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), captions::kHelp[k]);
  ExpectNoAnalysis();
}

class BrisdenInEitherLanguage : public Brisden,
                                public ::testing::WithParamInterface<toolkit::Language> {
 protected:
  toolkit::testing::ScopedLanguage language_{GetParam()};
};

// The windows speak the language; what is read, written and reported does not
// change with it.
TEST_P(BrisdenInEitherLanguage, ConvertsAsInJapaneseWithItsCaptionsInPlace) {
  WriteFile(work / "old.dat", kOldTriangle);
  StartBrisden();
  for (toolkit::Window* window : {&P().Form1(), &P().Form3()})
    toolkit::testing::ExpectCaptionsFit(toolkit::WidgetOf(*window));
  EXPECT_EQ(toolkit::testing::HasJapanese(QString::fromStdString(Caption(0))),
            GetParam() == toolkit::Language::Japanese);

  Retype(InputName(), "old.dat");
  Click(InputButton());
  EXPECT_EQ(Status(), "Data input from old.dat.");
  Retype(SaveName(), "new.dat");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on new.dat.");
  EXPECT_EQ(ReadFile(work / "new.dat"),
            "Data (N mm)\r\n"
            "    3    3       200000\r\n"
            "         0         0\r\n"
            "      1000         0\r\n"
            "       500      -500\r\n"
            "    1    2   1        10     3.333\r\n"
            "    2    3   1        10     3.333\r\n"
            "    3    1   1        10     3.333\r\n"
            " 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n"
            " 1 \r\n 3  2  1000 \r\n"
            "end\r\n");
  Retype(InputName(), "missing.dat");
  Click(InputButton());
  EXPECT_EQ(Status(), "Cannot read missing.dat: No such file or directory.");
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Caption(k), toolkit::Translated("Form1", captions::kHelp[k]));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BrisdenInEitherLanguage,
                         ::testing::ValuesIn(toolkit::testing::kBothLanguages),
                         toolkit::testing::LanguageName);

}  // namespace
}  // namespace panels::testing
