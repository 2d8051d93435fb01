// The influence picture, drawn as the views are into a PNG, SVG or PDF file
// of their size, then through the atomic writer.
#include "results_window/influence_image.h"

#include <QPainter>
#include <cmath>

#include "results_window/painter_canvas.h"
#include "results_window/results_window.h"
#include "toolkit/qt_support.h"

namespace results_window {

// Copies the path and its positions, then takes the ordinates of the quantity that is both a
// member force and numbered as asked; the number alone does not select one, since a quantity has a
// kind as well. With no match the ordinates stay empty.
truss::InfluencePlot MemberPlot(const truss::design::InfluenceLines& lines, int member) {
  truss::InfluencePlot plot;
  plot.member = member;
  plot.nodes = lines.path;
  plot.positions = lines.positions;
  for (const truss::design::Quantity& q : lines.quantities)
    if (q.kind == truss::design::QuantityKind::kMemberForce && q.number == member)
      plot.ordinates = q.ordinates;
  return plot;
}

void PlaceVehicle(truss::InfluencePlot& plot, const truss::design::Vehicle& vehicle, double largest,
                  double largestAt, double smallest, double smallestAt) {
  // Emptied first, so that a plot already carrying a vehicle gets the new axles instead of both
  // sets.
  plot.axles.clear();
  for (const truss::design::Axle& a : vehicle.axles) plot.axles.push_back({a.load, a.offset});
  // Compared by magnitude, but the signed value is kept: with largest 120 and smallest -300, value
  // is -300 and front is smallestAt. A tie keeps the largest.
  const bool smallestWorse = std::fabs(smallest) > std::fabs(largest);
  plot.front = smallestWorse ? smallestAt : largestAt;
  plot.value = smallestWorse ? smallest : largest;
}

std::string InfluenceFileStem(int member) { return "influence-member-" + std::to_string(member); }

void DrawInfluence(QPainter& painter, const truss::InfluencePlot& plot,
                   const truss::InfluencePlotWords& words) {
  // The background is painted before the plot, which it would otherwise cover.
  painter.fillRect(0, 0, kViewWidthPixels, kViewHeightPixels,
                   toolkit::qt::ToQColor(kPictureBackColour));
  PainterCanvas canvas(painter, toolkit::qt::MakeQFont(kPictureFont));
  truss::DrawInfluencePlot(plot, canvas, words);
}

std::string RenderInfluence(const truss::InfluencePlot& plot, ImageFormat format,
                            const truss::InfluencePlotWords& words) {
  return RenderPicture([&](QPainter& painter) { DrawInfluence(painter, plot, words); },
                       InfluenceFileStem(plot.member), format);
}

truss::WriteResult SaveInfluence(const truss::InfluencePlot& plot, ImageFormat format,
                                 const std::string& path, truss::FileSystem& fs) {
  // The picture is complete in memory before the writer is called, so drawing never works on the
  // target file.
  return truss::WriteFileAtomically(path, RenderInfluence(plot, format), fs);
}

}  // namespace results_window
