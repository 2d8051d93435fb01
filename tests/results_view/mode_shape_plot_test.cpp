// The mode shape's drawing pass: the truss and its shape fitted into the
// picture, the shape a tenth of the truss's size, the title.
#include "results_view/mode_shape_plot.h"

#include <gtest/gtest.h>

#include "results_view/plot_geometry.h"

namespace truss {
namespace {

using Kind = RecordingCanvas::Primitive::Kind;

TEST(ModeShapePlot, DrawsTheTrussAndItsShapeATenthOfItsSizeInsideThePicture) {
  // A bar 4000 mm long whose right end moves up by the shape's 1 mm.
  const ModeShapePlot plot{"Mode 1: 2.5 Hz", {{0, 0}, {4000, 0}}, {{1, 2}}, {0, 0, 0, -1}};
  RecordingCanvas canvas;
  DrawModeShape(plot, canvas);
  const auto& p = canvas.Primitives();
  ASSERT_EQ(p.size(), 5u);  // title, the bar, its shape, two node marks
  EXPECT_EQ(p[0].kind, Kind::Text);
  EXPECT_EQ(p[0].text, "Mode 1: 2.5 Hz");
  const auto& still = p[1];
  const auto& moved = p[2];
  EXPECT_EQ(moved.width, 2);
  EXPECT_NE(still.colour, moved.colour);
  // The left end stays; the right end rises by a tenth of the span.
  EXPECT_EQ(moved.x1, still.x1);
  EXPECT_EQ(moved.y1, still.y1);
  const double span = still.x2 - still.x1;
  EXPECT_NEAR(still.y2 - moved.y2, span / 10, 1);
  for (const auto& q : p) {
    if (q.kind != Kind::Line) continue;
    for (const int x : {q.x1, q.x2}) EXPECT_TRUE(x >= 0 && x <= kPlotWidth);
    for (const int y : {q.y1, q.y2}) EXPECT_TRUE(y >= 0 && y <= kPlotHeight);
  }
}

TEST(ModeShapePlot, ASwingingShapeMovesOverATrussThatStaysPut) {
  // The bar's right end swings up and down; the bar itself is drawn in the
  // same place at every step, the shape scaled by the swing.
  const ModeShapePlot plot{"Mode 1: 2.5 Hz", {{0, 0}, {4000, 0}}, {{1, 2}}, {0, 0, 0, -1}};
  RecordingCanvas up, down, rest;
  DrawModeShape(plot, up, 1.0);
  DrawModeShape(plot, down, -1.0);
  DrawModeShape(plot, rest, 0.0);
  const auto& u = up.Primitives();
  const auto& d = down.Primitives();
  const auto& r = rest.Primitives();
  ASSERT_EQ(u.size(), 5u);
  ASSERT_EQ(d.size(), 5u);
  ASSERT_EQ(r.size(), 5u);
  for (const auto* p : {&d, &r}) {
    EXPECT_EQ((*p)[1].x1, u[1].x1);
    EXPECT_EQ((*p)[1].y1, u[1].y1);
    EXPECT_EQ((*p)[1].x2, u[1].x2);
    EXPECT_EQ((*p)[1].y2, u[1].y2);
  }
  const int still = u[1].y2;
  EXPECT_LT(u[2].y2, still);
  EXPECT_NEAR(d[2].y2 - still, still - u[2].y2, 1);
  EXPECT_EQ(r[2].y2, still);
  for (const auto* p : {&u, &d}) {
    for (const int y : {(*p)[2].y1, (*p)[2].y2}) EXPECT_TRUE(y >= 0 && y <= kPlotHeight);
  }
}

TEST(ModeShapePlot, AShapeThatDoesNotFitTheNodesDrawsTheTitleAlone) {
  const ModeShapePlot plot{"Mode 2: 7 Hz", {{0, 0}, {1000, 0}}, {{1, 2}}, {0, 1}};
  RecordingCanvas canvas;
  DrawModeShape(plot, canvas);
  ASSERT_EQ(canvas.Primitives().size(), 1u);
  EXPECT_EQ(canvas.Primitives()[0].text, "Mode 2: 7 Hz");
}

}  // namespace
}  // namespace truss
