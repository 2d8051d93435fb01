// The matrices of a whole truss: its stiffness (in units of E0), the
// geometric stiffness of its member forces and its lumped mass.
#pragma once

#include <span>

#include "analysis/dense.h"
#include "model/truss_model.h"

namespace truss {

// Sums the member matrices into a 2 NodeCount square matrix. The elements
// must name existing nodes.
Matrix AssembleStiffness(const TrussModel& model);

// Zeroes the row and column of every supported degree of freedom and puts 1
// on its diagonal.
void ApplySupports(Matrix& k, const TrussModel& model);

// The geometric stiffness of the members under their axial forces (N,
// positive in tension, one per element): N / L on the two directions across
// each member, in N/mm, a 2 NodeCount square matrix. A compressed member
// lowers the truss's stiffness across it.
Matrix AssembleGeometricStiffness(const TrussModel& model, std::span<const double> forces);

// Each member's mass (kg, one per element) lumped half at each end node, in x
// and in z alike: the mass per degree of freedom (1..2 NodeCount), kg.
Vector<double> LumpMemberMasses(const TrussModel& model, std::span<const double> memberMasses);

}  // namespace truss
