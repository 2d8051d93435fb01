// Tests of the picture areas: size, persistent drawing, line widths, text.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"
#include "toolkit/twips.h"

namespace toolkit {
namespace {

const QColor kBack(0xC0, 0xFF, 0xFF);  // &H00FFFFC0&

// A picture area the size of the results window's, in a shown window.
class Picture : public ::testing::Test {
 protected:
  Picture() {
    window->SetClientSize(9300, 5715);
    picture.SetRect({120, 120, 6255, 4335});
    picture.SetBackColour(0x00FFFFC0);
    window->Show();
  }

  QImage Shot() { return WidgetOf(picture)->grab().toImage(); }
  // The pixel of the grabbed area at a point given in twips from the inner corner.
  static QPoint At(int x, int y) {
    const int border = TwipsToPixels(30);
    return QPoint(border + TwipsToPixels(x), border + TwipsToPixels(y));
  }
  static int Count(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    }
    return count;
  }

  std::unique_ptr<Window> window = CreateWindow();
  PictureArea& picture = window->AddPictureArea();
};

TEST_F(Picture, InnerSizeLeavesAThirtyTwipBorder) {
  EXPECT_EQ(picture.InnerWidth(), 6195);
  EXPECT_EQ(picture.InnerHeight(), 4275);
  const QSize outer = WidgetOf(picture)->size();
  EXPECT_EQ(outer, QSize(TwipsToPixels(6255), TwipsToPixels(4335)));
  const QImage shot = Shot();
  // Inside the border the back colour shows right up to the edge of the inner area.
  EXPECT_EQ(shot.pixelColor(At(0, 0)), kBack);
  EXPECT_EQ(shot.pixelColor(At(6195, 4275) - QPoint(1, 1)), kBack);
  EXPECT_NE(shot.pixelColor(At(0, 0) - QPoint(1, 1)), kBack);
}

TEST_F(Picture, DrawingPersistsWhileHidden) {
  picture.SetDrawColour(0x000000FF);
  picture.SetLineWidth(2);
  picture.DrawLine(300, 600, 3000, 600);
  picture.SetVisible(false);
  picture.SetDrawColour(0x00FF0000);
  picture.DrawCircle(1500, 2000, 450);  // drawn while hidden
  picture.SetVisible(true);
  const QImage shot = Shot();
  EXPECT_EQ(shot.pixelColor(At(1500, 600)), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(At(1500 + 450, 2000)), QColor(Qt::blue));
  EXPECT_EQ(shot.pixelColor(At(1500, 2000 - 450)), QColor(Qt::blue));
  EXPECT_EQ(shot.pixelColor(At(1500, 2000)), kBack);  // circles are not filled

  // Hidden again, it still paints what it holds.
  picture.SetVisible(false);
  EXPECT_EQ(Shot().pixelColor(At(1500, 600)), QColor(Qt::red));
}

TEST_F(Picture, LineWidthIsInPixelsAt96Dpi) {
  for (int width : {1, 2, 5}) {
    picture.Clear();
    picture.SetDrawColour(0x000000FF);
    picture.SetLineWidth(width);
    picture.DrawLine(300, 1500, 3000, 1500);
    const QImage shot = Shot();
    int thickness = 0;
    for (int y = 0; y < shot.height(); ++y)
      thickness += shot.pixelColor(At(1500, 0).x(), y) == QColor(Qt::red);
    EXPECT_EQ(thickness, LineWidthPixels(width)) << width;
  }
}

// A line of no length (a member without axial force) is a dot of the pen's
// width, about as wide as it is high.
TEST_F(Picture, LineOfNoLengthIsADot) {
  for (int width : {1, 5}) {
    picture.Clear();
    picture.SetDrawColour(0x000000FF);
    picture.SetLineWidth(width);
    picture.DrawLine(1500, 1500, 1500, 1500);
    const QImage shot = Shot();
    int across = 0, down = 0;
    for (int x = 0; x < shot.width(); ++x) across += shot.pixelColor(x, At(0, 1500).y()) == Qt::red;
    for (int y = 0; y < shot.height(); ++y) down += shot.pixelColor(At(1500, 0).x(), y) == Qt::red;
    EXPECT_GE(across, LineWidthPixels(width) - 1) << width;
    EXPECT_LE(across, LineWidthPixels(width) + 1) << width;
    EXPECT_GE(down, LineWidthPixels(width) - 1) << width;
    EXPECT_LE(down, LineWidthPixels(width) + 1) << width;
  }
}

TEST_F(Picture, TextHangsFromItsTopLeftCorner) {
  picture.SetFont({Font::Family::Serif, 8.25});
  picture.SetDrawColour(0x00000000);
  picture.DrawText(1500, 1500, "W12");
  const QImage shot = Shot();
  QRect ink;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixelColor(x, y) != kBack && QRect(At(600, 600), At(6000, 4000)).contains(x, y)) {
        ink |= QRect(x, y, 1, 1);
      }
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  const QPoint corner = At(1500, 1500);
  EXPECT_GE(ink.left(), corner.x());
  EXPECT_GE(ink.top(), corner.y());
  EXPECT_LE(ink.left() - corner.x(), 3);
  EXPECT_LE(ink.top() - corner.y(), QFontMetrics(WidgetOf(picture)->font()).ascent());
}

TEST_F(Picture, ClearErasesAndBackColourKeepsTheDrawing) {
  picture.SetDrawColour(0x000000FF);
  picture.DrawLine(300, 600, 3000, 600);
  picture.SetBackColour(0x00FFFFFF);
  QImage shot = Shot();
  EXPECT_EQ(shot.pixelColor(At(1500, 600)), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(At(1500, 1200)), QColor(Qt::white));

  picture.Clear();
  shot = Shot();
  EXPECT_EQ(Count(shot, QColor(Qt::red)), 0);
}

TEST_F(Picture, ResizingKeepsTheDrawing) {
  picture.SetDrawColour(0x000000FF);
  picture.DrawLine(300, 600, 3000, 600);
  picture.SetRect({120, 120, 8000, 5000});
  EXPECT_EQ(picture.InnerWidth(), 7940);
  picture.DrawLine(7000, 4500, 7800, 4500);  // only inside the larger area
  const QImage shot = Shot();
  EXPECT_EQ(shot.pixelColor(At(1500, 600)), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(At(7400, 4500)), QColor(Qt::red));
}

}  // namespace
}  // namespace toolkit
