// The member check window opened from the results window, through the real
// widgets: the menu item and its shortcut, the member table and its colours,
// the picture's band colours, the parameters kept for the next window and
// the next run, and Size members, which writes the element rows only once
// the user has confirmed.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "design/sizing.h"
#include "model/data_file.h"
#include "results_view/ratio_view.h"
#include "results_window/member_check_window.h"
#include "results_window_fixture.h"
#include "support/window_texts.h"
#include "toolkit/user_settings.h"

namespace results_window::testing {
namespace {

using panels::testing::Edit;
using toolkit::testing::TempDir;

// Three sections, lightest first. For the triangle (500 N in member 1,
// -707.1 N in members 2 and 3, 707.1 mm long) with F = 235: member 1 passes
// with S1; members 2 and 3 buckle with S1 (ratio 14.3) and pass with S2
// (Euler's 39.48 N/mm^2 against 35.36).
constexpr const char* kTable =
    "name,A (mm^2),I (mm^4),mass (kg/m),outside (mm)\n"
    "S1,5,50,0.04,10\n"
    "S2,20,200,0.16,20\n"
    "S3,40,1000,0.31,30\n";

class MemberCheckTest : public ResultsWindowTest {
 protected:
  MemberCheckTest() {
    WriteFile(tables / "a-tubes.csv", kTable);
    WriteFile(tables / "b-other.csv", "name,A (mm^2),I (mm^4),mass (kg/m)\nT1,100,10000,0.8\n");
    command->sectionFolders = {tables.Path()};
  }
  ~MemberCheckTest() override {
    toolkit::SetConfirmationHandler({});
    toolkit::SetOpenFileHandler({});
  }

  // The triangle analysed and post-processed, the member check opened from
  // the picture's context menu.
  void OpenOnTriangle() {
    StartFenrik();
    AnalyzeTriangle();
    PostProcess();
    ASSERT_NE(Form2(), nullptr);
    ChooseMenuItem();
    ASSERT_NE(Check(), nullptr);
  }
  QAction* MenuItem() {
    for (QAction* action : toolkit::WidgetOf(*ViewPicture(0))->actions())
      if (action->text().toStdString() == "部材の検定…") return action;
    return nullptr;
  }
  // Opens the window; where no rule is chosen yet (a first start), chooses
  // euler as the user would, unless told not to.
  void ChooseMenuItem(bool chooseRule = true) {
    QAction* item = MenuItem();
    ASSERT_NE(item, nullptr);
    item->trigger();
    if (chooseRule && Check() != nullptr && CC().rule->Chosen() < 0) ChooseRule(0);
  }

  MemberCheckWindow* Check() { return Form2() == nullptr ? nullptr : Form2()->MemberCheck(); }
  const MemberCheckControls& CC() { return Check()->Controls(); }
  QTableWidget* Table() { return qobject_cast<QTableWidget*>(toolkit::WidgetOf(*CC().members)); }
  std::string Cell(int row, int column) {
    QTableWidgetItem* item = Table()->item(row, column);
    return item == nullptr ? std::string("(none)") : item->text().toStdString();
  }
  bool Red(int row, int column) {
    return Table()->item(row, column)->foreground().color() == QColor(255, 0, 0);
  }
  void ChooseRule(int index) {
    auto* combo = qobject_cast<QComboBox*>(toolkit::WidgetOf(*CC().rule));
    combo->setCurrentIndex(index);  // as the user picks it from the list
  }
  void ChooseTable(const std::string& name) {
    auto* combo = qobject_cast<QComboBox*>(toolkit::WidgetOf(*CC().sectionTable));
    const int index = combo->findText(QString::fromStdString(name));
    ASSERT_GE(index, 0) << name;
    combo->setCurrentIndex(index);
  }
  QImage Picture() { return toolkit::WidgetOf(*CC().picture)->grab().toImage(); }
  void CloseCheck() {
    toolkit::WidgetOf(Check()->Window())->close();
    toolkit::testing::SettleEvents();
  }
  std::vector<std::string> ElementTexts(int row) {
    return {Shown(Area(row)), Shown(SecondMoment(row))};
  }

