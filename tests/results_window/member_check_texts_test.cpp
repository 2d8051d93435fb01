// The member check window's texts in both languages: every caption and the
// table's headings in Japanese as designed or in English in their place, all
// fitting where they stand, also with a message shown; the title and the
// check's own words the same in both. CMake runs the fit cases again at
// 192 DPI.
#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "results_window/member_check_window.h"
#include "results_window_fixture.h"
#include "support/window_texts.h"
#include "toolkit/twips.h"

namespace results_window::testing {
namespace {

using toolkit::Language;
using toolkit::testing::ScopedLanguage;

class MemberCheckTexts : public ResultsWindowTest {
 protected:
  MemberCheckTexts() {
    WriteFile(tables / "tubes.csv", "name,A (mm^2),I (mm^4),mass (kg/m)\nS1,5,50,0.04\n");
    command->sectionFolders = {tables.Path()};
  }

  // The Pratt bridge analysed, the member check opened from the menu.
  MemberCheckWindow& Open() {
    std::filesystem::remove(work / "pratt-bridge.dat");  // from an earlier window
    StartFenrik();
    AnalyzeExample("pratt-bridge.dat");
    PostProcess();
    EXPECT_NE(Form2(), nullptr);
    for (QAction* action : toolkit::WidgetOf(*ViewPicture(0))->actions())
      if (action->shortcut() == QKeySequence(kMemberCheckShortcut)) action->trigger();
    EXPECT_NE(Form2()->MemberCheck(), nullptr);
    ChooseEuler(*Form2()->MemberCheck());
    return *Form2()->MemberCheck();
  }
  // The rule as the user picks it (none is chosen at a first start).
  static void ChooseEuler(MemberCheckWindow& check) {
    if (check.Controls().rule->Chosen() >= 0) return;
    qobject_cast<QComboBox*>(toolkit::WidgetOf(*check.Controls().rule))->setCurrentIndex(0);
  }
  QWidget* Widget(MemberCheckWindow& check) { return toolkit::WidgetOf(check.Window()); }

