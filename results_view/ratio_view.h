// The member check's picture: the plan of the truss as the stress view draws
// it, each member in the colour of the band its ratio falls in.
#pragma once

#include <span>

#include "model/colours.h"
#include "results/results_data.h"
#include "results_view/canvas.h"

namespace truss {

// Ratios up to 0.5, up to 0.8, up to 1, and beyond 1 (a member that fails).
enum class RatioBand { UpToHalf, UpTo08, UpTo1, Over1 };
inline constexpr RatioBand kRatioBands[] = {RatioBand::UpToHalf, RatioBand::UpTo08,
                                            RatioBand::UpTo1, RatioBand::Over1};

// A ratio that is not a number (no allowable stress to compare with) is
// taken as beyond 1.
RatioBand BandOf(double ratio);
// Blue, green, orange, red.
Colour BandColour(RatioBand band);

// Draws on the canvas, first set to drawColour and width 1, as the stress
// view does: each member 2 pixels wide in the colour of its ratio's band with
// its number at its midpoint, then the supports and the loads. ratios holds
// one ratio per element of data (element j is ratios[j - 1]); a member
// without one is drawn in the drawing colour.
void DrawRatioView(const ResultsData& data, std::span<const double> ratios, Colour drawColour,
                   Canvas& canvas);

}  // namespace truss
