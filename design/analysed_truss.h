// One analysis as the member check and the sizing read it: the model as
// analysed, its member forces, and its supports and loads for the balance;
// made of a report read back in one place.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/member_check.h"
#include "model/truss_model.h"
#include "results/results_data.h"

namespace truss::design {

struct [[nodiscard]] AnalysedTruss {
  bool ok = false;
  std::string message;  // the analyser's reason when !ok, for a program to show
  explicit operator bool() const { return ok; }
  std::vector<NodeCoord> nodes;
  std::vector<Element> elements;  // areas and second moments as the analysis took them
  double e0 = 0;
  std::vector<MemberForce> members;
  std::vector<FixedDisplacement> fixed;
  std::vector<GivenForce> loads;
  // mm per node, +z down, as the report prints it (the solve's in memory).
  std::vector<double> uz;
  // N per node, x and z, the support's force on the truss as the report
  // prints it; empty when the report holds none.
  std::vector<std::array<double, 2>> reactions;
  // Per element, for buckling out of the plane; empty for each member's I.
  std::vector<double> outOfPlaneSecondMoments;
  // The springs' forces on the truss, -k u, which balance the members' as a
  // load does; and the inclined rollers, whose nodes are held only normal to
  // their surfaces.
  std::vector<GivenForce> springForces;
  std::vector<Incline> inclines;
  CheckInput Input() const { return {nodes, elements, e0, members, outOfPlaneSecondMoments}; }
};

// The analysis that a report holds: the model it echoes, its loads and the
// member forces and stresses as it prints them, with the E0 given (the
// report's own, or the program's, which the buckling marks use).
AnalysedTruss AnalysisOfReport(const ResultsData& data, double e0);

// A free direction of a node where the member forces and the loads do not
// balance: the forces of an analysis that found the truss unstable, which no
// check may pass. A mechanism whose loads leave its free motion alone is in
// balance, and so is its check.
struct Imbalance {
  int node = 0;
  std::int16_t direction = kDirectionX;
  double residual = 0;  // N: the load and the members' pull on the node
};
// The first such direction in node order, none when every free direction is
// in balance within 1e-6 of the largest load or member force. A node on an
// inclined roller is out of balance along its surface (said in x or z,
// whichever the surface is nearer). Expects the elements' nodes within the
// analysis' nodes.
[[nodiscard]] std::optional<Imbalance> FindImbalance(const AnalysedTruss& analysis);

// The springs' forces on the truss, -k u, from a displacement per degree of
// freedom (ux, uz per node, mm).
std::vector<GivenForce> SpringForces(const std::vector<Spring>& springs,
                                     const std::vector<double>& displacement);

}  // namespace truss::design
