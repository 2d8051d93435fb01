// The model view beside Fenrik's input windows, through the real widgets:
// what is typed appears where it projects, each problem comes and goes with
// its cause, a click selects a row and a selected row is highlighted, the
// view opens from the menu's shortcut and is remembered for the next run.
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>

#include "apps/fenrik/model_view_command.h"
#include "panels/captions.h"
#include "panels_fixture.h"
#include "support/window_texts.h"
#include "toolkit/user_settings.h"

namespace panels::testing {
namespace {

using results_window::ModelViewGeometry;

class ModelViewTest : public PanelsTest {
 protected:
  // Fenrik's windows with the model view, open unless told otherwise.
  void StartWithView(bool open = true) {
    InputPanelOptions options = FenrikPanelOptions(commands_);
    options.programDirectory = program.Path();
    options.modelView = view_.Option();
    Start(std::move(options));
    view_.Attach(P(), open);
    Settle();
  }
  results_window::ModelViewWindow& View() { return *view_.Window(); }
  // The turns of the event loop in which the view redraws.
  static void Settle() {
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
  }
  QImage Picture() { return View().Picture()->grab().toImage(); }
  // How much is drawn within four pixels of a point, in any colour on the
  // white ground: 0 for nothing, 255 for a full colour or black.
  static int Ink(const QImage& image, QPoint at) {
    int ink = 0;
    for (int dx = -4; dx <= 4; ++dx)
      for (int dy = -4; dy <= 4; ++dy) {
        const QColor c = image.pixelColor(at + QPoint(dx, dy));
        ink = std::max(ink, 255 - std::min({c.red(), c.green(), c.blue()}));
      }
    return ink;
  }
  std::vector<std::string> Listed() { return View().ListedLines(); }

