// Form2 itself: its window and legend, the three views that Command1 cycles
// through, the lists and the pictures.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <vector>

#include "results/results_data.h"
#include "results_view/plot_geometry.h"
#include "results_view/post_process.h"
#include "results_window_fixture.h"
#include "toolkit/twips.h"

namespace results_window::testing {
namespace {

using toolkit::TwipsToPixels;

QColor ToQColor(truss::Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QRect PixelRect(const toolkit::Rect& r) {
  return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
               TwipsToPixels(r.height));
}

class Form2Window : public ResultsWindowTest {};

// Form1 and Form3 start at (200, 700) and (800, 100); moved, the window
// follows them, a half twip going to the even neighbour.
TEST_F(Form2Window, OpensHalfwayBetweenTheInputWindows) {
  struct Case {
    int form1Left, form1Top, form3Left, form3Top, left, top;
  };
  const Case cases[] = {{200, 700, 800, 100, 500, 400}, {1200, 903, 3003, 300, 2102, 602}};
  StartFenrik();
  AnalyzeTriangle();
  for (const Case& c : cases) {
    P().Form1().Move(c.form1Left, c.form1Top);
    P().Form3().Move(c.form3Left, c.form3Top);
    PostProcess();
    ASSERT_NE(Form2(), nullptr);
    EXPECT_EQ(Form2()->Window().Left(), c.left);
    EXPECT_EQ(Form2()->Window().Top(), c.top);
    EXPECT_EQ(toolkit::WidgetOf(Form2()->Window())->pos(),
              QPoint(TwipsToPixels(c.left), TwipsToPixels(c.top)));
    CloseForm2();
  }
}

TEST_F(Form2Window, HasItsCaptionFixedSizeAndColours) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  QWidget* window = toolkit::WidgetOf(Form2()->Window());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(),
            "Truss --- Structure, Stresses and Axial Forces of Members and Defloctions of Nodes");
  const QSize client(TwipsToPixels(9300), TwipsToPixels(5715));
  EXPECT_EQ(window->size(), client);
  EXPECT_EQ(window->minimumSize(), client);
  EXPECT_EQ(window->maximumSize(), client);
  EXPECT_FALSE(window->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x00, 0xC0, 0xC0));
  EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 9.75);

  const QFont pictureFont = toolkit::WidgetOf(*ViewPicture(0))->font();
  const QFont listFont = toolkit::WidgetOf(*ViewList(0))->font();
  EXPECT_DOUBLE_EQ(pictureFont.pointSizeF(), 8.25);
  EXPECT_DOUBLE_EQ(listFont.pointSizeF(), 9);
  EXPECT_NE(pictureFont.family(), listFont.family());  // the lists' face is the Japanese fixed one
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(toolkit::WidgetOf(*ViewPicture(k))->font(), pictureFont) << k;
    EXPECT_EQ(toolkit::WidgetOf(*ViewList(k))->font(), listFont) << k;
  }

  auto* button = qobject_cast<QPushButton*>(toolkit::WidgetOf(*ViewButton()));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry(), PixelRect({4680, 5160, 1695, 420}));
  EXPECT_EQ(button->text().remove('\n').toStdString(), "応力・軸力・たわみ表示の切り替え");
  EXPECT_EQ(button->font().family(), listFont.family());
  // Both lines of the caption fit the button.
  EXPECT_LE(QFontMetrics(button->font()).lineSpacing() * 2, button->height());
}