  TempDir tables;
};

TEST_F(MemberCheckTest, OpensBesideTheResultsWindowFromItsMenuAndShortcut) {
  OpenOnTriangle();
  QWidget* check = toolkit::WidgetOf(Check()->Window());
  EXPECT_TRUE(check->isVisible());
  EXPECT_EQ(check->windowTitle().toStdString(), "Truss --- Member Check");
  // Beside the results window where the screen has room, else as far right
  // as it fits (the offscreen screen is narrower than the two).
  const std::optional<toolkit::Rect> screen = toolkit::ScreenArea();
  ASSERT_TRUE(screen);
  const int left = Check()->Window().Left(), right = left + kCheckClientWidth;
  const int beside = Form2()->Window().Left() + kClientWidth;
  EXPECT_GE(left, screen->left);
  if (beside + kCheckClientWidth < screen->left + screen->width) {
    EXPECT_GE(left, beside);
  } else {
    EXPECT_TRUE(right <= screen->left + screen->width || left == screen->left) << left;
    EXPECT_GE(right, screen->left + screen->width - 30) << left;  // a twip rounding aside
  }
  EXPECT_EQ(Check()->Window().Top(), Form2()->Window().Top());
  EXPECT_EQ(MenuItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));

  // Closed, the shortcut in the results window opens a new one.
  CloseCheck();
  ASSERT_EQ(Check(), nullptr);
  QWidget* form2 = toolkit::WidgetOf(Form2()->Window());
  form2->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form2));
  // Also while the list beside the picture has the focus.
  QWidget* list = toolkit::WidgetOf(*ViewList(0));
  list->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(list, Qt::Key_K, Qt::ControlModifier);
  ASSERT_NE(Check(), nullptr);
  EXPECT_TRUE(Check()->Window().IsVisible());

  // It goes with the results window.
  CloseForm2();
  EXPECT_EQ(Form2(), nullptr);
}

TEST_F(MemberCheckTest, TableShowsEachMembersCheckWithRatiosOverOneInRed) {
  OpenOnTriangle();
  // Euler's stress of members 2 and 3: pi^2 E I / (A L^2), L^2 = 500000.
  const double euler = 3.1415927 * 3.1415927 * 200000 * 3.333 / 10 / 500000;
  const double stress = 1000 / std::sqrt(2.0) / 10;
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.3f", stress / euler);
  char allowable[32];
  std::snprintf(allowable, sizeof allowable, "%.2f", euler);

  ASSERT_EQ(Table()->rowCount(), 3);
  ASSERT_EQ(Table()->columnCount(), 12);
  // Then K, the out-of-plane length (the member's own) and slenderness.
  const std::vector<std::vector<std::string>> expected = {
      {"1", "", "500.0", "50.00", "1732.1", "235.00", "0.213", "引張", "OK", "1", "1000", "1732.1"},
      {"2", "", "-707.1", "-70.71", "1224.8", allowable, ratio, "座屈", "NG", "1", "707", "1224.8"},
      {"3", "", "-707.1", "-70.71", "1224.8", allowable, ratio, "座屈", "NG", "1", "707", "1224.8"},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) EXPECT_EQ(Cell(r, c), expected[r][c]) << r << "," << c;
  EXPECT_FALSE(Red(0, kCheckColumnRatio));
  EXPECT_TRUE(Red(1, kCheckColumnRatio));
  EXPECT_TRUE(Red(2, kCheckColumnRatio));
  // Member 3's force is the larger in the report's last digits.
  EXPECT_EQ(CC().summary->Caption(), "2 部材が NG（部材 2、3）、最大検定比 53.74（部材 3、座屈）");

  // A section whose A and I a member has is named; every change checks anew.
  Retype(CC().strength, "60");
  EXPECT_EQ(Cell(0, 6), "0.833");
  EXPECT_EQ(Cell(0, 1), "");
  WriteFile(tables / "c-own.csv", "name,A (mm^2),I (mm^4),mass (kg/m)\nTen,10,3.333,0.08\n");
  toolkit::SetOpenFileHandler([&](const toolkit::OpenFileQuestion& q) {
    // A model typed in, in no file: the dialog starts in the report's folder.
    EXPECT_EQ(q.directory, program.Path());
    return toolkit::OpenFileAnswer{true, tables / "c-own.csv"};
  });
  Click(CC().browse);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Cell(r, 1), "Ten");
}

