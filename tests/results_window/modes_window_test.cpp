// The modes window opened from the results window, through the real widgets:
// the modes of the analysed truss as design computes them, the mode chosen
// and its picture, the swing started and stopped, the window gone with its
// owner, and what it says when there is no model.
#include "results_window/modes_window.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "model/analysed_model.h"
#include "model/number_text.h"
#include "results_window_fixture.h"
#include "support/window_texts.h"
#include "toolkit/qt_access.h"

namespace results_window::testing {
namespace {

class ModesWindowTest : public ResultsWindowTest {
 protected:
  void OpenOnPratt() {
    StartFenrik();
    AnalyzeExample("pratt-bridge.dat");
    PostProcess();
    ASSERT_NE(Form2(), nullptr);
    ChooseMenuItem();
    ASSERT_NE(Window(), nullptr);
  }
  void ChooseMenuItem() {
    for (QAction* action : toolkit::WidgetOf(*ViewPicture(0))->actions())
      if (action->text().toStdString() == "振動モード…") return action->trigger();
    ADD_FAILURE() << "no menu item";
  }
  ModesWindow* Window() { return Form2() == nullptr ? nullptr : Form2()->Modes(); }
  const ModesControls& MC() { return Window()->Controls(); }
  void ChooseMode(int index) {
    qobject_cast<QComboBox*>(toolkit::WidgetOf(*MC().mode))->setCurrentIndex(index);
    toolkit::testing::SettleEvents();
  }
  QImage Picture() { return toolkit::WidgetOf(*MC().picture)->grab().toImage(); }
};

std::string Hz(double f) { return truss::NumberText(f, truss::Significant(4)); }

TEST_F(ModesWindowTest, ListsTheAnalysedTrussModesAndSwingsTheChosenOne) {
  OpenOnPratt();
  QPointer<QWidget> window = toolkit::WidgetOf(Window()->Window());
  EXPECT_EQ(window->windowTitle().toStdString(), "Truss --- Modes");
  EXPECT_TRUE(window->isVisible());

  // The same modes as design gives for the example with fenrik-batch modes'
  // defaults: the members' own mass of steel.
  const truss::AnalysedModelRead read =
      truss::ReadAnalysedModel(std::string(FENRIK_EXAMPLES_DIR) + "/pratt-bridge.dat");
  ASSERT_TRUE(read.ok);
  const truss::design::ModesOutcome expected =
      truss::design::ComputeModes(read.model, truss::design::ModesRequest{});
  ASSERT_TRUE(expected);
  ASSERT_EQ(expected.modes.size(), 6u);
  std::vector<std::string> items;
  for (std::size_t k = 0; k < expected.modes.size(); ++k)
    items.push_back(std::to_string(k + 1) + ": " + Hz(expected.modes[k].frequency) + " Hz");
  EXPECT_EQ(MC().mode->Items(), items);
  EXPECT_EQ(MC().mode->Chosen(), 0);
  EXPECT_EQ(MC().frequency->Caption(), "振動数 " + Hz(expected.modes[0].frequency) + " Hz、周期 " +
                                           Hz(expected.modes[0].period) + " s");
  EXPECT_EQ(MC().mass->Caption(),
            "質量は部材の自重（密度 7850 kg/m³ × 断面積）を両端の節点に半分ずつ置いたものです。"
            "全質量は " +
                truss::NumberText(expected.totalMass, truss::kMassStyle) + " kg です。");
  EXPECT_EQ(MC().note->Caption(), "");

  // Another mode: its frequency and another shape.
  const QImage first = Picture();
  ChooseMode(2);
  EXPECT_NE(MC().frequency->Caption().find(Hz(expected.modes[2].frequency) + " Hz"),
            std::string::npos);
  const QImage third = Picture();
  EXPECT_NE(third, first);

  // The swing runs on the window's timer and stops where it started.
  Click(MC().swing);
  EXPECT_TRUE(Window()->Swinging());
  EXPECT_EQ(MC().swing->Caption(), "止める");
  QTest::qWait(4 * kSwingStepMilliseconds);
  toolkit::testing::SettleEvents();
  EXPECT_GT(Window()->SwingStep(), 0);
  EXPECT_NE(Picture(), third);
  Click(MC().swing);
  EXPECT_FALSE(Window()->Swinging());
  EXPECT_EQ(MC().swing->Caption(), "動かす");
  EXPECT_EQ(Picture(), third);

  // A screen reader hears the list's caption and the chosen mode's picture.
  EXPECT_EQ(toolkit::WidgetOf(*MC().mode)->accessibleName().toStdString(), "モード");
  EXPECT_EQ(toolkit::WidgetOf(*MC().picture)->accessibleName().toStdString(),
            "モード 3: " + Hz(expected.modes[2].frequency) + " Hz");
  EXPECT_EQ(toolkit::WidgetOf(*MC().picture)->accessibleDescription().toStdString(),
            MC().frequency->Caption());

  // Closed with its owner, while swinging.
  Click(MC().swing);
  CloseForm2();
  EXPECT_EQ(Form2(), nullptr);
  EXPECT_TRUE(window.isNull());
}

// Masses typed at nodes, as fenrik-batch modes --mass takes them: the modes
// follow each change; a text that does not read, or a node that cannot
// carry a mass, is marked, said, and leaves the last modes.
TEST_F(ModesWindowTest, NodeMassesTypedInTheWindowChangeTheModes) {
  OpenOnPratt();
  const truss::AnalysedModelRead read =
      truss::ReadAnalysedModel(std::string(FENRIK_EXAMPLES_DIR) + "/pratt-bridge.dat");
  ASSERT_TRUE(read.ok);
  const auto itemsOf = [](const truss::design::ModesOutcome& o) {
    std::vector<std::string> items;
    for (std::size_t k = 0; k < o.modes.size(); ++k)
      items.push_back(std::to_string(k + 1) + ": " + Hz(o.modes[k].frequency) + " Hz");
    return items;
  };
  truss::design::ModesRequest request;
  const std::vector<std::string> bare = itemsOf(truss::design::ComputeModes(read.model, request));
  request.nodeMasses = {{9, 500}, {3, 250}};
  const truss::design::ModesOutcome loaded = truss::design::ComputeModes(read.model, request);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(toolkit::WidgetOf(*MC().nodeMasses)->accessibleName().toStdString(), "節点の質量 (kg)");

  Retype(MC().nodeMasses, "9:500, 3:250");
  EXPECT_EQ(MC().mode->Items(), itemsOf(loaded));
  EXPECT_FALSE(MC().nodeMasses->IsMarked());
  EXPECT_NE(MC().mass->Caption().find("節点に質量 " + truss::NumberText(750, truss::kMassStyle) +
                                      " kg を加えています。"),
            std::string::npos)
      << MC().mass->Caption();
  EXPECT_NE(MC().mass->Caption().find(truss::NumberText(loaded.totalMass, truss::kMassStyle)),
            std::string::npos);
  EXPECT_NE(MC().frequency->Caption().find(Hz(loaded.modes[0].frequency) + " Hz"),
            std::string::npos);

  // Typed key by key: "9:500" read last before each of these, as it was
  // typed on the way.
  request.nodeMasses = {{9, 500}};
  const std::vector<std::string> last = itemsOf(truss::design::ComputeModes(read.model, request));

  for (const auto& [typed, said] :
       {std::pair<std::string, std::string>{"9:500 3:", "「3:」は 節点番号:質量 と読めません。"},
        {"9:500 3:-2", "「3:-2」は 節点番号:質量 と読めません。"},
        {"99:10", "node 99 is not in the model"}}) {
    SCOPED_TRACE(typed);
    Retype(MC().nodeMasses, typed);
    EXPECT_TRUE(MC().nodeMasses->IsMarked());
    EXPECT_EQ(MC().mass->Caption(), said);
    EXPECT_EQ(MC().mode->Items(), last);
  }
  Retype(MC().nodeMasses, "");
  EXPECT_FALSE(MC().nodeMasses->IsMarked());
  EXPECT_EQ(MC().mode->Items(), bare);
  EXPECT_EQ(MC().mass->Caption().find("節点に質量"), std::string::npos);
}

// Tab visits the controls as they stand: the mode list, Swing, then the
// node masses' box below the picture.
TEST_F(ModesWindowTest, TabFollowsTheWindowsVisualOrder) {
  OpenOnPratt();
  const std::vector<QWidget*> chain = toolkit::TabChain(Window()->Window());
  const std::vector<QWidget*> reached = {toolkit::WidgetOf(*MC().mode),
                                         toolkit::WidgetOf(*MC().swing),
                                         toolkit::WidgetOf(*MC().nodeMasses)};
  std::vector<QWidget*> controls;
  for (QWidget* w : chain)
    if (std::find(reached.begin(), reached.end(), w) != reached.end()) controls.push_back(w);
  EXPECT_EQ(controls, reached);
  // Each control Tab reaches after another stands below it or, on its row,
  // right of it.
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const QRect a = chain[i - 1]->geometry(), b = chain[i]->geometry();
    const bool below = b.top() >= a.bottom(),
               sameRow = b.top() < a.bottom() && a.top() < b.bottom();
    EXPECT_TRUE(below || (sameRow && b.left() >= a.right())) << i;
  }
}

TEST_F(ModesWindowTest, EscapeAndCtrlWCloseIt) {
  OpenOnPratt();
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()},
        std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
    if (Window() == nullptr) ChooseMenuItem();
    ASSERT_NE(Window(), nullptr);
    QPointer<QWidget> window = toolkit::WidgetOf(Window()->Window());
    window->activateWindow();  // a shortcut acts in the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* list = toolkit::WidgetOf(*MC().mode);
    list->setFocus();
    toolkit::testing::SettleEvents();
    QTest::keyClick(list, key, modifiers);
    toolkit::testing::SettleEvents();
    EXPECT_EQ(Window(), nullptr) << key;
    EXPECT_TRUE(window.isNull()) << key;
    EXPECT_NE(Form2(), nullptr);
  }
}

