// The model view's picture: the truss the panels hold now, drawn onto a
// canvas as the results views draw theirs (twips, y down, the same support
// triangles), fitted to the canvas with its aspect kept. It needs no
// analysis: nodes, members, supports, loads, the axes and a scale bar, with
// the problems in red and the selected row highlighted.
#pragma once

#include <string>
#include <vector>

#include "model/model_problems.h"
#include "results_view/canvas.h"
#include "results_view/plot_geometry.h"

namespace truss {

inline constexpr Colour kModelProblemRed = kRed;
inline constexpr Colour kModelHighlight = 0x000080FF;   // orange
inline constexpr Colour kModelLoadColour = 0x00A00000;  // dark blue
inline constexpr Colour kModelNumberColour = 0x00404040;

// What the user picked: a node row, an element row, or nothing (0, 0).
struct ModelPick {
  int node = 0;
  int member = 0;
  bool operator==(const ModelPick&) const = default;
};

class ModelDrawing {
 public:
  // The model fitted into a canvas of width x height twips. Nodes whose
  // coordinates are not finite are left out of the fit and not drawn.
  ModelDrawing(const PanelModel& model, int width, int height);
  ModelDrawing(PanelModel&&, int, int) = delete;  // it keeps a reference

  // Where node n (1-based, in use) is drawn.
  Point NodePoint(int node) const;
  bool NodeDrawn(int node) const;
  // Millimetres per twip on the canvas.
  double MillimetresPerTwip() const { return 1.0 / scale_; }

  // The whole picture. Nodes and members that a problem names are drawn in
  // red; the picked one over all in the highlight colour.
  void Draw(Canvas& canvas, const std::vector<ModelProblem>& problems, ModelPick picked) const;

  // The node within tolerance twips of (x, y), else the member whose line
  // passes that near, else nothing; the nearest one wins.
  ModelPick PickAt(int x, int y, int tolerance) const;

 private:
  const PanelModel& model_;
  int width_, height_;
  double scale_ = 1;  // twips per millimetre
  double originX_ = 0, originY_ = 0;
  std::vector<Point> points_;
  std::vector<bool> drawn_;
};

}  // namespace truss
