// The dense generalised eigenproblem through Eigen: chosen over LAPACK's
// dsygvd by measurement (about 250 against 290 microseconds at 54
// directions), and it needs no Fortran runtime in the static fenrik-batch.
#include "design/eigen_pairs.h"

#include <Eigen/Dense>

namespace truss::design {
namespace {

Eigen::MatrixXd Dense(const Matrix& m) {
  const int n = m.Size();
  Eigen::MatrixXd d(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) d(i - 1, j - 1) = m(i, j);
  return d;
}

}  // namespace

EigenPairs SymmetricGeneralisedEigen(const Matrix& a, const Matrix& b) {
  EigenPairs pairs;
  const int n = a.Size();
  if (n == 0) {
    pairs.ok = true;
    return pairs;
  }
  const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(
      Dense(a), Dense(b), Eigen::ComputeEigenvectors | Eigen::Ax_lBx);
  if (solver.info() != Eigen::Success) return pairs;
  for (int k = 0; k < n; ++k) {
    pairs.values.push_back(solver.eigenvalues()(k));
    const auto column = solver.eigenvectors().col(k);
    pairs.vectors.emplace_back(column.data(), column.data() + n);
  }
  pairs.ok = true;
  return pairs;
}

}  // namespace truss::design