  toolkit::testing::TempDir tables;
};

struct CheckShown {
  std::vector<std::string> captions, headings, rule, governs, passes;
  std::string title, summary;
};

class MemberCheckLanguages : public MemberCheckTexts {
 protected:
  CheckShown Read(Language language) {
    ScopedLanguage scoped(language);
    MemberCheckWindow& check = Open();
    CheckShown shown;
    shown.captions = toolkit::testing::Captions(Widget(check));
    shown.title = Widget(check)->windowTitle().toStdString();
    auto* table = qobject_cast<QTableWidget*>(toolkit::WidgetOf(*check.Controls().members));
    for (int c = 0; c < table->columnCount(); ++c)
      shown.headings.push_back(table->horizontalHeaderItem(c)->text().toStdString());
    for (int r = 0; r < table->rowCount(); ++r) {
      shown.governs.push_back(table->item(r, 7)->text().toStdString());
      shown.passes.push_back(table->item(r, 8)->text().toStdString());
    }
    shown.rule = check.Controls().rule->Items();
    shown.summary = check.Controls().summary->Caption();
    CloseForm2();
    return shown;
  }
};

TEST_F(MemberCheckLanguages, EnglishInPlaceOfTheJapaneseCaptionsAndHeadings) {
  const CheckShown ja = Read(Language::Japanese);
  const CheckShown en = Read(Language::English);
  for (const char* text : {"検定式", "基準強度 F (N/mm²)", "安全率 ν", "座屈長さ係数 K", "断面表",
                           "参照…", "部材を選定", "グループ", "色は検定比 |σ|/許容応力度"}) {
    EXPECT_NE(std::find(ja.captions.begin(), ja.captions.end(), text), ja.captions.end()) << text;
  }
  toolkit::testing::ExpectEnglishInPlaceOf(ja.captions, en.captions);
  toolkit::testing::ExpectEnglishInPlaceOf(ja.headings, en.headings);
  EXPECT_EQ(en.headings.front(), "Member");
  ASSERT_GE(en.headings.size(), 9u);
  EXPECT_EQ(en.headings[8], "Passes");

  EXPECT_EQ(en.title, "Truss --- Member Check");
  EXPECT_EQ(en.title, ja.title);
  // What governs and whether a member passes are the table's words, in the
  // window's language; the rules and the verdict are the program's own.
  toolkit::testing::ExpectEnglishInPlaceOf(ja.governs, en.governs);
  // A verdict is OK or NG as calculation sheets write it, yes or no in English.
  ASSERT_EQ(en.passes.size(), ja.passes.size());
  for (std::size_t k = 0; k < ja.passes.size(); ++k)
    EXPECT_EQ(en.passes[k], ja.passes[k] == "OK" ? "yes" : "no") << ja.passes[k];
  for (const auto& [words, expected] :
       {std::pair{&ja.governs, std::vector<std::string>{"引張", "圧縮", "座屈"}},
        std::pair{&en.governs, std::vector<std::string>{"tension", "compression", "buckling"}},
        std::pair{&ja.passes, std::vector<std::string>{"OK"}},
        std::pair{&en.passes, std::vector<std::string>{"yes"}}}) {
    for (const std::string& word : expected)
      EXPECT_NE(std::find(words->begin(), words->end(), word), words->end()) << word;
  }
  EXPECT_EQ(en.rule, ja.rule);
  EXPECT_EQ(en.rule.front(), "euler");
  // The verdict in the window's language too.
  EXPECT_EQ(ja.summary, "全 21 部材 OK、最大検定比 0.08（部材 8、圧縮）");
  EXPECT_EQ(en.summary, "All 21 members pass; largest ratio 0.08 in member 8 (compression).");
}

// The menu item and Size members' question, each wholly in the window's
// language but for the numbers and the section names.
TEST_F(MemberCheckLanguages, MenuItemAndQuestionInTheWindowsLanguage) {
  const struct {
    Language language;
    const char* item;
    std::vector<std::string> caption, has, hasNot;
  } cases[] = {
      {Language::English,
       "Member check…",
       {"Size members", "Write into the element data", "Cancel"},
       {"Size members changes A and I in these 3 element rows:",
        "\nS1 (A 5 mm^2, I 50 mm^4): elements 1-3\n", "\nMass 0.10 kg; largest ratio ",
        " 1 analysis.\n", "\nMember 2 fails even with S1 (ratio ",
        "The results window closes first; press Analyze afterwards. Continue?"},
       {}},
      {Language::Japanese,
       "部材の検定…",
       {"部材の選定", "要素データに書き込む", "キャンセル"},
       {"部材の選定により、要素データの次の 3 行の A と I を書き換えます。",
        "\nS1（A 5 mm²、I 50 mm⁴）：部材 1-3（3 本）\n", "\n質量 0.10 kg、最大検定比 ",
        "、解析 1 回\n", "\n部材 2 は S1 でも NG です（検定比 ",
        "書き込む前に結果ウィンドウを閉じます。書き込み後に Analyze を押してください。よろしいですか？"},
       {"Mass", "largest ratio", "analys", "element", "fail"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const ScopedLanguage scoped(c.language);
    StartFenrik();
    AnalyzeTriangle();
    PostProcess();
    std::vector<std::string> items;
    QAction* item = nullptr;
    for (QAction* action : toolkit::WidgetOf(*ViewPicture(0))->actions()) {
      items.push_back(action->text().toStdString());
      if (items.back() == c.item) item = action;
    }
    ASSERT_NE(item, nullptr) << ::testing::PrintToString(items);
    item->trigger();
    ASSERT_NE(Form2()->MemberCheck(), nullptr);
    ChooseEuler(*Form2()->MemberCheck());

    std::optional<toolkit::Confirmation> asked;
    toolkit::SetConfirmationHandler([&](const toolkit::Confirmation& q) {
      asked = q;
      return false;
    });
    Click(Form2()->MemberCheck()->Controls().size);
    toolkit::SetConfirmationHandler({});
    ASSERT_TRUE(asked);
    EXPECT_EQ((std::vector<std::string>{asked->caption, asked->confirm, asked->decline}),
              c.caption);
    EXPECT_EQ(asked->text.rfind(c.has.front(), 0), 0u) << asked->text;
    for (const std::string& text : c.has)
      EXPECT_NE(asked->text.find(text), std::string::npos) << text << "\n" << asked->text;
    for (const std::string& text : c.hasNot)
      EXPECT_EQ(asked->text.find(text), std::string::npos) << text << "\n" << asked->text;
    CloseForm2();
  }
}

// A value that is wrong says in an English window what fenrik-batch says of
// it, both worded by the check's one reader; in Japanese its translation.
TEST_F(MemberCheckLanguages, AWrongValueSaysWhatTheCommandSays) {
  const struct {
    Language language;
    const char* box;
    const char* text;
    std::string message;
  } cases[] = {
      {Language::English, "strength", "x", "F (--strength) needs a positive number, not \"x\"."},
      {Language::English, "k", "1e999",
       "K (--k) \"1e999\" is out of range (larger than a double holds)."},
      {Language::English, "groups", "1-3:1:-5",
       "A group (--group) 1-3:1:-5: the out-of-plane length LOUT (mm) after the second : needs a "
       "positive number."},
      {Language::English, "groups", "1-3 3", "A group (--group): member 3 is named in two groups."},
      {Language::Japanese, "strength", "x", "F には正の数を入力してください。"},
      {Language::Japanese, "k", "0", "K には正の数を入力してください。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ScopedLanguage scoped(c.language);
    MemberCheckWindow& check = Open();
    const MemberCheckControls& cc = check.Controls();
    toolkit::TextBox* box = std::string(c.box) == "strength" ? cc.strength
                            : std::string(c.box) == "k"      ? cc.k
                                                             : cc.groups;
    Retype(box, c.text);
    EXPECT_EQ(cc.message->Caption(), c.message);
    CloseForm2();
  }
  // The same sentence as fenrik-batch prints after "fenrik-batch: ".
  truss::design::CheckTexts texts;
  texts.rule = "euler";
  texts.strength = "x";
  EXPECT_EQ(
      truss::design::CheckReadingText(truss::design::ReadCheckTexts(texts, std::nullopt)) + ".",
      cases[0].message);
}

class MemberCheckFit : public MemberCheckTexts, public ::testing::WithParamInterface<Language> {
 protected:
  ScopedLanguage language_{GetParam()};
};

// The Pratt bridge's verdict names several members; a refused F shows the
// message line.
TEST_P(MemberCheckFit, EveryCaptionFitsWhereItStands) {
  // The run at another resolution is at it.
  if (const char* dpi = std::getenv("QT_FONT_DPI")) {
    ASSERT_EQ(toolkit::ScreenDpi(), std::atof(dpi));
  }
  MemberCheckWindow& check = Open();
  toolkit::testing::ExpectCaptionsFit(Widget(check));
  // The table's words (what governs, whether it passes) fit their columns.
  auto* table = qobject_cast<QTableWidget*>(toolkit::WidgetOf(*check.Controls().members));
  ASSERT_GT(table->rowCount(), 0);
  for (int r = 0; r < table->rowCount(); ++r) {
    for (int c : {7, 8}) {
      const QTableWidgetItem* item = table->item(r, c);
      EXPECT_LE(QFontMetrics(table->font()).horizontalAdvance(item->text()) + 6,
                table->columnWidth(c))
          << item->text().toStdString();
    }
  }
  Retype(check.Controls().strength, "x");
  ASSERT_FALSE(check.Controls().message->Caption().empty());
  toolkit::testing::ExpectCaptionsFit(Widget(check));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MemberCheckFit,
                         ::testing::ValuesIn(toolkit::testing::kBothLanguages),
                         toolkit::testing::LanguageName);

}  // namespace
}  // namespace results_window::testing
