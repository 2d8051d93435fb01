// The stiffness matrix of a whole truss, in units of E0.
#pragma once

#include "analysis/dense.h"
#include "model/truss_model.h"

namespace truss {

// Sums the member matrices into a 2 NodeCount square matrix. The elements
// must name existing nodes.
Matrix AssembleStiffness(const TrussModel& model);

// Zeroes the row and column of every supported degree of freedom and puts 1
// on its diagonal.
void ApplySupports(Matrix& k, const TrussModel& model);

}  // namespace truss
