// The stiffness of a checked, stable truss on its free directions, for the
// eigenproblems of its vibration and its buckling; and why there is none.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/dense.h"
#include "analysis/free_motion.h"
#include "analysis/model_checks.h"
#include "model/truss_model.h"

namespace truss::design {

// What stops it, checked as an analysis checks its model.
enum class StiffnessFault {
  kNone,
  kModel,            // model says why (the analysis's model check)
  kSingularRow,      // singularRow: a degree of freedom with no stiffness
  kMechanism,        // motion: the truss can move without straining a member
  kUnstable,         // the arithmetic overflowed
  kNoFreeDirection,  // every direction of every node is supported
  kTooLarge,         // more free directions than kDenseEigenLimit
};

// The most free directions the dense eigen-solver takes (some seconds and
// 100 MB there); a larger model needs the sparse solver that is not yet here.
inline constexpr int kDenseEigenLimit = 2000;

struct [[nodiscard]] FreeStiffness {
  StiffnessFault fault = StiffnessFault::kUnstable;
  explicit operator bool() const { return fault == StiffnessFault::kNone; }
  ModelCheck model;
  int singularRow = 0;  // DOF number
  std::optional<FreeMotion> motion;
  // The free directions, ascending by degree of freedom: each direction of a
  // node that is neither supported nor on an inclined roller, and an
  // inclined roller's node along its surface (listed at its x degree of
  // freedom). along[i] is direction i's unit vector in its node's x and z:
  // (1, 0), (0, 1), or the surface's (cos, sin).
  std::vector<int> dofs;
  std::vector<SurfaceAxes> along;
  Matrix k;  // on the free directions, N/mm, the springs included

  // A vector on the free directions in x and z per degree of freedom
  // (index dof - 1), 2 nodeCount long.
  std::vector<double> Spread(const std::vector<double>& v, int nodeCount) const;
  // The x (z) component of each free direction's unit vector, index 0 for
  // the first.
  std::vector<double> Component(int direction) const;
};

FreeStiffness StiffnessOnFreeDirections(const TrussModel& model);

// The analysis's status line text for what stopped it ("Structure may be
// unstable! Nodes 3 and 4 can move in x."), or "the truss has no free
// direction: every node is supported in x and z".
std::string StiffnessFaultText(const FreeStiffness& stiffness, const TrussModel& model);

// A 2 NodeCount square matrix on the free directions (B' A B with B's
// columns the directions' unit vectors), times scale.
Matrix OnDirections(const Matrix& full, const FreeStiffness& directions, double scale = 1);
// The same of a matrix on the given rows and columns (ascending degrees of
// freedom), which hold every one the directions touch.
Matrix OnDirections(const Matrix& full, std::span<const int> rows, const FreeStiffness& directions,
                    double scale = 1);

// "node 3 x" for a degree of freedom.
std::string DirectionName(int dof);

}  // namespace truss::design