TEST_F(MemberCheckTest, PictureColoursEachMemberByItsRatiosBand) {
  OpenOnTriangle();
  const truss::Colour blue = truss::BandColour(truss::RatioBand::UpToHalf);
  const truss::Colour green = truss::BandColour(truss::RatioBand::UpTo08);
  const truss::Colour orange = truss::BandColour(truss::RatioBand::UpTo1);
  const truss::Colour red = truss::BandColour(truss::RatioBand::Over1);
  // Member 1 at 0.21, members 2 and 3 far beyond 1.
  QImage picture = Picture();
  EXPECT_GT(PixelsOf(picture, blue), 100);
  EXPECT_GT(PixelsOf(picture, red), 200);
  EXPECT_EQ(PixelsOf(picture, green), 0);
  EXPECT_EQ(PixelsOf(picture, orange), 0);

  Retype(CC().strength, "60");  // member 1 at 0.83
  picture = Picture();
  EXPECT_GT(PixelsOf(picture, orange), 100);
  EXPECT_EQ(PixelsOf(picture, blue), 0);
  Retype(CC().strength, "80");  // member 1 at 0.625
  picture = Picture();
  EXPECT_GT(PixelsOf(picture, green), 100);
  EXPECT_EQ(PixelsOf(picture, orange), 0);

  // The legend shows the four colours, lowest band first.
  std::vector<truss::Colour> legend;
  for (toolkit::Line* line : CC().legendLines) {
    const QImage drawn = toolkit::WidgetOf(*line)->grab().toImage();
    for (truss::Colour c : {blue, green, orange, red})
      if (PixelsOf(drawn, c) > 0) legend.push_back(c);
  }
  EXPECT_EQ(legend, (std::vector<truss::Colour>{blue, green, orange, red}));
}

// At a first start no rule is chosen and nothing is checked until one is;
// then only the chosen rule's factors show, and they count.
TEST_F(MemberCheckTest, NoRuleAtFirstAndOnlyTheChosenRulesFactors) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  ChooseMenuItem(false);
  ASSERT_NE(Check(), nullptr);
  EXPECT_EQ(CC().rule->Chosen(), -1);
  EXPECT_EQ(Table()->rowCount(), 0);
  EXPECT_EQ(CC().message->Caption(), "検定式を選んでください。");
  EXPECT_FALSE(CC().size->IsEnabled());
  const auto shown = [&] {
    return std::vector<bool>{CC().safety->IsVisible(), CC().gammaM0->IsVisible(),
                             CC().gammaM1->IsVisible(), CC().term->IsVisible()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
  ChooseRule(0);  // euler
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Table()->rowCount(), 3);
  EXPECT_EQ(Cell(0, 5), "235.00");
  ChooseRule(4);  // ec3-c: a tie takes F / gamma-M0
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
  Retype(CC().gammaM0, "1.25");
  EXPECT_EQ(Cell(0, 5), "188.00");
  EXPECT_EQ(Check()->Parameters()->gammaM0, 1.25);
  Retype(CC().gammaM0, "0");
  EXPECT_EQ(CC().message->Caption(), "γM0 には正の数を入力してください。");
  EXPECT_EQ(Table()->rowCount(), 0);
  ChooseRule(6);  // aij: F / 1.5 long term, F short term
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(Cell(0, 5), "156.67");
  qobject_cast<QComboBox*>(toolkit::WidgetOf(*CC().term))->setCurrentIndex(1);
  EXPECT_EQ(Cell(0, 5), "235.00");
  // A group's out-of-plane length: the struts buckle out of the plane.
  ChooseRule(0);
  Retype(CC().groups, "2-3:0.5:1000");
  EXPECT_EQ(Cell(1, 4), "612.4");
  EXPECT_EQ(Cell(1, 7), "面外座屈");
  EXPECT_EQ(Cell(1, 9) + " " + Cell(1, 10) + " " + Cell(1, 11), "0.5 1000 1732.1");
}

