// The symmetric generalised eigenproblem A x = lambda B x with B positive
// definite, for the truss's vibration and buckling. Dense (Eigen's Cholesky
// reduction and tridiagonal QR): at the panels' 54 directions the whole
// problem is a fraction of a millisecond. A large model would take a sparse
// shift-invert solver for its lowest pairs here, behind the same call.
#pragma once

#include <vector>

#include "analysis/dense.h"

namespace truss::design {

struct [[nodiscard]] EigenPairs {
  bool ok = false;  // false when B is not positive definite or the iteration failed
  explicit operator bool() const { return ok; }
  std::vector<double> values;                // ascending
  std::vector<std::vector<double>> vectors;  // one per value, x^T B x = 1, index 0 for row 1
};

// Every pair of the problem; a and b are n x n and symmetric.
EigenPairs SymmetricGeneralisedEigen(const Matrix& a, const Matrix& b);

}  // namespace truss::design