// The pictures are drawn in the size the drawing passes and the picture
// files are computed for; Picture2 and 3 and Text2 and 3 lie over the first.
TEST_F(Form2Window, PicturesAndListsLieOverEachOther) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  for (int k = 0; k < 3; ++k) {
    toolkit::PictureArea& picture = *ViewPicture(k);
    const toolkit::Rect r = picture.GetRect();
    EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), (std::array{120, 120, 6255, 4335}))
        << k;
    EXPECT_EQ(picture.InnerWidth(), truss::kPlotWidth) << k;
    EXPECT_EQ(picture.InnerHeight(), truss::kPlotHeight) << k;
    EXPECT_EQ(toolkit::WidgetOf(picture)->geometry(), PixelRect(r)) << k;
    const toolkit::Rect t = ViewList(k)->GetRect();
    EXPECT_EQ((std::array{t.left, t.top, t.width, t.height}), (std::array{6480, 120, 2655, 5415}))
        << k;
    EXPECT_EQ(toolkit::WidgetOf(*ViewList(k))->geometry(), PixelRect(t)) << k;
  }
  // The back colour, where nothing is drawn: inside the border, at the
  // bottom right of a picture whose model fills its top.
  for (int k = 0; k < 3; ++k) {
    const QImage image = Drawing(Form2()->ViewState() - 1);
    EXPECT_EQ(image.pixelColor(image.width() - 8, image.height() - 8), QColor(0xC0, 0xFF, 0xFF))
        << k;
    Toggle();
  }
}

// The legend, looked at in the window as drawn: each caption where it
// belongs, each line in its colour and width.
TEST_F(Form2Window, LegendAsDesigned) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  struct Caption {
    int index, left, top, width, height;
    const char* text;
    int colour;  // -1: the window's text colour
  };
  const Caption captions[] = {
      {0, 2760, 4650, 3615, 255, "この窓を閉じないとデータ変更はできない．", 0x000000C0},
      {1, 840, 4950, 0, 0, "応力大", -1},
      {2, 960, 5205, 0, 0, "中", -1},
      {3, 960, 5445, 0, 0, "小", -1},
      {4, 120, 4650, 2295, 210, "応力の色は絶対値の大きさ", -1},
      {5, 3000, 5160, 0, 0, "誇張された変形図", 0x00000000},
      {6, 2040, 5400, 0, 0, "圧縮軸力", -1},
      {7, 2040, 5040, 0, 0, "引張軸力", -1},
      {8, 4680, 4920, 1695, 210, "【＊付応力＝座屈】", -1},
  };
  const QFont listFont = toolkit::WidgetOf(*ViewList(0))->font();
  for (const Caption& c : captions) {
    auto* label = qobject_cast<QLabel*>(toolkit::WidgetOf(*LegendCaption(c.index)));
    ASSERT_NE(label, nullptr) << c.index;
    EXPECT_EQ(label->text().toStdString(), c.text) << c.index;
    EXPECT_EQ(label->pos(), QPoint(TwipsToPixels(c.left), TwipsToPixels(c.top))) << c.index;
    if (c.width > 0) {
      EXPECT_EQ(label->size(), QSize(TwipsToPixels(c.width), TwipsToPixels(c.height))) << c.index;
    }
    // A fitted caption is not cut off.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << c.index;
    EXPECT_EQ(label->font().family(), listFont.family()) << c.index;
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25) << c.index;
    EXPECT_FALSE(label->autoFillBackground()) << c.index;  // on the window's back colour
    if (c.colour >= 0) {
      EXPECT_EQ(label->palette().color(QPalette::WindowText), ToQColor(c.colour)) << c.index;
    }
  }

  struct LineCase {
    toolkit::Line* line;
    int x1, y1, x2, y2, width;
    truss::Colour colour;
  };
  const ResultsControls& k = C();
  const truss::Colour text =
      panels::testing::ColourOf(QApplication::palette().color(QPalette::WindowText));
  const LineCase lines[] = {
      {k.line1[0], 240, 5040, 720, 5040, 2, 0x000000FF},
      {k.line1[1], 240, 5280, 720, 5280, 2, 0x0000FFFF},
      {k.line1[2], 240, 5520, 720, 5520, 2, 0x00FF0000},
      {k.separators[0], 1440, 4920, 1440, 5640, 1, 0x00404000},
      {k.separators[1], 2880, 4920, 2880, 5640, 1, 0x00404000},
      {k.separators[2], 4440, 4920, 4440, 5640, 1, 0x00404000},
      {k.line2, 1560, 5280, 2040, 5280, 1, text},
      {k.line1[5], 1800, 5040, 1800, 5260, 5, 0x00FF0000},
      {k.line1[4], 1800, 5280, 1800, 5535, 5, 0x000000FF},
      {k.line1[3], 3000, 5400, 4320, 5400, 2, 0x00FF00FF},
  };
  const QImage window = toolkit::WidgetOf(Form2()->Window())->grab().toImage();
  for (const LineCase& l : lines) {
    const toolkit::Rect r = l.line->GetRect();
    EXPECT_EQ((std::array{r.left, r.top, r.left + r.width, r.top + r.height}),
              (std::array{std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                          std::max(l.y1, l.y2)}))
        << l.x1 << "," << l.y1;
    // Across the line a quarter along (the middle of Line2 meets the bars):
    // exactly its width in its colour.
    const QPoint mid(TwipsToPixels(l.x1 + (l.x2 - l.x1) / 4),
                     TwipsToPixels(l.y1 + (l.y2 - l.y1) / 4));
    const bool horizontal = l.y1 == l.y2;
    int across = 0;
    for (int d = -6; d <= 6; ++d) {
      const QPoint at = horizontal ? mid + QPoint(0, d) : mid + QPoint(d, 0);
      across += window.pixelColor(at) == ToQColor(l.colour);
    }
    EXPECT_EQ(across, toolkit::LineWidthPixels(l.width)) << l.x1 << "," << l.y1;
  }
}