TEST_F(MemberCheckTest, ParametersAreKeptForTheNextWindowAndTheNextRun) {
  OpenOnTriangle();
  EXPECT_EQ(CC().rule->Chosen(), 0);
  EXPECT_EQ(Shown(CC().strength), kDefaultStrength);
  // ec3-b's two factors, kept beside aij's term.
  ChooseRule(3);
  Retype(CC().gammaM1, "1.1");
  ChooseRule(6);  // aij
  auto* term = qobject_cast<QComboBox*>(toolkit::WidgetOf(*CC().term));
  term->setCurrentIndex(1);  // short term
  Retype(CC().strength, "325");
  Retype(CC().k, "0.7");
  Retype(CC().groups, "2-3");
  ChooseTable("b-other.csv");
  Retype(CC().strength, "x");  // not kept: the last number stays
  EXPECT_EQ(CC().message->Caption(), "F には正の数を入力してください。");
  {  // In an English window the words fenrik-batch uses for the value
    const toolkit::testing::ScopedLanguage english(toolkit::Language::English);
    Retype(CC().k, "0");
    EXPECT_EQ(CC().message->Caption(), "F (--strength) needs a positive number, not \"x\".");
    Retype(CC().strength, "325");
    EXPECT_EQ(CC().message->Caption(), "K (--k) needs a positive number, not \"0\".");
    Retype(CC().k, "0.7");
    Retype(CC().strength, "x");
  }
  Retype(CC().k, "0");
  EXPECT_EQ(CC().message->Caption(), "F には正の数を入力してください。");
  Retype(CC().strength, "325");
  EXPECT_EQ(CC().message->Caption(), "K には正の数を入力してください。");
  Retype(CC().k, "0.7");
  Retype(CC().strength, "x");
  EXPECT_EQ(Table()->rowCount(), 0);
  EXPECT_FALSE(CC().size->IsEnabled());

  const auto expectKept = [&] {
    EXPECT_EQ(CC().rule->Items()[static_cast<std::size_t>(CC().rule->Chosen())], "aij");
    EXPECT_EQ(CC().term->Chosen(), 1);
    EXPECT_EQ(Shown(CC().gammaM1), "1.1");
    EXPECT_EQ(Shown(CC().strength), "325");
    EXPECT_EQ(Shown(CC().k), "0.7");
    EXPECT_EQ(Shown(CC().groups), "2-3");
    EXPECT_EQ(CC().sectionTable->Items()[static_cast<std::size_t>(CC().sectionTable->Chosen())],
              "b-other.csv");
    EXPECT_EQ(Table()->rowCount(), 3);
  };
  CloseCheck();
  ChooseMenuItem();
  expectKept();
  EXPECT_EQ(CC().message->Caption(), "");

  CloseForm2();
  RestartFenrik();
  command->sectionFolders = {tables.Path()};
  PostProcess();
  ChooseMenuItem();
  expectKept();
  const std::string file = ReadFile(toolkit::UserSettingsPath());
  EXPECT_NE(file.find("[memberCheck]"), std::string::npos) << file;
  EXPECT_NE(file.find("strength=325"), std::string::npos) << file;
  EXPECT_NE(file.find("term=short"), std::string::npos) << file;
  EXPECT_NE(file.find("gammaM1=1.1"), std::string::npos) << file;
}

