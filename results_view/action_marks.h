// The actions drawn beside a truss, the same in the model view and the
// results views: a settlement as an arrow along the settled direction with
// the support drawn again where it settled to and its value; a spring as a
// zigzag to the ground; an inclined roller on its surface; a member's
// temperature change and misfit as labels, "ΔT 40 K" and "e −3 mm".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/actions.h"
#include "results_view/canvas.h"
#include "results_view/plot_geometry.h"

namespace truss {

inline constexpr Colour kActionColour = 0x00800080;  // purple

struct ActionPlaces {
  // Where node i is drawn (index i - 1); none for a node not drawn.
  std::vector<std::optional<Point>> nodes;
  // Member j's end nodes (index j - 1), 0 for an end that names no node.
  std::vector<std::pair<int, int>> members;
  // Where a settled support is drawn, by node (index i - 1); none draws it
  // at the end of its arrow (the deformed shape draws it at the displaced node).
  std::vector<std::optional<Point>> settledNodes;
};

// Draws every action on a node or member that has a place, in kActionColour,
// width 1; actions naming nodes or members without one are left out.
void DrawActions(Canvas& canvas, const Actions& actions, const ActionPlaces& places);

// The labels: "ΔT 40 K" and "e −3 mm" (the minus sign U+2212).
std::string TemperatureLabel(const TemperatureChange& t);
std::string MisfitLabel(const Misfit& m);

}  // namespace truss