class Form2Views : public ResultsWindowTest {
 protected:
  // The order in which the six controls are shown or hidden.
  class VisibilityLog : public QObject {
   public:
    std::vector<std::pair<QObject*, bool>> events;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::ShowToParent) events.emplace_back(watched, true);
      if (event->type() == QEvent::HideToParent) events.emplace_back(watched, false);
      return false;
    }
  };
};

TEST_F(Form2Views, LoadShowsTheStressView) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  EXPECT_EQ(Form2()->ViewState(), 1);
  EXPECT_EQ(Visible(), ViewSet(1));
  EXPECT_TRUE(ViewButton()->IsEnabled());
}

// Command1 goes 1, 2, 3, 1, ..., setting all six controls on each click, the
// pictures first; what each picture shows stays as it was drawn at load.
TEST_F(Form2Views, Command1CyclesTheViewsAndLeavesTheDrawings) {
  StartFenrik();
  AnalyzeExample("pratt-bridge.dat");
  PostProcess();
  std::array<QImage, 3> drawn;
  drawn[0] = Drawing(0);
  VisibilityLog log;
  for (int k = 0; k < 3; ++k) {
    toolkit::WidgetOf(*ViewPicture(k))->installEventFilter(&log);
    toolkit::WidgetOf(*ViewList(k))->installEventFilter(&log);
  }
  const std::array<int, 7> states = {2, 3, 1, 2, 3, 1, 2};
  for (std::size_t click = 0; click < states.size(); ++click) {
    const int state = states[click];
    log.events.clear();
    Toggle();
    EXPECT_EQ(Form2()->ViewState(), state) << click;
    EXPECT_EQ(Visible(), ViewSet(state)) << click;
    // One picture hidden and one shown, then the same for the lists.
    ASSERT_EQ(log.events.size(), 4u) << click;
    for (int e = 0; e < 4; ++e) {
      const auto& [control, shown] = log.events[e];
      const int which = shown ? state - 1 : (state + 1) % 3;  // shown now, or shown before
      QWidget* expected =
          e < 2 ? toolkit::WidgetOf(*ViewPicture(which)) : toolkit::WidgetOf(*ViewList(which));
      EXPECT_EQ(control, expected) << click << " " << e;
    }
    QImage now = Drawing(state - 1);
    if (drawn[state - 1].isNull()) {
      drawn[state - 1] = now;
    } else {
      EXPECT_EQ(now, drawn[state - 1]) << click;
    }
  }
  for (const QImage& image : drawn) EXPECT_FALSE(image.isNull());
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[1], drawn[2]);
}

