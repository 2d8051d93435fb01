// The twip and pixel conversions, at a given resolution and on the screen.
#include "toolkit/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "toolkit/toolkit.h"

namespace toolkit {

namespace {

// Flooring first keeps the remainder in 0 to 1 for negative values too: -2.5 gives -3 and 0.5, and
// the tie goes to -2.
int RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest > 0.5) return static_cast<int>(down) + 1;
  if (rest < 0.5) return static_cast<int>(down);
  // A tie takes whichever neighbour is even: at 144 DPI, 25 twips are 2.5 pixels and become 2,
  // while 35 are 3.5 and become 4.
  return static_cast<int>(std::fmod(down, 2.0) == 0.0 ? down : down + 1);
}

}  // namespace

int TwipsToPixelsAt(int twips, double dpi) { return RoundHalfEven(twips * dpi / kTwipsPerInch); }

int PixelsToTwipsAt(int pixels, double dpi) { return RoundHalfEven(pixels * kTwipsPerInch / dpi); }

// One pixel at 48 DPI would round from 0.5 to 0; the minimum keeps it at 1.
int LineWidthAt(int pixelsAt96, double dpi) {
  return std::max(1, RoundHalfEven(pixelsAt96 * dpi / kReferenceDpi));
}

double ScreenDpi() {
  if (qGuiApp == nullptr) return kReferenceDpi;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kReferenceDpi;
  const double dpi = screen->logicalDotsPerInch();
  // PixelsToTwips divides by this result, so it must stay above zero.
  return dpi > 0 ? dpi : kReferenceDpi;
}

int TwipsToPixels(int twips) { return TwipsToPixelsAt(twips, ScreenDpi()); }

// Left unrounded, unlike TwipsToPixels.
double PixelsPerTwip() { return ScreenDpi() / kTwipsPerInch; }

int PixelsToTwips(int pixels) { return PixelsToTwipsAt(pixels, ScreenDpi()); }

int LineWidthPixels(int pixelsAt96) { return LineWidthAt(pixelsAt96, ScreenDpi()); }

}  // namespace toolkit
