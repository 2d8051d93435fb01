// Tests of the model view's drawing pass: the fit, the colours of problems
// and of the picked row, picking, and the tooltip texts.
#include "results_view/model_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "results_view/action_marks.h"
#include "support/triangle.h"

namespace truss {
namespace {

using Kind = RecordingCanvas::Primitive::Kind;

class ModelDrawingTest : public ::testing::Test {
 protected:
  ModelDrawingTest() {
    testing::TypeTriangle(panel_);
    model_ = ReadPanelModel(panel_);
  }
  // The lines drawn between two points, either way round.
  static std::vector<RecordingCanvas::Primitive> LinesBetween(const RecordingCanvas& canvas,
                                                              Point a, Point b) {
    std::vector<RecordingCanvas::Primitive> found;
    for (const auto& p : canvas.Primitives()) {
      if (p.kind != Kind::Line) continue;
      if ((Point{p.x1, p.y1} == a && Point{p.x2, p.y2} == b) ||
          (Point{p.x1, p.y1} == b && Point{p.x2, p.y2} == a))
        found.push_back(p);
    }
    return found;
  }
  PanelTexts panel_;
  PanelModel model_;
};

TEST_F(ModelDrawingTest, FitsTheTrussWithItsAspectKeptAndZDownward) {
  for (const auto& [width, height] : {std::pair{6000, 4000}, {3000, 6000}, {12000, 2000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const ModelDrawing d(model_, width, height);
    const Point p1 = d.NodePoint(1), p2 = d.NodePoint(2), p3 = d.NodePoint(3);
    EXPECT_EQ(p1.y, p2.y);
    EXPECT_GT(p2.x, p1.x);
    EXPECT_LT(p3.y, p1.y);  // z -500 is up
    EXPECT_NEAR(p3.x, (p1.x + p2.x) / 2.0, 1);
    // 1000 mm across, 500 mm up: the same scale both ways.
    EXPECT_NEAR(p1.y - p3.y, (p2.x - p1.x) / 2.0, 1);
    for (const Point p : {p1, p2, p3}) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, width);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, height);
    }
    // The truss fills one direction of the room left inside the margins.
    const double across = p2.x - p1.x, up = p1.y - p3.y;
    const int margin = std::min({750, width / 4, height / 4});
    EXPECT_TRUE(std::abs(across - (width - 2 * margin)) <= 1 ||
                std::abs(up - (height - 2 * margin)) <= 1);
  }
}

TEST_F(ModelDrawingTest, DrawsProblemsInRedAndThePickedRowHighlighted) {
  panel_.SetText(3, ElementText::Left, "2");  // member 3 now doubles member 1
  model_ = ReadPanelModel(panel_);
  const ModelDrawing d(model_, 6000, 4000);
  RecordingCanvas canvas;
  d.Draw(canvas, FindModelProblems(panel_), {0, 2});
  const Point p1 = d.NodePoint(1), p2 = d.NodePoint(2), p3 = d.NodePoint(3);
  const auto doubled = LinesBetween(canvas, p1, p2);
  ASSERT_EQ(doubled.size(), 2u);
  for (const auto& line : doubled) EXPECT_EQ(line.colour, kModelProblemRed) << line;
  const auto picked = LinesBetween(canvas, p2, p3);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].colour, kModelHighlight);
  EXPECT_EQ(picked[0].width, 5);
  // The load at node 3 is an arrow downward in the load colour, with its value.
  const auto& all = canvas.Primitives();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& p) {
    return p.kind == Kind::Line && Point{p.x1, p.y1} == p3 && p.x2 == p3.x && p.y2 > p3.y &&
           p.colour == kModelLoadColour;
  }));
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [](const auto& p) { return p.kind == Kind::Text && p.text == "1000"; }));
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& p) {
    return p.kind == Kind::Text && p.text.ends_with(" mm");
  }));
}