// A typed value is written to the settings file when it is committed: the
// focus leaves its box, a choice is made, or the window closes.
TEST_F(MemberCheckTest, ParametersAreWrittenWhenCommittedNotAtEveryKeystroke) {
  OpenOnTriangle();
  const auto settings = [] {
    return std::filesystem::exists(toolkit::UserSettingsPath())
               ? ReadFile(toolkit::UserSettingsPath())
               : std::string();
  };
  QLineEdit* strength = Edit(CC().strength);
  QApplication::setActiveWindow(strength->window());
  strength->setFocus(Qt::MouseFocusReason);
  Retype(CC().strength, "325");
  EXPECT_EQ(settings().find("strength=325"), std::string::npos) << settings();
  QTest::keyClick(strength, Qt::Key_Tab);
  EXPECT_NE(settings().find("strength=325"), std::string::npos) << settings();

  Retype(CC().safety, "1.5");
  EXPECT_EQ(settings().find("safety=1.5"), std::string::npos) << settings();
  ChooseRule(6);  // aij
  EXPECT_NE(settings().find("safety=1.5"), std::string::npos) << settings();
  EXPECT_NE(settings().find("rule=aij"), std::string::npos) << settings();

  // A value that is no number is never kept; the last one checked is.
  Retype(CC().k, "0.7");
  Retype(CC().strength, "x");
  CloseCheck();
  EXPECT_NE(settings().find("k=0.7"), std::string::npos) << settings();
  EXPECT_NE(settings().find("strength=325"), std::string::npos) << settings();
}

// A group's own K is the check's too; a group that cannot be is named and
// leaves nothing to check or size.
TEST_F(MemberCheckTest, GroupsGiveTheirMembersTheirOwnK) {
  OpenOnTriangle();
  Retype(CC().groups, "2-3:0.5");
  EXPECT_EQ(Cell(0, 4), "1732.1");
  EXPECT_EQ(Cell(1, 4), "612.4");
  EXPECT_EQ(Cell(2, 4), "612.4");
  EXPECT_TRUE(CC().size->IsEnabled());

  const struct {
    const char* groups;
    const char* message;
  } wrong[] = {
      {"2-3;x", "グループ「2-3;x」は 1-6 や 7,9,11:0.9 のような部材の並びではありません。"},
      {"2-3:x", "グループ「2-3:x」の K と面外座屈長さ LOUT には正の数を入力してください。"},
      {"2-3:1:0", "グループ「2-3:1:0」の K と面外座屈長さ LOUT には正の数を入力してください。"},
      {"1 1,2", "部材 1 が二つのグループにあります。"},
      {"2 4", "部材 4 はありません。"},
  };
  for (const auto& w : wrong) {
    Retype(CC().groups, w.groups);
    EXPECT_EQ(CC().message->Caption(), w.message) << w.groups;
    EXPECT_EQ(Table()->rowCount(), 0) << w.groups;
    EXPECT_FALSE(CC().size->IsEnabled()) << w.groups;
  }
}

TEST_F(MemberCheckTest, RefusedSectionTableIsNamedAndLeavesNothingToSize) {
  WriteFile(tables / "c-bad.csv", "name,A (mm^2),I (mm^4),mass (kg/m)\nS1,5,50,0.04\nS2,-1,5,1\n");
  OpenOnTriangle();
  EXPECT_TRUE(CC().size->IsEnabled());
  ChooseTable("c-bad.csv");
  EXPECT_NE(CC().message->Caption().find("c-bad.csv, line 3"), std::string::npos)
      << CC().message->Caption();
  EXPECT_FALSE(CC().size->IsEnabled());
  EXPECT_EQ(Table()->rowCount(), 3);  // the check goes on without names

  // A remembered table that is gone is named with the reason.
  std::filesystem::remove(tables / "c-bad.csv");
  CloseCheck();
  ChooseMenuItem();
  EXPECT_EQ(CC().message->Caption(),
            "Cannot read " + tables / "c-bad.csv" + ": No such file or directory.");
  EXPECT_FALSE(CC().size->IsEnabled());
}

