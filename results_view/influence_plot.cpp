// The influence line's drawing pass.
#include "results_view/influence_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "model/text_fill.h"
#include "results_view/plot_geometry.h"

namespace truss {
namespace {

// The frame of the line, in twips: room for the title and the vehicle above,
// the ordinate labels left and the node numbers below.
constexpr int kLeft = 750;
constexpr int kRight = kPlotWidth - 350;
constexpr int kTop = 1350;
constexpr int kBottom = kPlotHeight - 600;
constexpr int kNodeRow = kPlotHeight - 420;
constexpr int kArrowTop = 900;
constexpr int kArrowTip = 1180;
constexpr int kCharWidth = 80;  // about one digit of the pictures' font
constexpr int kLineHeight = 180;

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// digits significant digits; a value within rounding of 0 beside the scale
// is 0. Labels stay short where path nodes are close.
std::string Short(double v, double scale, int digits = 3) {
  if (std::fabs(v) <= 1e-9 * scale) return "0";
  return NumberText(v, Significant(digits));
}

// Text centred on x.
void Centred(Canvas& c, int x, int top, const std::string& text) {
  c.Text(x - static_cast<int>(text.size()) * kCharWidth / 2, top, text);
}

}  // namespace

std::string InfluencePlotTitle(const InfluencePlot& plot, const InfluencePlotWords& words) {
  return FillPlaceholders(words.title, {std::to_string(plot.member)});
}

void DrawInfluencePlot(const InfluencePlot& plot, Canvas& c, const InfluencePlotWords& words) {
  c.SetDrawColour(kBlack);
  c.SetLineWidth(1);
  c.Text(120, 60, InfluencePlotTitle(plot, words));
  if (plot.positions.size() < 2 || plot.ordinates.size() != plot.positions.size()) return;

  const double length = plot.positions.back();
  double lo = 0, hi = 0;
  for (const double v : plot.ordinates) lo = std::min(lo, v), hi = std::max(hi, v);
  const double scale = std::max(hi, -lo);
  if (hi - lo <= 1e-9 * scale || scale == 0) hi = lo + 1;  // a line of zeros: 0 at the bottom
  const auto X = [&](double s) { return Round(kLeft + s / length * (kRight - kLeft)); };
  const auto Y = [&](double v) { return Round(kTop + (hi - v) / (hi - lo) * (kBottom - kTop)); };

  // The zero line, its label, and a thin ordinate at every path node. The
  // zero line's label stays out where the first node's own "0" stands.
  const int zero = Y(0);
  c.Line(kLeft, zero, kRight, zero);
  if (Short(plot.ordinates.front(), scale) != "0")
    c.Text(kLeft - 2 * kCharWidth - 60, zero - kLineHeight / 2, "0");
  const double spacing = static_cast<double>(kRight - kLeft) / (plot.positions.size() - 1);
  // The line's height at x (in twips, down), between the path's ends.
  const auto LineAt = [&](int x) {
    std::size_t k = 1;
    while (k + 1 < plot.positions.size() && X(plot.positions[k]) < x) ++k;
    const int x0 = X(plot.positions[k - 1]), x1 = X(plot.positions[k]);
    const double y0 = Y(plot.ordinates[k - 1]), y1 = Y(plot.ordinates[k]);
    if (x <= x0 || x1 <= x0) return Round(y0);
    if (x >= x1) return Round(y1);
    return Round(y0 + (y1 - y0) * (x - x0) / (x1 - x0));
  };
  for (std::size_t k = 0; k < plot.positions.size(); ++k) {
    const int x = X(plot.positions[k]);
    const int y = Y(plot.ordinates[k]);
    c.Line(x, zero, x, y);
    Centred(c, x, kNodeRow, std::to_string(plot.nodes.size() > k ? plot.nodes[k] : 0));
    // Centred on the ordinate, kept in the picture; above the line where
    // the point is at or over the zero line, below it where it is under,
    // clear of the line wherever it runs under the label; every other label
    // one line further out where the nodes stand close.
    const bool up = plot.ordinates[k] >= 0;
    const int stagger = spacing < 700 && k % 2 == 1 ? kLineHeight : 0;
    const std::string label = Short(plot.ordinates[k], scale);
    const int width = static_cast<int>(label.size()) * kCharWidth;
    const int left = std::clamp(x - width / 2, 60, kPlotWidth - 60 - width);
    int reach = y;  // the line's highest (up) or lowest point under the label
    for (const int at : {left, left + width / 2, left + width}) {
      const int under = LineAt(at);
      reach = up ? std::min(reach, under) : std::max(reach, under);
    }
    c.Text(left, up ? reach - kLineHeight - 10 - stagger : reach + 10 + stagger, label);
  }
  Centred(c, (kLeft + kRight) / 2, kNodeRow + kLineHeight, words.node);

  c.SetDrawColour(kBlue);
  c.SetLineWidth(2);
  for (std::size_t k = 1; k < plot.positions.size(); ++k)
    c.Line(X(plot.positions[k - 1]), Y(plot.ordinates[k - 1]), X(plot.positions[k]),
           Y(plot.ordinates[k]));

  if (plot.axles.empty()) {
    c.SetDrawColour(kBlack);
    c.SetLineWidth(1);
    return;
  }
  // The vehicle: an arrow per axle on the path, joined where it stands.
  c.SetDrawColour(kRed);
  c.SetLineWidth(1);
  c.Text(120, 60 + kLineHeight + 40,
         FillPlaceholders(words.vehicle, {Short(plot.front, 1, 6), Short(plot.value, 1, 6)}));
  int first = kRight + 1, last = kLeft - 1;
  for (std::size_t i = 0; i < plot.axles.size(); ++i) {
    const InfluencePlot::Axle& axle = plot.axles[i];
    const double s = plot.front - axle.offset;
    if (s < 0 || s > length) continue;
    const int x = X(s);
    first = std::min(first, x);
    last = std::max(last, x);
    c.Line(x, kArrowTop, x, kArrowTip);
    c.Line(x - 40, kArrowTip - 80, x, kArrowTip);
    c.Line(x + 40, kArrowTip - 80, x, kArrowTip);
    // In kN, every other one a line higher: axles stand close.
    Centred(c, x, kArrowTop - kLineHeight - 10 - (i % 2 == 1 ? kLineHeight : 0),
            Short(axle.load / 1000, 1, 6) + " kN");
  }
  if (first < last) c.Line(first, kArrowTop, last, kArrowTop);
  c.SetDrawColour(kBlack);
}

}  // namespace truss
