// Tests of the twip and pixel conversions.
#include "toolkit/twips.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

// Checks the conversions between twips, 1440 to the inch, and pixels. The functions ending in At
// take the resolution as an argument, so their tables hold on any screen, and the last test ties
// the screen versions to them. In the line width table the twips field carries a width in pixels
// at 96 dpi instead.
struct TwipsCase {
  int twips;
  double dpi;
  int pixels;
};

TEST(Twips, ToPixelsAtResolution) {
  // Pixels are twips * dpi / 1440: at 96 dpi, 7 twips give 0.47 and round to 0, while 8 give 0.53
  // and round to 1.
  const TwipsCase cases[] = {
      {15, 96, 1},        {6255, 96, 417}, {4335, 96, 289},  {30, 96, 2},  {7, 96, 0},
      {8, 96, 1},         {-15, 96, -1},   {1440, 120, 120}, {13, 120, 1}, {15, 48, 0},
      {45, 48, 2},        {-45, 48, -2},  // halves to the even neighbour
      {10995, 144, 1100},                 // 1099.5
  };
  for (const TwipsCase& c : cases) {
    EXPECT_EQ(TwipsToPixelsAt(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

TEST(Twips, PixelsBackToTwips) {
  EXPECT_EQ(PixelsToTwipsAt(417, 96), 6255);
  EXPECT_EQ(PixelsToTwipsAt(13, 96), 195);
  EXPECT_EQ(PixelsToTwipsAt(5, 144), 50);
  EXPECT_EQ(PixelsToTwipsAt(1, 192), 8);  // 7.5
}

TEST(Twips, LineWidthsScaleFrom96Dpi) {
  // Widths scale by dpi / 96: 5 at 144 is 7.5, rounded to 8.
  const TwipsCase cases[] = {
      // {pixels at 96, dpi, pixels}
      {1, 96, 1},  {2, 96, 2},  {5, 96, 5}, {2, 144, 3},
      {5, 144, 8}, {5, 120, 6}, {1, 48, 1},  // never thinner than a pixel
      {0, 96, 1},
  };
  for (const TwipsCase& c : cases) {
    EXPECT_EQ(LineWidthAt(c.twips, c.dpi), c.pixels) << c.twips << " px at " << c.dpi;
  }
}

TEST(Twips, ScreenConversionUsesTheLogicalDpi) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
  EXPECT_DOUBLE_EQ(ScreenDpi(), dpi);
  EXPECT_DOUBLE_EQ(PixelsPerTwip(), dpi / 1440.0);
  EXPECT_EQ(TwipsToPixels(1440), static_cast<int>(std::lround(dpi)));
  EXPECT_EQ(TwipsToPixels(6255), TwipsToPixelsAt(6255, dpi));
  if (dpi == 96) {
    EXPECT_EQ(TwipsToPixels(15), 1);
  }
}

}  // namespace
}  // namespace toolkit
