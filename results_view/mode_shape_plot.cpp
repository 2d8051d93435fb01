// The mode shape's drawing pass.
#include "results_view/mode_shape_plot.h"

#include <algorithm>
#include <cmath>

#include "model/colours.h"
#include "results_view/plot_geometry.h"

namespace truss {
namespace {

constexpr int kMargin = 450;
constexpr int kTitleRoom = 400;
constexpr int kNodeMark = 30;

}  // namespace

void DrawModeShape(const ModeShapePlot& plot, Canvas& c, std::optional<double> swing) {
  c.SetDrawColour(kBlack);
  c.SetLineWidth(1);
  if (!plot.title.empty()) c.Text(120, 60, plot.title);
  const std::size_t n = plot.nodes.size();
  if (n == 0 || plot.shape.size() != 2 * n) return;

  double xmin = plot.nodes[0].x, xmax = xmin, zmin = plot.nodes[0].z, zmax = zmin;
  for (const NodeCoord& p : plot.nodes) {
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
  }
  double largest = 0;
  for (const double v : plot.shape) largest = std::max(largest, std::fabs(v));
  const double extent = std::max({xmax - xmin, zmax - zmin, 0.0});
  const double amplitude = largest > 0 ? 0.1 * (extent > 0 ? extent : 1000) / largest : 0;
  const auto movedBy = [&](double factor) {
    std::vector<NodeCoord> points(n);
    for (std::size_t i = 0; i < n; ++i)
      points[i] = {plot.nodes[i].x + factor * plot.shape[2 * i],
                   plot.nodes[i].z + factor * plot.shape[2 * i + 1]};
    return points;
  };
  const auto take = [&](const std::vector<NodeCoord>& points) {
    for (const NodeCoord& p : points) {
      xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
      zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
    }
  };
  take(movedBy(amplitude));
  if (swing) take(movedBy(-amplitude));
  const std::vector<NodeCoord> moved = movedBy(amplitude * swing.value_or(1.0));
  const double width = kPlotWidth - 2 * kMargin;
  const double height = kPlotHeight - 2 * kMargin - kTitleRoom;
  const double spanX = std::max(xmax - xmin, 1e-9), spanZ = std::max(zmax - zmin, 1e-9);
  const double scale = std::min(width / spanX, height / spanZ);
  // Centred in the area below the title.
  const double left = kMargin + (width - scale * (xmax - xmin)) / 2;
  const double top = kMargin + kTitleRoom + (height - scale * (zmax - zmin)) / 2;
  const auto at = [&](const NodeCoord& p) {
    return Point{Nearest(left + scale * (p.x - xmin)), Nearest(top + scale * (p.z - zmin))};
  };
  const auto draw = [&](const std::vector<NodeCoord>& points) {
    for (const auto& [a, b] : plot.members) {
      if (a < 1 || b < 1 || a > static_cast<int>(n) || b > static_cast<int>(n)) continue;
      const Point p = at(points[a - 1]), q = at(points[b - 1]);
      c.Line(p.x, p.y, q.x, q.y);
    }
  };
  c.SetDrawColour(kModeUndeformedColour);
  draw(plot.nodes);
  c.SetDrawColour(kModeShapeColour);
  c.SetLineWidth(2);
  draw(moved);
  for (const NodeCoord& p : moved) {
    const Point q = at(p);
    c.Circle(q.x, q.y, kNodeMark);
  }
}

}  // namespace truss