  std::shared_ptr<FenrikCommands> commands_ = std::make_shared<FenrikCommands>();
  fenrik::ModelViewCommand view_;
};

TEST_F(ModelViewTest, ANodeAndAMemberTypedAppearWhereTheyProject) {
  StartWithView();
  Retype(NodeX(1), "0");
  Retype(NodeZ(1), "0");
  Retype(NodeX(2), "1000");
  Retype(NodeZ(2), "0");
  Settle();
  const QWidget* picture = View().Picture();
  const int w = picture->width(), h = picture->height();
  // 1000 mm across and nothing up or down: the two nodes span the width less
  // a margin of 750 twips (50 pixels) each side, half way down.
  const QPoint p1(50, h / 2), p2(w - 50, h / 2), middle((p1 + p2) / 2);
  EXPECT_LE((View().NodePixel(1) - p1).manhattanLength(), 1);
  EXPECT_LE((View().NodePixel(2) - p2).manhattanLength(), 1);
  QImage image = Picture();
  EXPECT_GT(Ink(image, p1), 128);
  EXPECT_GT(Ink(image, p2), 128);
  EXPECT_LT(Ink(image, middle - QPoint(20, 0)), 30);  // no member yet

  Retype(RightNode(1), "2");
  Settle();
  image = Picture();
  EXPECT_GT(Ink(image, middle - QPoint(20, 0)), 128);
  EXPECT_LT(Ink(image, middle + QPoint(0, 40)), 30);
}

// The lines in the window's language, Japanese in Japanese windows and
// English in English ones.
TEST_F(ModelViewTest, EachProblemIsListedWithItsCauseAndGoesWithIt) {
  struct Case {
    const char* name;
    std::function<void()> cause, cure;
    std::vector<std::string> ja, en;
  };
  const Case cases[] = {
      {"end node not in use",
       [&] { Retype(RightNode(2), "4"); },
       [&] { Retype(RightNode(2), "3"); },
       {"部材 2：節点 4 は使われていません。"},
       {"Member 2: node 4 is not in use."}},
      {"end node out of range",
       [&] { Retype(LeftNode(3), "30.5"); },
       [&] { Retype(LeftNode(3), "3"); },
       {"部材 3：節点 30 は範囲外です。"},
       {"Member 3: node 30 is out of range."}},
      {"zero length",
       [&] {
         Retype(NodeX(3), "1000");
         Retype(NodeZ(3), "0");
       },
       [&] {
         Retype(NodeX(3), "500");
         Retype(NodeZ(3), "-500");
       },
       {"節点 3 は節点 2 と同じ位置にあります。", "部材 2 の長さが 0 です。"},
       {"Node 3 is at the same point as node 2.", "Member 2 has zero length."}},
      {"two members on the same nodes",
       [&] { Retype(LeftNode(3), "2"); },
       [&] { Retype(LeftNode(3), "3"); },
       {"部材 3 は部材 1 と同じ節点を結んでいます。"},
       {"Member 3 joins the same nodes as member 1."}},
      {"a node no member reaches",
       [&] { Retype(NodeX(4), "2000"); },
       [&] { Retype(NodeX(4), "-10"); },
       {"節点 4 にはどの部材もつながっていません。"},
       {"Node 4: no member reaches it."}},
      {"a load on a fixed direction",
       [&] { Retype(LoadX(1), "5"); },
       [&] { Retype(LoadX(1), "0"); },
       {"節点 1 x：固定した方向に荷重が加えられています。"},
       {"Node 1, x: Error! Load applied on fixed point!"}},
      {"no support",
       [&] {
         Click(FixX(1));
         Click(FixZ(1));
         Click(FixZ(2));
       },
       [&] {
         Click(FixX(1));
         Click(FixZ(1));
         Click(FixZ(2));
       },
       {"トラスに支点がありません。"},
       {"The truss has no supports."}},
      {"free to move in x",
       [&] { Click(FixX(1)); },
       [&] { Click(FixX(1)); },
       {"トラスは動きます：トラス全体が x 方向に移動できます。"},
       {"The truss can move: The whole truss can move in x."}},
      {"a member not yet typed",
       [&] { Retype(LeftNode(3), ""); },
       [&] { Retype(LeftNode(3), "3"); },
       {"トラスは動きます：節点 3 が移動できます。"},
       {"The truss can move: Node 3 can move."}},
      {"a misread box",
       [&] { Retype(Area(2), "1828,8"); },
       [&] { Retype(Area(2), "10."); },
       {"部材 2 断面積：1828 と読みました（カンマで数値が終わります）。"},
       {"Member 2 area: Read as 1828: the comma ends the number."}},
  };
  StartWithView();
  TypeTriangle();
  for (const toolkit::Language language : toolkit::testing::kBothLanguages) {
    SCOPED_TRACE(::testing::PrintToString(language));
    const toolkit::testing::ScopedLanguage speaking(language);
    const bool ja = language == toolkit::Language::Japanese;
    View().RefreshNow();
    const std::vector<std::string> none{ja ? "問題は見つかりません。" : "No problems found."};
    ASSERT_EQ(Listed(), none);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      c.cause();
      Settle();
      EXPECT_EQ(Listed(), ja ? c.ja : c.en);
      c.cure();
      Settle();
      EXPECT_EQ(Listed(), none);
    }
  }
}

// Every box the input windows mark as misread is a problem of the view, with
// the box's own tooltip.
TEST_F(ModelViewTest, MarkedBoxesAreListedWithTheirTooltips) {
  StartWithView();
  TypeTriangle();
  Retype(ModulusBox(), "2e5 N");
  Retype(LoadZ(3), "abc");
  Retype(Area(2), "1828,8");
  Settle();
  const std::pair<toolkit::TextBox*, const char*> marked[] = {
      {ModulusBox(), "E0："}, {LoadZ(3), "節点 3 荷重 z："}, {Area(2), "部材 2 断面積："}};
  std::vector<std::string> expected;
  for (const auto& [box, name] : marked) {
    EXPECT_TRUE(box->IsMarked()) << name;
    expected.push_back(name + Edit(box)->toolTip().toStdString());
  }
  EXPECT_EQ(Listed(), expected);
  EXPECT_EQ(expected[0], "E0：200000 と読みました（「N」の前で数値が終わります）。");
  EXPECT_EQ(expected[1], "節点 3 荷重 z：0 と読みました（「abc」は数値ではありません）。");
}

TEST_F(ModelViewTest, AClickSelectsTheRowAndASelectedRowIsHighlighted) {
  StartWithView();
  TypeTriangle();
  Settle();
  QTest::mouseClick(View().Picture(), Qt::LeftButton, {}, View().NodePixel(3));
  QLineEdit* x3 = Edit(NodeX(3));
  EXPECT_EQ(x3->window()->focusWidget(), x3);
  EXPECT_EQ(View().Picked(), (truss::ModelPick{3, 0}));

  const QPoint middle = (View().NodePixel(2) + View().NodePixel(3)) / 2;
  QTest::mouseClick(View().Picture(), Qt::LeftButton, {}, middle);
  QLineEdit* left2 = Edit(LeftNode(2));
  EXPECT_EQ(left2->window()->focusWidget(), left2);
  EXPECT_EQ(View().Picked(), (truss::ModelPick{0, 2}));
  // The member is drawn in the highlight colour: orange, red well above blue.
  Settle();
  const QColor drawn = Picture().pixelColor(middle);
  EXPECT_GT(drawn.red(), 200);
  EXPECT_LT(drawn.blue(), 100);

  // Member 1's left node is fixed: its right node takes the focus.
  QTest::mouseClick(View().Picture(), Qt::LeftButton, {},
                    (View().NodePixel(1) + View().NodePixel(2)) / 2);
  EXPECT_EQ(Edit(RightNode(1))->window()->focusWidget(), Edit(RightNode(1)));
  EXPECT_EQ(View().Picked(), (truss::ModelPick{0, 1}));

  // A box of another row taking the focus moves the highlight there.
  Edit(RightNode(3))->setFocus();
  EXPECT_EQ(View().Picked(), (truss::ModelPick{0, 3}));
  LoadZ(2)->Focus();
  Settle();
  EXPECT_EQ(View().Picked(), (truss::ModelPick{2, 0}));

  // Hovering over a node shows its data.
  const auto hovered = [&](QPoint at) {
    QHelpEvent hover(QEvent::ToolTip, at, View().Picture()->mapToGlobal(at));
    QApplication::sendEvent(View().Picture(), &hover);
    const std::string shown = QToolTip::text().toStdString();
    QToolTip::hideText();
    return shown;
  };
  EXPECT_EQ(hovered(View().NodePixel(3)), "節点 3：x 500、z -500、支持なし、荷重 x 0、z 1000");
}

// The hover texts give a row's data as the boxes hold it, in the window's
// language.
TEST_F(ModelViewTest, HoverTextsGiveTheRowsData) {
  StartWithView();
  TypeTriangle();
  Settle();
  for (const toolkit::Language language : toolkit::testing::kBothLanguages) {
    SCOPED_TRACE(::testing::PrintToString(language));
    const toolkit::testing::ScopedLanguage speaking(language);
    const bool ja = language == toolkit::Language::Japanese;
    const auto hovered = [&](QPoint at) {
      QHelpEvent hover(QEvent::ToolTip, at, View().Picture()->mapToGlobal(at));
      QApplication::sendEvent(View().Picture(), &hover);
      const std::string shown = QToolTip::text().toStdString();
      QToolTip::hideText();
      return shown;
    };
    const QPoint member2 = (View().NodePixel(2) + View().NodePixel(3)) / 2;
    EXPECT_EQ(hovered(View().NodePixel(1)),
              ja ? "節点 1：x 0、z 0、x・z 方向固定、荷重 x 0、z 0"
                 : "Node 1: x 0, z 0; fixed in x and z; loads x 0, z 0");
    EXPECT_EQ(hovered(View().NodePixel(2)), ja ? "節点 2：x 1000、z 0、z 方向固定、荷重 x 0、z 0"
                                               : "Node 2: x 1000, z 0; fixed in z; loads x 0, z 0");
    EXPECT_EQ(hovered(View().NodePixel(3)), ja ? "節点 3：x 500、z -500、支持なし、荷重 x 0、z 1000"
                                               : "Node 3: x 500, z -500; free; loads x 0, z 1000");
    EXPECT_EQ(hovered(member2),
              ja ? "部材 2：節点 2-3、A 10、I 3.333、E/E0 1、長さ 707.107 mm"
                 : "Member 2: nodes 2-3; A 10, I 3.333, E/E0 1; length 707.107 mm");
  }
}

TEST_F(ModelViewTest, ManyChangesInOneTurnRedrawOnce) {
  StartWithView();
  TypeTriangle();
  Settle();
  const int before = View().RefreshCount();
  Click(ResetButton());  // some three hundred texts set back
  Settle();
  EXPECT_EQ(View().RefreshCount(), before + 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"部材 1：節点 1 は使われていません。",
                                                "部材 1：節点 0 は範囲外です。",
                                                "トラスに支点がありません。"}));
}

