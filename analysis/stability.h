// Whether the supported truss can move without straining a member.
#pragma once

#include "model/truss_model.h"

namespace truss {

// Relative pivot below which the supported stiffness counts as singular.
inline constexpr double kMechanismPivot = 1e-10;

// Judged on the exact member directions: the analysis matrix carries cross
// terms of order 1e-8 from its angle constant that can hide a mechanism.
// Expects a model whose elements and supports name existing nodes and whose
// members have non-zero length.
bool IsMechanism(const TrussModel& model);

}  // namespace truss
