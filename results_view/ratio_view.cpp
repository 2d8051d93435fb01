// The member check's picture on the stress view's plan.
#include "results_view/ratio_view.h"

#include "model/number_forms.h"
#include "model/unreachable.h"
#include "results_view/plot_geometry.h"
#include "results_view/post_process.h"

namespace truss {

namespace {

constexpr Colour kOrange = 0x000080FF;

}  // namespace

RatioBand BandOf(double ratio) {
  if (ratio <= 0.5) return RatioBand::UpToHalf;
  if (ratio <= 0.8) return RatioBand::UpTo08;
  if (ratio <= 1) return RatioBand::UpTo1;
  return RatioBand::Over1;  // NaN too: no comparison holds for it
}

Colour BandColour(RatioBand band) {
  switch (band) {
    case RatioBand::UpToHalf:
      return kBlue;
    case RatioBand::UpTo08:
      return kGreen;
    case RatioBand::UpTo1:
      return kOrange;
    case RatioBand::Over1:
      return kRed;
  }
  Unreachable();
}

void DrawRatioView(const ResultsData& data, std::span<const double> ratios, Colour drawColour,
                   Canvas& canvas) {
  canvas.SetDrawColour(drawColour);
  canvas.SetLineWidth(1);
  const PlotGeometry g(data);
  canvas.SetLineWidth(2);
  for (int i = 1; i <= data.elementCount; ++i) {
    const Element& e = data.elements[i - 1];
    const Point p1 = g.PlanPoint(e.left), p2 = g.PlanPoint(e.right);
    const std::size_t k = static_cast<std::size_t>(i - 1);
    canvas.SetDrawColour(k < ratios.size() ? BandColour(BandOf(ratios[k])) : drawColour);
    canvas.Line(p1.x, p1.y, p2.x, p2.y);
    canvas.SetDrawColour(drawColour);
    const Point m = Midpoint(p1, p2);
    canvas.Text(m.x, m.y, StrForm(static_cast<std::int16_t>(i)));
  }
  DrawSupportsAndLoads(data, drawColour, canvas);
  canvas.SetLineWidth(1);
}

}  // namespace truss
