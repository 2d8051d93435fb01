// The influence line window opened from the results window, through the real
// widgets: the path and the member clicked in the stress view, the picture
// against fenrik-views' rendering of the same line, a vehicle's worst
// position, and what the window says when it cannot draw.
#include "results_window/influence_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-views/influence_views.h"
#include "results_view/plot_geometry.h"
#include "results_window/influence_image.h"
#include "results_window_fixture.h"
#include "support/temp_dir.h"
#include "support/window_texts.h"
#include "toolkit/twips.h"

namespace results_window::testing {
namespace {

class InfluenceWindowTest : public ResultsWindowTest {
 protected:
  // The Pratt bridge analysed and post-processed, the window opened from the
  // stress view's context menu.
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
      if (action->text().toStdString() == "影響線…") return action->trigger();
    ADD_FAILURE() << "no menu item";
  }
  InfluenceWindow* Window() { return Form2() == nullptr ? nullptr : Form2()->Influence(); }
  const InfluenceControls& IC() { return Window()->Controls(); }

  // A left click in the stress view at a point of its drawing (twips).
  void ClickStressView(truss::Point at) {
    QWidget* picture = toolkit::WidgetOf(*ViewPicture(0));
    const int border = toolkit::TwipsToPixels(30);
    QTest::mouseClick(
        picture, Qt::LeftButton, {},
        QPoint(toolkit::TwipsToPixels(at.x) + border, toolkit::TwipsToPixels(at.y) + border));
    toolkit::testing::SettleEvents();
  }
  truss::Point NodePoint(int node) {
    const truss::ResultsData data = ReadPrattReport();
    return truss::PlotGeometry(data).PlanPoint(node);
  }
  truss::ResultsData ReadPrattReport() {
    return truss::ReadResultsFile(program / "Truss.csv").data;
  }
  // The window's picture inside its border.
  QImage Picture() {
    const QImage grabbed = toolkit::WidgetOf(*IC().picture)->grab().toImage();
    const int border = toolkit::TwipsToPixels(30);
    return grabbed.copy(border, border, kViewWidthPixels, kViewHeightPixels)
        .convertToFormat(QImage::Format_RGB32);
  }
};

// Ink: a pixel clearly darker than the pale back colour.
bool Ink(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) < 560; }

// Ink pixels of a with no ink in b within one pixel, and the same the other
// way: the screen draws without smoothing, the rendering with, so a line's
// edge may lie a pixel over.
int Unexplained(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!Ink(a.pixel(x, y))) continue;
      bool found = false;
      for (int v = std::max(0, y - 1); v <= std::min(b.height() - 1, y + 1) && !found; ++v)
        for (int u = std::max(0, x - 1); u <= std::min(b.width() - 1, x + 1) && !found; ++u)
          found = Ink(b.pixel(u, v));
      count += !found;
    }
  return count;
}
int Differing(const QImage& a, const QImage& b) { return Unexplained(a, b) + Unexplained(b, a); }