TEST_F(ModelViewTest, ClosedAtFirstStartThenOpenedByTheShortcutAndRemembered) {
  StartWithView(false);
  EXPECT_EQ(view_.Window(), nullptr);  // not even made while it stays closed
  QTest::keyClick(Edit(NodeX(1)), Qt::Key_M, Qt::ControlModifier);
  Settle();
  ASSERT_TRUE(View().IsVisible());
  EXPECT_EQ(toolkit::ReadSetting(toolkit::kSettingModelViewOpen), "true");
  const ModelViewGeometry place{120, 90, 500, 420};
  View().SetGeometry(place);
  view_.Remember();
  EXPECT_EQ(toolkit::ReadSetting(toolkit::kSettingModelViewGeometry), "120,90,500,420");

  // The next run opens it where it was.
  fenrik::ModelViewCommand next;
  next.Attach(P(), false);
  ASSERT_TRUE(next.Window()->IsVisible());
  EXPECT_EQ(next.Window()->Geometry().width, 500);
  EXPECT_EQ(next.Window()->Geometry().height, 420);
  next.Detach();

  // Closed with its close box, it stays closed at the next start.
  View().Widget()->close();
  EXPECT_EQ(toolkit::ReadSetting(toolkit::kSettingModelViewOpen), "false");
  fenrik::ModelViewCommand after;
  after.Attach(P(), false);
  EXPECT_EQ(after.Window(), nullptr);
  after.Detach();

  // The shortcut closes it again from the element window too.
  View().Show();
  Area(1)->Focus();
  Settle();
  QTest::keyClick(Edit(Area(1)), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(View().IsVisible());
}

TEST(ModelViewGeometry, ASettingThatIsNotFourWholeNumbersIsIgnored) {
  using fenrik::ParseGeometry;
  EXPECT_EQ(ParseGeometry("120,90,500,420"), (ModelViewGeometry{120, 90, 500, 420}));
  EXPECT_EQ(ParseGeometry("-30,-8,640,560"), (ModelViewGeometry{-30, -8, 640, 560}));
  EXPECT_EQ(fenrik::GeometryText({-30, -8, 640, 560}), "-30,-8,640,560");
  for (const char* text : {"", "1,2,3", "1,2,3,4,", "1,2,3,4,5", "a,2,3,4", "1, 2,3,4", "1,2,0,4",
                           "1,2,3,-4", "1,2,3,99999999999"})
    EXPECT_EQ(ParseGeometry(text), std::nullopt) << text;
}

// A remembered place or size is brought within the screen's available area:
// the settings file is not to be trusted with the window's size.
TEST_F(ModelViewTest, APlaceOrSizeBeyondTheScreenIsBroughtWithinIt) {
  StartWithView();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    ModelViewGeometry remembered;
    int width, height;
  } cases[] = {
      {{-5000, 40000, 500, 400}, 500, 400},
      {{0, 0, 100000, 100000}, screen.width(), screen.height()},
      {{0, 0, 2147483647, 2147483647}, screen.width(), screen.height()},
      {{-2147483647, -2147483647, 2147483647, 300}, screen.width(), 300},
  };
  for (const auto& c : cases) {
    const ModelViewGeometry& r = c.remembered;
    SCOPED_TRACE(fenrik::GeometryText(r));
    View().SetGeometry(r);
    const ModelViewGeometry g = View().Geometry();
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_TRUE(screen.contains(QRect(g.left, g.top, g.width, g.height)))
        << g.left << "," << g.top << "," << g.width << "," << g.height;
  }
}

