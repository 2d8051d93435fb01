// Tests of the member check's picture: the bands of the ratios, and the plan
// drawn as the stress view draws it with the members in their band colours.
#include "results_view/ratio_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "results_fixtures.h"
#include "results_view/post_process.h"

namespace truss {
namespace {

using Primitive = RecordingCanvas::Primitive;
using testing::AnalysedExample;
using testing::TriangleResults;

constexpr Colour kButton = 0x00102030;

TEST(RatioBands, EachLimitBelongsToTheBandBelowIt) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double ratio;
    RatioBand band;
  } cases[] = {
      {0, RatioBand::UpToHalf},
      {0.5, RatioBand::UpToHalf},
      {std::nextafter(0.5, 1), RatioBand::UpTo08},
      {0.8, RatioBand::UpTo08},
      {std::nextafter(0.8, 1), RatioBand::UpTo1},
      {1, RatioBand::UpTo1},
      {std::nextafter(1.0, 2), RatioBand::Over1},
      {inf, RatioBand::Over1},
      {std::nan(""), RatioBand::Over1},
  };
  for (const auto& c : cases) EXPECT_EQ(BandOf(c.ratio), c.band) << c.ratio;

  std::vector<Colour> colours;
  for (RatioBand band : kRatioBands) colours.push_back(BandColour(band));
  EXPECT_EQ(colours, (std::vector<Colour>{kBlue, kGreen, 0x000080FF, kRed}));
}

// The stress view with its member lines recoloured: the same primitives in
// the same order, only a member line's colour told by its ratio's band.
TEST(RatioView, IsTheStressViewWithTheMembersInTheirBandColours) {
  for (const ResultsData& data : {TriangleResults(), AnalysedExample("pratt-bridge.dat")}) {
    std::vector<double> ratios;
    for (int j = 0; j < data.elementCount; ++j) ratios.push_back(0.3 * j);
    RecordingCanvas stress, force, shape, ratio;
    (void)PostProcess(data, data.reportE0, kButton, stress, force, shape);
    DrawRatioView(data, ratios, kButton, ratio);

    std::vector<Primitive> expected = stress.Primitives();
    int member = 0;
    for (Primitive& p : expected) {
      if (p.kind != Primitive::Kind::Line || p.width != 2 || member >= data.elementCount) continue;
      // The stress pass draws each member's line before its number.
      p.colour = BandColour(BandOf(ratios[static_cast<std::size_t>(member++)]));
      if (member == data.elementCount) break;
    }
    EXPECT_EQ(ratio.Primitives(), expected);
    EXPECT_EQ(ratio.DrawColour(), kButton);
    EXPECT_EQ(ratio.LineWidth(), 1);
  }
}

TEST(RatioView, AMemberWithoutARatioIsDrawnInTheDrawingColour) {
  const ResultsData data = TriangleResults();
  RecordingCanvas canvas;
  DrawRatioView(data, std::vector<double>{2.0}, kButton, canvas);
  std::vector<Colour> memberColours;
  for (const Primitive& p : canvas.Primitives())
    if (p.kind == Primitive::Kind::Line && p.width == 2 && memberColours.size() < 3)
      memberColours.push_back(p.colour);
  EXPECT_EQ(memberColours, (std::vector<Colour>{kRed, kButton, kButton}));
}

}  // namespace
}  // namespace truss