QImage RenderedSvg(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid());
  QImage image(kViewWidthPixels, kViewHeightPixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

TEST_F(InfluenceWindowTest, NodesAndAMemberClickedInTheStressViewDrawItsLine) {
  OpenOnPratt();
  QWidget* window = toolkit::WidgetOf(Window()->Window());
  EXPECT_EQ(window->windowTitle().toStdString(), "Truss --- Influence Line");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(IC().message->Caption(),
            "応力図で経路の節点を順にクリックし（入力も可）、次に部材をクリックしてください。");

  for (int node = 1; node <= 7; ++node) ClickStressView(NodePoint(node));
  ClickStressView(NodePoint(3));  // a node already on the path is not taken twice
  EXPECT_EQ(Shown(IC().path), "1,2,3,4,5,6,7");
  ASSERT_TRUE(Window()->Lines().has_value());
  EXPECT_EQ(Window()->Lines()->positions.back(), 18000);

  // Member 8, the top chord between nodes 9 and 10: a click on its middle.
  const truss::Point a = NodePoint(9), b = NodePoint(10);
  ClickStressView({(a.x + b.x) / 2, (a.y + b.y) / 2});
  EXPECT_EQ(Shown(IC().member), "8");

  // The same picture as fenrik-views draws, its words in the window's
  // language: the window's against the SVG.
  const truss::InfluencePlotWords japanese{"部材 %1 の影響線（1 N あたりの N）",
                                           "車両：前軸位置 %1 mm、部材軸力 %2 N", "節点"};
  const QImage svg =
      RenderedSvg(RenderInfluence(MemberPlot(*Window()->Lines(), 8), ImageFormat::Svg, japanese));
  EXPECT_LE(Differing(Picture(), svg), 50);
  // fenrik-views' file keeps its English; the English window draws that.
  const QImage english =
      RenderedSvg(RenderInfluence(MemberPlot(*Window()->Lines(), 8), ImageFormat::Svg));
  EXPECT_GT(Differing(Picture(), english), 100);
  {
    const toolkit::testing::ScopedLanguage scoped(toolkit::Language::English);
    Retype(IC().member, "8");
    EXPECT_LE(Differing(Picture(), english), 50);
  }
  Retype(IC().member, "8");
  // The check sees another member's line.
  const QImage other =
      RenderedSvg(RenderInfluence(MemberPlot(*Window()->Lines(), 19), ImageFormat::Svg));
  EXPECT_GT(Differing(Picture(), other), 500);

  // Two 50 kN axles 3 m apart: the chord is compressed most, -2.5 x 50 kN,
  // with the axles at 9 and 6 m.
  Retype(IC().vehicle, "50000@0,50000@3000");
  ASSERT_TRUE(Window()->Worst().has_value());
  EXPECT_NEAR(Window()->Worst()->smallest.value, -125000, 1);
  EXPECT_EQ(Window()->Worst()->smallest.front, 9000);
  EXPECT_NE(IC().worst->Caption().find("、最小 -125000 N（前軸位置 9000 mm）"), std::string::npos)
      << IC().worst->Caption();
  EXPECT_GT(Differing(Picture(), svg), 100);  // the vehicle drawn above the line

  // A typed path and member replace the clicked ones.
  Retype(IC().path, "7, 6, 5, 4, 3, 2, 1");
  Retype(IC().member, "3");
  ASSERT_TRUE(Window()->Lines().has_value());
  EXPECT_EQ(Window()->Lines()->path.front(), 7);
  Click(IC().clearPath);
  EXPECT_EQ(Shown(IC().path), "");
  EXPECT_FALSE(Window()->Lines().has_value());
}

// The focus in one of the window's boxes as the user gives it.
void FocusBox(toolkit::TextBox* box) {
  QLineEdit* edit = panels::testing::Edit(box);
  QApplication::setActiveWindow(edit->window());
  edit->setFocus(Qt::MouseFocusReason);
  toolkit::testing::SettleEvents();
}

// A click in the stress view picks for the window only while its path or
// member box asks for one, and the message says what it changed.
TEST_F(InfluenceWindowTest, AClickPicksOnlyWhileTheWindowAsksAndSaysWhatChanged) {
  OpenOnPratt();
  const auto middle = [&](int a, int b) {
    const truss::Point p = NodePoint(a), q = NodePoint(b);
    return truss::Point{(p.x + q.x) / 2, (p.y + q.y) / 2};
  };
  ClickStressView(NodePoint(1));
  EXPECT_EQ(Shown(IC().path), "1");
  // One node is no path yet: said after the pick.
  EXPECT_EQ(IC().message->Caption(),
            "節点 1 を経路に加えました。経路には 2 つ以上の節点が必要です。");
  ClickStressView(NodePoint(2));
  ClickStressView(NodePoint(1));
  EXPECT_EQ(Shown(IC().path), "1,2");
  EXPECT_EQ(IC().message->Caption(), "節点 1 はすでに経路にあります。");
  ClickStressView(middle(9, 10));
  EXPECT_EQ(Shown(IC().member), "8");
  EXPECT_EQ(IC().message->Caption(), "部材 8 を選びました。");

  // Typing the vehicle, a click in the stress view only focuses it.
  FocusBox(IC().vehicle);
  Retype(IC().vehicle, "50000@0");
  ClickStressView(NodePoint(3));
  ClickStressView(middle(2, 3));
  EXPECT_EQ(Shown(IC().path), "1,2");
  EXPECT_EQ(Shown(IC().member), "8");
  ASSERT_TRUE(Window()->Worst().has_value());

  // The member box asks for members only: a node's click is no pick.
  FocusBox(IC().member);
  ClickStressView(NodePoint(3));
  EXPECT_EQ(Shown(IC().path), "1,2");
  ClickStressView(middle(2, 3));
  EXPECT_EQ(Shown(IC().member), "2");
  FocusBox(IC().path);
  ClickStressView(NodePoint(3));
  EXPECT_EQ(Shown(IC().path), "1,2,3");
  {
    const toolkit::testing::ScopedLanguage scoped(toolkit::Language::English);
    ClickStressView(NodePoint(4));
    EXPECT_EQ(IC().message->Caption(), "Node 4 joins the path.");
  }
}

// The save items write influence.csv and vehicle.csv as fenrik-batch
// influence writes them, and the picture as fenrik-views draws it.
TEST_F(InfluenceWindowTest, SavesItsFilesAsTheCommandsWriteThem) {
  OpenOnPratt();
  truss::testing::TempDir dir;
  std::ostringstream out, err;
  ASSERT_EQ(fenrik::batch::RunCommandLine(
                {"influence", std::string(FENRIK_EXAMPLES_DIR) + "/pratt-bridge.dat",
                 dir.File("batch"), "--path", "1,2,3,4,5,6,7", "--vehicle", "50000@0,50000@3000"},
                out, err),
            0)
      << err.str();
  ASSERT_EQ(fenrik::views::WriteInfluenceViews(dir.File("batch"), {8}, ImageFormat::Svg, out, err),
            0)
      << err.str();

  std::vector<toolkit::SaveFileQuestion> asked;
  std::string answer;
  toolkit::SetSaveFileHandler([&](const toolkit::SaveFileQuestion& q) {
    asked.push_back(q);
    return toolkit::SaveFileAnswer{true, answer, 0};
  });
  const auto choose = [&](const std::string& caption, const std::string& path) {
    answer = path;
    for (QAction* action : toolkit::WidgetOf(*IC().picture)->actions())
      if (action->text().toStdString() == caption) return action->trigger();
    ADD_FAILURE() << "no item " << caption;
  };
  // Nothing to save yet: said, nothing asked.
  choose("influence.csv を保存…", dir.File("none.csv"));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(IC().message->Caption(), "保存する影響線がありません。");

  Retype(IC().path, "1,2,3,4,5,6,7");
  Retype(IC().member, "8");
  Retype(IC().vehicle, "50000@0,50000@3000");
  choose("influence.csv を保存…", dir.File("influence.csv"));
  choose("vehicle.csv を保存…", dir.File("vehicle.csv"));
  choose("図を保存…", dir.File("member-8.svg"));
  toolkit::SetSaveFileHandler({});
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].name, "influence");
  EXPECT_EQ(asked[2].name, "influence-member-8");
  EXPECT_EQ(ReadFile(dir.File("influence.csv")), ReadFile(dir.File("batch") + "/influence.csv"));
  EXPECT_EQ(ReadFile(dir.File("vehicle.csv")), ReadFile(dir.File("batch") + "/vehicle.csv"));
  EXPECT_EQ(ReadFile(dir.File("member-8.svg")),
            ReadFile(dir.File("batch") + "/influence-member-8.svg"));
}

