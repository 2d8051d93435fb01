// The influence line's drawing pass, as the primitives it leaves on a canvas.
#include "results_view/influence_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace truss {
namespace {

using Kind = RecordingCanvas::Primitive::Kind;

// Member 8 of the Pratt bridge: 0 at the supports, -1.5 at midspan.
InfluencePlot TopChord() {
  InfluencePlot plot;
  plot.member = 8;
  plot.nodes = {1, 2, 3, 4, 5, 6, 7};
  plot.positions = {0, 3000, 6000, 9000, 12000, 15000, 18000};
  plot.ordinates = {0, -0.5, -1, -1.5, -1, -0.5, 1e-15};
  return plot;
}

std::vector<RecordingCanvas::Primitive> Drawn(const InfluencePlot& plot, Colour colour, Kind kind) {
  RecordingCanvas canvas;
  DrawInfluencePlot(plot, canvas);
  std::vector<RecordingCanvas::Primitive> chosen;
  for (const auto& p : canvas.Primitives())
    if (p.colour == colour && p.kind == kind) chosen.push_back(p);
  return chosen;
}

std::vector<std::string> Texts(const InfluencePlot& plot, Colour colour) {
  std::vector<std::string> texts;
  for (const auto& p : Drawn(plot, colour, Kind::Text)) texts.push_back(p.text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(InfluencePlotTest, TheLineRunsThroughItsOrdinatesPositiveUp) {
  InfluencePlot plot = TopChord();
  const auto line = Drawn(plot, kBlue, Kind::Line);
  ASSERT_EQ(line.size(), 6u);
  for (std::size_t k = 1; k < line.size(); ++k) {
    EXPECT_EQ(line[k].x1, line[k - 1].x2);
    EXPECT_EQ(line[k].y1, line[k - 1].y2);
    EXPECT_GT(line[k].x2, line[k].x1);  // left to right along the path
    EXPECT_EQ(line[k].width, 2);
  }
  // The zero line: the first black line, under which the compression hangs.
  const auto black = Drawn(plot, kBlack, Kind::Line);
  ASSERT_FALSE(black.empty());
  const int zero = black[0].y1;
  EXPECT_EQ(black[0].y2, zero);
  EXPECT_EQ(black[0].x1, line.front().x1);
  EXPECT_EQ(black[0].x2, line.back().x2);
  EXPECT_EQ(line.front().y1, zero);
  EXPECT_GT(line[2].y2, line[1].y2);  // -1.5 lower than -1
  EXPECT_EQ(line.back().y2, zero);    // rounding's 1e-15 is 0
  // Midspan is the lowest point and lies at the plot's foot: the whole
  // height holds the range from -1.5 to 0.
  EXPECT_EQ(std::max_element(line.begin(), line.end(),
                             [](const auto& a, const auto& b) { return a.y2 < b.y2; }) -
                line.begin(),
            2);

  // Turned over, it rises above the zero line instead.
  for (double& v : plot.ordinates) v = -v;
  const auto up = Drawn(plot, kBlue, Kind::Line);
  EXPECT_LT(up[2].y2, Drawn(plot, kBlack, Kind::Line)[0].y1);
}

TEST(InfluencePlotTest, TitleNodesAndOrdinatesAreLabelled) {
  const std::vector<std::string> texts = Texts(TopChord(), kBlack);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Influence line of member 8 (N per N)");
  for (const char* label : {"1", "4", "7", "-0.5", "-1", "-1.5", "0", "node"})
    EXPECT_TRUE(Has(texts, label)) << label;
  EXPECT_TRUE(Texts(TopChord(), kRed).empty());  // no vehicle
  EXPECT_TRUE(Drawn(TopChord(), kRed, Kind::Line).empty());
}

TEST(InfluencePlotTest, TheVehicleStandsOverThePathAtItsPosition) {
  InfluencePlot plot = TopChord();
  plot.axles = {{50000, 0}, {50000, 3000}, {20000, 12000}};  // the last off the path
  plot.front = 9000;
  plot.value = -125000;
  const auto arrows = Drawn(plot, kRed, Kind::Line);
  ASSERT_EQ(arrows.size(), 2u * 3 + 1);  // shaft and head per axle, the body
  const auto blue = Drawn(plot, kBlue, Kind::Line);
  // The front axle's shaft over node 4, the second's over node 3.
  EXPECT_EQ(arrows[0].x1, blue[2].x2);
  EXPECT_EQ(arrows[3].x1, blue[1].x2);
  EXPECT_LT(arrows[0].y2, Drawn(plot, kBlack, Kind::Line)[0].y1);  // above the line
  const std::vector<std::string> red = Texts(plot, kRed);
  EXPECT_TRUE(Has(red, "Vehicle: front axle at 9000 mm, force -125000 N"));
  EXPECT_EQ(std::count(red.begin(), red.end(), "50 kN"), 2);
  EXPECT_FALSE(Has(red, "20 kN"));
}

}  // namespace
}  // namespace truss
