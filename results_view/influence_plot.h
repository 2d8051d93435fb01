// The influence line of one member over its path, drawn onto a canvas of
// the results pictures' size, with a vehicle above it where one is given.
#pragma once

#include <string>
#include <vector>

#include "results_view/canvas.h"

namespace truss {

struct InfluencePlot {
  int member = 0;
  std::vector<int> nodes;         // the path, in order
  std::vector<double> positions;  // s of each path node, mm, increasing from 0
  std::vector<double> ordinates;  // the member's force per N of load there
  struct Axle {
    double load = 0;    // N
    double offset = 0;  // mm behind the front axle
  };
  std::vector<Axle> axles;  // the vehicle, front first; none drawn when empty
  double front = 0;         // the front axle's position, mm
  double value = 0;         // the member's force with the vehicle there, N
};

// The picture's words. %1 in the title stands for the member; %1 and %2 in
// the vehicle's line for the front axle's position (mm) and the force (N).
// English unless the caller passes its own, as a window in its language.
struct InfluencePlotWords {
  std::string title = "Influence line of member %1 (N per N)";
  std::string vehicle = "Vehicle: front axle at %1 mm, force %2 N";
  std::string node = "node";
};

// "Influence line of member 8 (N per N)".
std::string InfluencePlotTitle(const InfluencePlot& plot, const InfluencePlotWords& words = {});

// The title, the zero line, the line through the ordinates (positive up)
// with each ordinate labelled at its node on the side away from the line
// (above a positive one, below a negative one) and the node numbers below; the
// vehicle's axles on the path as arrows above it with their loads, and the
// front axle's position and the force it gives. Coordinates in twips on the
// picture's inner area (kPlotWidth x kPlotHeight).
void DrawInfluencePlot(const InfluencePlot& plot, Canvas& canvas,
                       const InfluencePlotWords& words = {});

}  // namespace truss