class Form2Lists : public ResultsWindowTest {};

TEST_F(Form2Lists, TriangleListsWithItsBucklingMarks) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  EXPECT_EQ(ViewList(0)->Text(),
            " Stress (N/mm^2)\r\n\r\n"
            "   1      50\r\n"
            "   2     -70.71068(*)\r\n"
            "   3     -70.71068(*)\r\n");
  EXPECT_EQ(ViewList(1)->Text(),
            " Axial Force (N)\r\n\r\n"
            "   1      500\r\n"
            "   2     -707.1068\r\n"
            "   3     -707.1068\r\n");
  EXPECT_EQ(ViewList(2)->Text(),
            " z-Displacement (mm)\r\n\r\n"
            "   1      0\r\n"
            "   2      0\r\n"
            "   3      .4785534\r\n");
}

// The panes hold what the results core makes of the report, on a full model.
TEST_F(Form2Lists, FullCapacityListsAreTheCoresLists) {
  StartFenrik();
  AnalyzeExample("warren-full-capacity.dat");
  PostProcess();
  const truss::ResultsReadResult read = truss::ReadResultsFile(program / "Truss.csv");
  ASSERT_TRUE(read) << truss::ReportFaultReason(read.fault);
  EXPECT_EQ(read.data.elementCount, truss::kMaxElements);
  truss::NullCanvas none;
  const truss::ResultsView view =
      truss::PostProcess(read.data, P().E0Value(), toolkit::ButtonTextColour(), none, none, none);
  EXPECT_EQ(ViewList(0)->Text(), view.stressList);
  EXPECT_EQ(ViewList(1)->Text(), view.axialForceList);
  EXPECT_EQ(ViewList(2)->Text(), view.displacementList);
  EXPECT_EQ(ProgramFile("Truss-1.tex"), view.planPicture);
  EXPECT_EQ(ProgramFile("Truss-2.tex"), view.obliquePicture);
}

class Form2Pictures : public ResultsWindowTest {};

// The pratt bridge has members in all three stress classes, tension and
// compression bars, supports and loads.
TEST_F(Form2Pictures, EachPictureHoldsItsColours) {
  StartFenrik();
  AnalyzeExample("pratt-bridge.dat");
  PostProcess();
  constexpr truss::Colour kRed = 0x000000FF, kYellow = 0x0000FFFF, kBlue = 0x00FF0000,
                          kMagenta = 0x00FF00FF, kBlack = 0x00000000;
  struct Expectation {
    int picture;
    truss::Colour colour;
    bool present;
    int tolerance = 0;
  };
  const Expectation expectations[] = {
      // Members in their stress classes, supports and loads in black.
      {0, kRed, true},
      {0, kYellow, true},
      {0, kBlue, true},
      {0, kBlack, true},
      {0, kMagenta, false},
      // Bars blue for tension, red for compression; numbers in magenta,
      // smoothed against the back colour.
      {1, kRed, true},
      {1, kBlue, true},
      {1, kMagenta, true, 0x50},
      {1, kBlack, true},
      {1, kYellow, false},
      // The magenta deformed shape over the undeformed members.
      {2, kMagenta, true},
      {2, kBlack, true},
      {2, kRed, false},
      {2, kYellow, false},
      {2, kBlue, false},
  };
  std::array<QImage, 3> drawn;
  for (int k = 0; k < 3; ++k) {
    drawn[k] = Drawing(Form2()->ViewState() - 1);
    Toggle();
  }
  for (const Expectation& e : expectations) {
    const int pixels = PixelsOf(drawn[e.picture], e.colour, e.tolerance);
    if (e.present) {
      EXPECT_GT(pixels, 20) << "picture " << e.picture + 1 << " colour " << std::hex << e.colour;
    } else {
      EXPECT_EQ(pixels, 0) << "picture " << e.picture + 1 << " colour " << std::hex << e.colour;
    }
  }
}

}  // namespace
}  // namespace results_window::testing