TEST_F(MemberCheckTest, SizeMembersWritesTheRowsOnlyOnceConfirmed) {
  OpenOnTriangle();
  std::vector<std::string> asked;
  bool confirm = false;
  toolkit::SetConfirmationHandler([&](const toolkit::Confirmation& q) {
    asked.push_back(q.text);
    return confirm;
  });
  const std::vector<std::string> fresh = ElementTexts(1);

  Click(CC().size);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("\nS1（A 5 mm²、I 50 mm⁴）：部材 1\n"
                          "S2（A 20 mm²、I 200 mm⁴）：部材 2,3（2 本）\n"),
            std::string::npos)
      << asked[0];
  // Declined: the results window stays open over unchanged rows.
  ASSERT_NE(Form2(), nullptr);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(ElementTexts(row), fresh) << row;
  EXPECT_FALSE(toolkit::WidgetOf(P().Form3())->isEnabled());

  confirm = true;
  Click(CC().size);
  EXPECT_EQ(Form2(), nullptr);
  EXPECT_TRUE(toolkit::WidgetOf(P().Form3())->isEnabled());
  EXPECT_EQ(ElementTexts(1), (std::vector<std::string>{"5", "50"}));
  EXPECT_EQ(ElementTexts(2), (std::vector<std::string>{"20", "200"}));
  EXPECT_EQ(ElementTexts(3), (std::vector<std::string>{"20", "200"}));
  EXPECT_EQ(ElementTexts(4), fresh);
  EXPECT_EQ(Status(), "Member sizing changed 3 element rows; press Analyze.");

  // One step of the panels' history: Ctrl+Z takes all three rows back.
  QTest::keyClick(Edit(Area(2)), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Status(), "Undone: Size members.");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(ElementTexts(row), fresh) << row;
  QTest::keyClick(Edit(Area(2)), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ElementTexts(3), (std::vector<std::string>{"20", "200"}));

  // Analysed again, every member passes with its section named.
  Analyze();
  PostProcess();
  ChooseMenuItem();
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Cell(r, 1), r == 0 ? "S1" : "S2");
    EXPECT_EQ(Cell(r, kCheckColumnPasses), "OK");
  }
  // A second sizing has nothing to change and asks nothing.
  Click(CC().size);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_NE(Form2(), nullptr);
  EXPECT_EQ(
      CC().message->Caption().rfind("どの部材もすでにその断面です。変更はありません。質量 ", 0), 0u)
      << CC().message->Caption();
}

// Form2 closed from inside its own handlers, with the windows beside it open:
// its close box, and Size members in the member check window, which closes it
// to write. Every window goes (none is left behind, none deleted while its
// event is still at work) and the program carries on.
TEST_F(MemberCheckTest, ClosedFromItsOwnHandlersTheWindowsGoAndTheProgramCarriesOn) {
  OpenOnTriangle();
  toolkit::SetConfirmationHandler([](const toolkit::Confirmation&) { return true; });
  for (const bool bySizeMembers : {false, true}) {
    SCOPED_TRACE(bySizeMembers ? "Size members" : "close box");
    if (Check() == nullptr) ChooseMenuItem();
    for (QAction* action : toolkit::WidgetOf(*ViewPicture(0))->actions())
      if (action->text().toStdString() == "影響線…") action->trigger();
    ASSERT_NE(Form2()->Influence(), nullptr);
    const QPointer<QWidget> windows[] = {
        toolkit::WidgetOf(Form2()->Window()), toolkit::WidgetOf(Check()->Window()),
        toolkit::WidgetOf(Form2()->Influence()->Window()), toolkit::WidgetOf(*CC().size)};

    if (bySizeMembers)
      Click(CC().size);
    else
      toolkit::WidgetOf(Form2()->Window())->close();
    EXPECT_EQ(Form2(), nullptr);
    for (const QPointer<QWidget>& window : windows) EXPECT_TRUE(!window || !window->isVisible());
    toolkit::testing::SettleEvents();
    for (const QPointer<QWidget>& window : windows) EXPECT_TRUE(window.isNull());

    // The input windows take input again, and the next Post-Process works.
    EXPECT_TRUE(toolkit::WidgetOf(P().Form3())->isEnabled());
    Analyze();
    PostProcess();
    ASSERT_NE(Form2(), nullptr);
    Toggle();
    EXPECT_EQ(Form2()->ViewState(), 2);
    EXPECT_EQ(Visible(), ViewSet(2));
  }
  CloseForm2();
  EXPECT_EQ(Form2(), nullptr);
}

TEST_F(MemberCheckTest, SizeMembersGivesTheMembersOfAGroupOneSection) {
  OpenOnTriangle();
  std::string asked;
  toolkit::SetConfirmationHandler([&](const toolkit::Confirmation& q) {
    asked = q.text;
    return false;
  });
  Retype(CC().groups, "1-3");
  Click(CC().size);
  EXPECT_NE(asked.find("\nS2（A 20 mm²、I 200 mm⁴）：部材 1-3（3 本）\n"), std::string::npos)
      << asked;
}

