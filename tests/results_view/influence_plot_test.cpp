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

std::vector<RecordingCanvas::Primitive> Drawn(const InfluencePlot& plot, Colour colour, Kind kind,
                                              const InfluencePlotWords& words = {}) {
  RecordingCanvas canvas;
  DrawInfluencePlot(plot, canvas, words);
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

// A label is about 80 twips a character wide and 180 high.
bool Crosses(const RecordingCanvas::Primitive& text, const RecordingCanvas::Primitive& line) {
  const int left = text.x1, right = text.x1 + static_cast<int>(text.text.size()) * 80;
  const int top = text.y1, bottom = text.y1 + 180;
  const int from = std::max(left, std::min(line.x1, line.x2));
  const int to = std::min(right, std::max(line.x1, line.x2));
  if (from > to) return false;
  const auto yAt = [&](int x) {
    return line.x2 == line.x1
               ? line.y1
               : line.y1 + (line.y2 - line.y1) * double(x - line.x1) / (line.x2 - line.x1);
  };
  const double lo = std::min(yAt(from), yAt(to)), hi = std::max(yAt(from), yAt(to));
  return hi >= top && lo <= bottom;
}

// Each ordinate's label stands clear of the line, on its far side, whichever
// way the line runs and however close the nodes; the zero line's own "0"
// only where no ordinate label says it at the path's start.
TEST(InfluencePlotTest, OrdinateLabelsStandClearOfTheLine) {
  InfluencePlot close = TopChord();
  close.nodes.clear();
  close.positions.clear();
  close.ordinates.clear();
  for (int k = 0; k <= 16; ++k) {
    close.nodes.push_back(k + 1);
    close.positions.push_back(1000.0 * k);
    close.ordinates.push_back(k % 3 == 0 ? -0.2 * k - 0.1 : 0.15 * k - 1);
  }
  InfluencePlot raised = TopChord();
  raised.ordinates = {0.4, -0.5, -1, 1.5, 1, -0.5, 0};
  const struct {
    const char* name;
    InfluencePlot plot;
    bool zeroLabel;
  } cases[] = {{"top chord", TopChord(), false},
               {"close nodes", close, true},
               {"raised start", raised, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto blue = Drawn(c.plot, kBlue, Kind::Line);
    const auto texts = Drawn(c.plot, kBlack, Kind::Text);
    for (const auto& text : texts)
      for (const auto& line : blue) EXPECT_FALSE(Crosses(text, line)) << text << " on " << line;
    const int zeroLabels =
        static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& t) {
          return t.text == "0" && t.x1 + 80 < blue.front().x1;
        }));
    EXPECT_EQ(zeroLabels, c.zeroLabel ? 1 : 0);
  }
  // The top chord: "0" once at node 1 and once at node 7, above the line.
  const auto texts = Drawn(TopChord(), kBlack, Kind::Text);
  const int zero = Drawn(TopChord(), kBlack, Kind::Line)[0].y1;
  int zeros = 0;
  for (const auto& t : texts) {
    if (t.text != "0") continue;
    ++zeros;
    EXPECT_LT(t.y1 + 180, zero) << t;
  }
  EXPECT_EQ(zeros, 2);
  for (const auto& t : texts) {
    if (t.text == "-1.5") {
      EXPECT_GT(t.y1, Drawn(TopChord(), kBlue, Kind::Line)[2].y2) << t;
    }
  }
}

// A window passes the picture's words in its language.
TEST(InfluencePlotTest, TheWordsAreTheCallersWhereGiven) {
  InfluencePlot plot = TopChord();
  plot.axles = {{50000, 0}};
  plot.front = 9000;
  plot.value = -75000;
  InfluencePlotWords words;
  words.title = "部材 %1 の影響線 (N/N)";
  words.vehicle = "車両：前軸 %1 mm，軸力 %2 N";
  words.node = "節点";
  std::vector<std::string> black, red;
  for (const auto& p : Drawn(plot, kBlack, Kind::Text, words)) black.push_back(p.text);
  for (const auto& p : Drawn(plot, kRed, Kind::Text, words)) red.push_back(p.text);
  EXPECT_EQ(black.front(), "部材 8 の影響線 (N/N)");
  EXPECT_TRUE(Has(black, "節点"));
  EXPECT_FALSE(Has(black, "node"));
  EXPECT_TRUE(Has(red, "車両：前軸 9000 mm，軸力 -75000 N"));
  EXPECT_EQ(InfluencePlotTitle(plot), "Influence line of member 8 (N per N)");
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