TEST_F(InfluenceWindowTest, SaysWhyItDrawsNothing) {
  OpenOnPratt();
  EXPECT_EQ(IC().note->Caption(), "");  // the panels are as analysed
  const struct {
    const char* path;
    const char* member;
    const char* vehicle;
    std::string message;
  } cases[] = {
      {"1,2,13", "8", "", "節点 13 は使われていません。"},
      {"1,2,1", "8", "", "節点 1 が 2 回あります。"},
      {"1,2,3", "22", "", "この番号の部材はありません。"},
      {"1,2,3", "8", "5@10", "軸 1：前軸のオフセットが 0 ではありません。"},
      {"1,2,3", "8", "5@0,5@0", "軸 2：前の軸より後ろにありません。"},
  };
  for (const auto& c : cases) {
    Retype(IC().path, c.path);
    Retype(IC().member, c.member);
    Retype(IC().vehicle, c.vehicle);
    EXPECT_EQ(IC().message->Caption(), c.message) << c.path << " " << c.member << " " << c.vehicle;
  }
  {  // English in an English window, as before
    const toolkit::testing::ScopedLanguage english(toolkit::Language::English);
    Retype(IC().vehicle, "");
    Retype(IC().path, "1,2,13");
    EXPECT_EQ(IC().message->Caption(), "node 13 is not in use");
    Retype(IC().path, "1,2,3");
    Retype(IC().vehicle, "5@10");
    EXPECT_EQ(IC().message->Caption(), "axle 1: the front axle's offset is not 0");
  }
  CloseForm2();

  // A node moved after the Analyze: the line is still that Analyze's model's,
  // and the window says so.
  Retype(NodeX(12), "15500");
  PostProcess();
  ChooseMenuItem();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(IC().note->Caption(),
            "データは最後の Analyze から変更されています。影響線はその時のモデルのものです。");
  Retype(IC().path, "1,2,3,4,5,6,7");
  Retype(IC().member, "8");
  EXPECT_TRUE(Window()->Lines().has_value());
  CloseForm2();

  // A new session shows the report it finds, but has no model of its own.
  RestartFenrik();
  PostProcess();
  ChooseMenuItem();
  ASSERT_NE(Window(), nullptr);
  Retype(IC().path, "1,2,3");
  EXPECT_EQ(IC().message->Caption(),
            "Analyze のモデルがありません。Analyze してから開いてください。");
  EXPECT_FALSE(Window()->Lines().has_value());
}

// Every caption set, English in place of Japanese, and fitting where it
// stands, with the note and a message showing.
TEST_F(InfluenceWindowTest, CaptionsFitInBothLanguages) {
  StartFenrik();
  AnalyzeExample("pratt-bridge.dat");
  Retype(NodeX(12), "15500");  // so that the note shows
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  std::vector<std::string> captions[2];
  for (const toolkit::Language language : toolkit::testing::kBothLanguages) {
    const toolkit::testing::ScopedLanguage scoped(language);
    Form2()->OpenInfluence();
    ASSERT_NE(Window(), nullptr);
    Retype(IC().path, "1,2,3,4,5,6,7");
    Retype(IC().member, "8");
    Retype(IC().vehicle, "50000@0,50000@1500");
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
