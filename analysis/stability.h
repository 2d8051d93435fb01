// Whether the supported truss can move without straining a member, and how.
#pragma once

#include <optional>
#include <vector>

#include "model/truss_model.h"

namespace truss {

// Relative pivot below which the supported stiffness counts as singular.
inline constexpr double kMechanismPivot = 1e-10;

// Judged on the exact member directions: the analysis matrix carries cross
// terms of order 1e-8 from its angle constant that can hide a mechanism.
// Expects a model whose elements and supports name existing nodes and whose
// members have non-zero length.
//
// A displacement of every degree of freedom (DOF d at index d - 1) that moves
// no support and strains no member, or none when the truss is stable. It is
// the first such motion the check meets: the unit displacement of the first
// free degree of freedom without any stiffness, otherwise the null vector of
// the scaled free stiffness at the first pivot below the threshold.
std::optional<std::vector<double>> MechanismMotion(const TrussModel& model);

}  // namespace truss
