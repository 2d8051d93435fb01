// A member's influence line as a picture: the plot made from the influence
// lines (and a vehicle's extremes), and written as a PNG, SVG or PDF file of
// the results views' size, as fenrik-views and the influence window show it.
#pragma once

#include <string>

#include "design/influence.h"
#include "design/vehicle.h"
#include "model/atomic_file.h"
#include "results_view/influence_plot.h"
#include "results_window/view_image.h"

class QPainter;

namespace results_window {

// The member's line over the path; no vehicle.
truss::InfluencePlot MemberPlot(const truss::design::InfluenceLines& lines, int member);

// The vehicle placed where the member's force is largest in magnitude: at
// the largest value's position, or the smallest's where that is larger in
// magnitude.
void PlaceVehicle(truss::InfluencePlot& plot, const truss::design::Vehicle& vehicle, double largest,
                  double largestAt, double smallest, double smallestAt);

// "influence-member-8".
std::string InfluenceFileStem(int member);

// Draws the plot on a painter whose coordinates are pixels at 96 DPI, on the
// pictures' back colour, in their font; in English unless given other words.
void DrawInfluence(QPainter& painter, const truss::InfluencePlot& plot,
                   const truss::InfluencePlotWords& words = {});

// The file's bytes. Needs a QGuiApplication.
std::string RenderInfluence(const truss::InfluencePlot& plot, ImageFormat format,
                            const truss::InfluencePlotWords& words = {});

// Writes it to path through a temporary file that then replaces it.
truss::WriteResult SaveInfluence(const truss::InfluencePlot& plot, ImageFormat format,
                                 const std::string& path,
                                 truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace results_window
