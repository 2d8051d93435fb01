// Twips and pixels at a given resolution; the toolkit's own conversions use
// the screen's logical DPI (96 when there is no screen).
#pragma once

namespace toolkit {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kReferenceDpi = 96.0;

// Halves go to the even neighbour, as drawing coordinates do elsewhere.
int TwipsToPixelsAt(int twips, double dpi);
int PixelsToTwipsAt(int pixels, double dpi);
// A line width given in pixels at 96 DPI, at least one pixel.
int LineWidthAt(int pixelsAt96, double dpi);

double ScreenDpi();
int PixelsToTwips(int pixels);
int LineWidthPixels(int pixelsAt96);

}  // namespace toolkit