// A report from another session was not analysed here: there is no model to size.
// Node 1 on a z roller only: the report's forces of 0 hold nothing up, and
// no member may pass on them.
TEST_F(MemberCheckTest, AnUnstableTrussIsNotChecked) {
  StartFenrik();
  TypeTriangle();
  Click(FixX(1));
  Click(AnalyzeButton());
  ASSERT_EQ(Status().rfind("Structure may be unstable!", 0), 0u) << Status();
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  ChooseMenuItem();
  ASSERT_NE(Check(), nullptr);
  EXPECT_EQ(Table()->rowCount(), 0);
  EXPECT_EQ(CC().message->Caption(),
            "節点 3 の z 方向で部材の軸力が荷重とつり合いません。解析でトラスが不安定と判定された"
            "ため、部材を検定しません。");
}

// Held in z at node 2 by a spring in place of its support: the spring's
// force balances the members' as a support's reaction does, and the members
// are checked.
TEST_F(MemberCheckTest, ASpringHoldsTheTrussAsASupportDoes) {
  StartFenrik();
  TypeTriangle();
  Click(FixZ(2));
  truss::PanelTexts& panel = P().Panel();
  const int row = panel.AddActionRow(truss::ActionKind::kSpring);
  panel.SetActionText(truss::ActionKind::kSpring, row, truss::ActionField::Item, "2");
  panel.SetActionText(truss::ActionKind::kSpring, row, truss::ActionField::Direction, "z");
  panel.SetActionText(truss::ActionKind::kSpring, row, truss::ActionField::Value, "1000");
  Click(AnalyzeButton());
  ASSERT_EQ(Status(), "Analysis completed successfully.");
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  ChooseMenuItem();
  ASSERT_NE(Check(), nullptr);
  EXPECT_EQ(Table()->rowCount(), 3);
  EXPECT_EQ(CC().message->Caption().find("つり合いません"), std::string::npos)
      << CC().message->Caption();
}

TEST_F(MemberCheckTest, SizeMembersNeedsThisSessionsAnalyze) {
  StartFenrik();
  AnalyzeTriangle();
  RestartFenrik();
  command->sectionFolders = {tables.Path()};
  PostProcess();
  ChooseMenuItem();
  ASSERT_NE(Check(), nullptr);
  EXPECT_EQ(Table()->rowCount(), 3);
  EXPECT_FALSE(CC().size->IsEnabled());
  EXPECT_EQ(CC().message->Caption(),
            "部材の選定には、この結果を書き出した今回のセッションの Analyze が必要です。");
}

// Rows typed after the Analyze belong to another model than the one sized.
TEST_F(MemberCheckTest, SizeMembersWaitsForAnAnalyzeOfWhatThePanelsHold) {
  StartFenrik();
  AnalyzeTriangle();
  Retype(Area(1), "12");
  PostProcess();
  ChooseMenuItem();
  ASSERT_NE(Check(), nullptr);
  EXPECT_FALSE(CC().size->IsEnabled());
  EXPECT_EQ(CC().message->Caption(),
            "最後の Analyze の後に入力データが変更されています。Analyze を押してから部材を選定して"
            "ください。");
}

