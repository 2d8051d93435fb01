// The two LaTeX picture files, "Truss-1.tex" (plan: node and element numbers,
// members, deformed shape, supports, loads with their values) and
// "Truss-2.tex" (oblique view with one shaded bar per member). They are built
// in memory from the drawing points as the passes go. One unit is 0.02 mm and
// y points up, so every y is negated. The document frame is commented out:
// the files are meant to be included in a document that loads epic, eepic
// and eepicsup.
#pragma once

#include <string>

#include "model/actions.h"
#include "results_view/action_marks.h"
#include "results_view/plot_geometry.h"

namespace truss {

class PictureFileBuilder {
 public:
  // The frame lines and the picture environment's size and origin.
  void Head(const PlotGeometry& geometry);
  void NodeNumberComment();
  // label is the node label point, oblique the node's oblique point; a
  // large model's pictures leave some numbers out (label_thinning.h).
  void NodeNumber(int node, Point label, Point oblique, bool inPlan = true, bool inOblique = true);
  // Stress pass: the member from p1 to p2 with its number at m.
  void PlanMember(int element, Point p1, Point p2, Point m, bool labelled = true);
  // Axial-force pass: the member, and its bar from m up to the height top
  // (already in the file's upward y).
  void ObliqueMember(int element, Point q1, Point q2, Point m, double top, bool labelled = true);
  void BeginDeformedShape();
  void DeformedMember(Point d1, Point d2);
  void BeginSupports();
  void Support(Point p, int direction);
  // The views' marks of the actions in the plan, after the supports, in thin
  // lines; nothing for no actions. (The oblique view, like the axial-force
  // view, draws none: its bars stand where the members' labels would.)
  void PlanActions(const Actions& actions, const ActionPlaces& places);
  void BeginLoads();
  void Load(Point p, int direction, float value);
  void Tail();

  const std::string& Plan() const { return plan_; }
  const std::string& Oblique() const { return oblique_; }

 private:
  std::string plan_;
  std::string oblique_;
};

}  // namespace truss