TEST_F(ModelDrawingTest, ALoadOnAFixedDirectionIsDrawnInRed) {
  panel_.SetText(2, NodeText::LoadZ, "500");
  model_ = ReadPanelModel(panel_);
  const ModelDrawing d(model_, 6000, 4000);
  RecordingCanvas canvas;
  d.Draw(canvas, FindModelProblems(panel_), {});
  const Point p2 = d.NodePoint(2);
  const auto& all = canvas.Primitives();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& p) {
    return p.kind == Kind::Line && Point{p.x1, p.y1} == p2 && p.y2 > p2.y && p.x2 == p2.x &&
           p.colour == kModelProblemRed;
  }));
}

TEST_F(ModelDrawingTest, PicksTheNodeOrMemberUnderAPoint) {
  const ModelDrawing d(model_, 6000, 4000);
  const Point p1 = d.NodePoint(1), p2 = d.NodePoint(2);
  EXPECT_EQ(d.PickAt(p1.x + 20, p1.y - 20, 100), (ModelPick{1, 0}));
  const Point mid = Midpoint(p1, p2);
  EXPECT_EQ(d.PickAt(mid.x, mid.y + 60, 100), (ModelPick{0, 1}));
  EXPECT_EQ(d.PickAt(mid.x, mid.y + 300, 100), (ModelPick{}));
}

TEST_F(ModelDrawingTest, OneNodeOrNoneIsDrawnWithoutFailing) {
  for (const char* x : {"-10", "1e300"}) {
    PanelTexts panel;
    panel.SetText(1, NodeText::X, x);
    panel.SetText(2, NodeText::X, "-1e300");
    const PanelModel model = ReadPanelModel(panel);
    const ModelDrawing d(model, 6000, 4000);
    RecordingCanvas canvas;
    d.Draw(canvas, FindModelProblems(panel), {});
    EXPECT_FALSE(canvas.Primitives().empty());
  }
}

// The actions are drawn in their colour: a settlement's arrow, support and
// value, a spring's zigzag, a roller on its surface and the members' labels;
// a model without actions has nothing of that colour.
TEST_F(ModelDrawingTest, DrawsTheActionsInTheirColour) {
  auto count = [](const RecordingCanvas& canvas, Kind kind) {
    return std::count_if(
        canvas.Primitives().begin(), canvas.Primitives().end(),
        [&](const auto& p) { return p.kind == kind && p.colour == kActionColour; });
  };
  auto texts = [](const RecordingCanvas& canvas) {
    std::vector<std::string> found;
    for (const auto& p : canvas.Primitives())
      if (p.kind == Kind::Text && p.colour == kActionColour) found.push_back(p.text);
    return found;
  };
  {
    RecordingCanvas plain;
    ModelDrawing(model_, 6000, 4000).Draw(plain, {}, {});
    EXPECT_EQ(count(plain, Kind::Line) + count(plain, Kind::Circle) + count(plain, Kind::Text), 0);
  }
  model_.actions.settlements = {{2, kDirectionZ, 12.5}};
  model_.actions.springs = {{3, kDirectionX, 2500}};
  model_.actions.inclines = {{3, 30}};
  model_.actions.temperatures = {{1, 40, std::nullopt}};
  model_.actions.misfits = {{1, -3}, {9, 1}};  // member 9 is not in use: left out
  RecordingCanvas canvas;
  ModelDrawing drawing(model_, 6000, 4000);
  drawing.Draw(canvas, {}, {});
  EXPECT_EQ(texts(canvas), (std::vector<std::string>{"12.5 mm", "\u0394T 40 K", "e \u22123 mm"}));
  EXPECT_EQ(count(canvas, Kind::Circle), 1);  // the roller
  // The settled support stands at the end of its arrow, under node 2.
  const Point node2 = drawing.NodePoint(2);
  const Point settled{node2.x, node2.y + 260};
  EXPECT_EQ(LinesBetween(canvas, node2, settled).size(), 1u);
  EXPECT_EQ(LinesBetween(canvas, settled, {settled.x - 50, settled.y + 100}).size(), 1u);
  // The labels lie under member 1's midpoint, one a line.
  const Point mid = Midpoint(drawing.NodePoint(1), node2);
  for (const auto& p : canvas.Primitives())
    if (p.kind == Kind::Text && p.colour == kActionColour && p.text != "12.5 mm") {
      EXPECT_LT(std::abs(p.x1 - mid.x), 400) << p;
    }
}

}  // namespace
}  // namespace truss