// The window sizes as fenrik-batch size does, on the forces that the report
// prints: Size members, confirmed and saved, gives the very sized.dat of
// the command, on the examples and on variants with random loads.
TEST_F(MemberCheckTest, SizesAsFenrikBatchSizeDoes) {
  std::filesystem::copy_file(FENRIK_EXAMPLES_DIR "/sections/round-tubes.csv",
                             tables / "round-tubes.csv");
  std::vector<std::string> models = {"triangle.dat", "pratt-bridge.dat", "bridge-dead-load.dat",
                                     "warren-full-capacity.dat"};
  std::mt19937 random(20270104);
  for (int k = 0; k < 3; ++k) {
    const std::string example = models[static_cast<std::size_t>(k) % models.size()];
    truss::ParseResult parsed = truss::ParseDataFileAt(FENRIK_EXAMPLES_DIR "/" + example,
                                                       truss::ElementRecord::WithSecondMoment, {});
    ASSERT_TRUE(parsed) << parsed.message;
    for (truss::GivenForce& f : parsed.model.forces)
      f.value *= std::uniform_real_distribution<double>(0.2, 30)(random);
    truss::PanelTexts panel;
    truss::FillPanels(parsed.model, truss::ElementRecord::WithSecondMoment, panel);
    const std::string name = "variant-" + std::to_string(k) + ".dat";
    ASSERT_TRUE(truss::WriteDataFile(work / name, panel));
    models.push_back(name);
  }
  toolkit::SetConfirmationHandler([](const toolkit::Confirmation&) { return true; });
  StartFenrik();
  for (const std::string& model : models) {
    SCOPED_TRACE(model);
    if (!std::filesystem::exists(work / model))
      std::filesystem::copy_file(FENRIK_EXAMPLES_DIR "/" + model, work / model);
    Retype(InputName(), model);
    Click(InputButton());
    Analyze();
    PostProcess();
    ChooseMenuItem();
    ASSERT_NE(Check(), nullptr);
    ChooseRule(3);  // ec3-b
    Retype(CC().strength, "235");
    ChooseTable("round-tubes.csv");
    ASSERT_TRUE(CC().size->IsEnabled()) << CC().message->Caption();
    Click(CC().size);
    if (Form2() != nullptr) CloseForm2();  // nothing to change
    const std::string saved = "window-" + model;
    Retype(SaveName(), saved);
    Click(SaveButton());

    const std::string out = work / ("batch-" + model);
    const std::string command = std::string(FENRIK_BATCH) + " size '" + work / model + "' '" + out +
                                "' --sections '" + tables / "round-tubes.csv" +
                                "' --strength 235 --rule ec3-b > /dev/null";
    (void)std::system(command.c_str());  // a design that fails still writes sized.dat
    EXPECT_EQ(ReadFile(work / saved), ReadFile(out + "/sized.dat"));
  }

  // A strength that member 1 of the triangle meets exactly on the force
  // that one way reads and just fails on the other's: the solver's force
  // and the report's printed one differ in their last digits.
  WriteFile(tables / "edge.csv", "name,A (mm^2),I (mm^4),mass (kg/m)\nE1,10,1e9,1\nE2,20,1e9,2\n");
  std::filesystem::copy_file(FENRIK_EXAMPLES_DIR "/triangle.dat", work / "edge.dat");
  const truss::ParseResult triangle =
      truss::ParseDataFileAt((work / "edge.dat"), truss::ElementRecord::WithSecondMoment, {});
  ASSERT_TRUE(triangle);
  const truss::design::AnalysedTruss unrounded = truss::design::AnalyseInMemory(triangle.model);
  ASSERT_TRUE(unrounded);
  Retype(InputName(), "edge.dat");
  Click(InputButton());
  Analyze();
  const double printed =
      truss::ParseResultsFile(ProgramFile("Truss.csv")).data.members[0].axialForce;
  ASSERT_NE(printed / 10, unrounded.members[0].force / 10);
  char strength[64];
  std::snprintf(strength, sizeof strength, "%.17g",
                std::min(printed, unrounded.members[0].force) / 10);
  PostProcess();
  ChooseMenuItem();
  ChooseRule(0);  // euler
  Retype(CC().strength, strength);
  ChooseTable("edge.csv");
  Click(CC().size);
  Retype(SaveName(), "window-edge.dat");
  Click(SaveButton());
  const std::string out = work / "batch-edge";
  const std::string command = std::string(FENRIK_BATCH) + " size '" + (work / "edge.dat") + "' '" +
                              out + "' --sections '" + (tables / "edge.csv") + "' --strength " +
                              strength + " --rule euler > /dev/null";
  (void)std::system(command.c_str());
  EXPECT_EQ(ReadFile(work / "window-edge.dat"), ReadFile(out + "/sized.dat"));
}

}  // namespace
}  // namespace results_window::testing