TEST_F(ModesWindowTest, SaysWhyItHasNoModes) {
  StartFenrik();
  AnalyzeExample("pratt-bridge.dat");
  Retype(NodeX(12), "15500");
  PostProcess();
  ChooseMenuItem();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(MC().note->Caption(),
            "データは最後の Analyze から変更されています。モードはその時のモデルのものです。");
  EXPECT_TRUE(Window()->Outcome());  // of the analysed model still
  CloseForm2();

  // A new session shows the report it finds, but has no model of its own.
  RestartFenrik();
  PostProcess();
  ChooseMenuItem();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(MC().frequency->Caption(),
            "Analyze のモデルがありません。Analyze してから開いてください。");
  EXPECT_TRUE(MC().mode->Items().empty());
  EXPECT_FALSE(MC().swing->IsEnabled());
}

// Every caption set, English in place of Japanese, and fitting where it
// stands, with the note showing.
TEST_F(ModesWindowTest, CaptionsFitInBothLanguages) {
  StartFenrik();
  AnalyzeExample("pratt-bridge.dat");
  Retype(NodeX(12), "15500");  // so that the note shows
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  std::vector<std::string> captions[2];
  for (const toolkit::Language language : toolkit::testing::kBothLanguages) {
    const toolkit::testing::ScopedLanguage scoped(language);
    Form2()->OpenModes();
    ASSERT_NE(Window(), nullptr);
    Click(MC().swing);  // its other caption
    QWidget* window = toolkit::WidgetOf(Window()->Window());
    toolkit::testing::ExpectCaptionsFit(window);
    captions[language == toolkit::Language::English] = toolkit::testing::Captions(window);
    window->close();
    toolkit::testing::SettleEvents();
    ASSERT_EQ(Window(), nullptr);
  }
  toolkit::testing::ExpectEnglishInPlaceOf(captions[0], captions[1]);
}

}  // namespace
}  // namespace results_window::testing
