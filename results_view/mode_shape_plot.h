// A mode shape of vibration or of buckling drawn over the undeformed truss,
// onto a canvas of the results pictures' size.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/colours.h"
#include "model/truss_model.h"
#include "results_view/canvas.h"

namespace truss {

// The undeformed truss's colour, and the shape's.
inline constexpr Colour kModeUndeformedColour = 0x00A0A0A0;
inline constexpr Colour kModeShapeColour = kBlue;

struct ModeShapePlot {
  std::string title;  // "Mode 1: 2.345 Hz", as the caller words it; none drawn when empty
  std::vector<NodeCoord> nodes;
  std::vector<std::pair<int, int>> members;  // end nodes, from 1
  std::vector<double> shape;                 // x and z per node, node 1 first
};

// The undeformed truss in thin grey, the shape in thick blue, its nodes
// marked: the shape scaled so that its largest component is a tenth of the
// truss's larger extent (or of 1000 mm for a truss in one point), both fitted
// with a margin into the inner area (kPlotWidth x kPlotHeight), z down; the
// title at the top left.
// While the shape swings, swing is the share of its drawn amplitude shown
// now, -1 to 1: the fit then takes the whole swing either way, so that the
// undeformed truss stays where it is from one step to the next.
void DrawModeShape(const ModeShapePlot& plot, Canvas& canvas,
                   std::optional<double> swing = std::nullopt);

}  // namespace truss