// Chooses the item of the window's context menu whose caption starts so.
void ChooseFromContextMenu(QWidget* window, const QString& caption) {
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions())
      if (!chosen && action->text().startsWith(caption)) {
        chosen = true;
        action->trigger();
      }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          window->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(window, &event);
  EXPECT_TRUE(chosen) << caption.toStdString();
}

TEST_F(ModelViewTest, TheContextMenuOpensAndClosesIt) {
  StartWithView(false);
  ChooseFromContextMenu(toolkit::WidgetOf(P().Form3()), QStringLiteral("モデル表示"));
  EXPECT_TRUE(View().IsVisible());
  // Its own Ctrl+M closes it, as the input windows' does.
  QTest::keyClick(View().Widget(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(View().IsVisible());
  EXPECT_EQ(toolkit::ReadSetting(toolkit::kSettingModelViewOpen), "false");
  ChooseFromContextMenu(toolkit::WidgetOf(P().Form1()), QStringLiteral("モデル表示"));
  EXPECT_TRUE(View().IsVisible());
}

// Its owner may let it go from inside its own handlers: closed by its close
// box or its Ctrl+M, or from a pick. It goes once the handler has returned,
// and the panels it watched carry on.
TEST_F(ModelViewTest, ItsOwnerMayDestroyItFromItsHandlers) {
  StartWithView(false);
  TypeTriangle();
  enum class Way { CloseBox, Shortcut, Pick };
  for (const Way way : {Way::CloseBox, Way::Shortcut, Way::Pick}) {
    SCOPED_TRACE(static_cast<int>(way));
    auto view = std::make_unique<results_window::ModelViewWindow>(P().Panel());
    int handled = 0;
    view->onClosed = [&] {
      ++handled;
      view.reset();
    };
    view->onPick = [&](truss::ModelPick) {
      ++handled;
      view.reset();
    };
    view->Show();
    Settle();
    const QPointer<QWidget> frame = view->Widget();
    if (way == Way::CloseBox) frame->close();
    if (way == Way::Shortcut) QTest::keyClick(frame, Qt::Key_M, Qt::ControlModifier);
    if (way == Way::Pick)
      QTest::mouseClick(view->Picture(), Qt::LeftButton, {}, view->NodePixel(3));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(view, nullptr);
    toolkit::testing::SettleEvents();
    EXPECT_TRUE(frame.isNull());
    Retype(NodeX(3), "250");
    Settle();
    EXPECT_EQ(Shown(NodeX(3)), "250");
  }
}

TEST_F(ModelViewTest, StaysVisibleButPicksNothingWhileTheResultsWindowIsOpen) {
  StartWithView();
  TypeTriangle();
  Click(AnalyzeButton());
  Click(PostProcessButton());
  ASSERT_NE(commands_->Form2(), nullptr);
  Settle();
  EXPECT_TRUE(View().IsVisible());
  EXPECT_FALSE(View().IsEnabled());
  const truss::ModelPick before = View().Picked();
  QTest::mouseClick(View().Picture(), Qt::LeftButton, {}, View().NodePixel(3));
  EXPECT_EQ(View().Picked(), before);
  EXPECT_NE(Edit(NodeX(3))->window()->focusWidget(), Edit(NodeX(3)));
  commands_->Form2()->Window().Close();
  EXPECT_TRUE(View().IsEnabled());
}

TEST_F(ModelViewTest, HeadingAndMenuItemInBothLanguages) {
  for (const auto& [language, heading, item] :
       {std::tuple{toolkit::Language::Japanese, "問題点", "モデル表示"},
        std::tuple{toolkit::Language::English, "Problems", "Model view"}}) {
    const toolkit::testing::ScopedLanguage speaking(language);
    fenrik::ModelViewCommand view;
    InputPanelOptions options = FenrikOptions();
    options.modelView = view.Option();
    Start(std::move(options));
    view.Attach(P(), true);
    const QList<QLabel*> labels = view.Window()->Widget()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text().toStdString(), heading);
    EXPECT_EQ(toolkit::Translated("Form1", captions::kModelViewItem), item);
    view.Detach();
  }
}

}  // namespace
}  // namespace panels::testing
