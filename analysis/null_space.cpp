// Gaussian elimination with full pivoting, stopping at the first small pivot.
#include "analysis/null_space.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

namespace truss {

Elimination EliminateWithFullPivoting(std::vector<double> a, int rows, int cols, double threshold) {
  assert(rows >= 0 && cols >= 0 && a.size() == static_cast<std::size_t>(rows) * cols);
  auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i) * cols + j]; };
  std::vector<int> rowOrder(rows), colOrder(cols);
  for (int i = 0; i < rows; ++i) rowOrder[i] = i;
  for (int j = 0; j < cols; ++j) colOrder[j] = j;

  Elimination result;
  int step = 0;
  for (; step < rows && step < cols; ++step) {
    int pivotRow = step, pivotCol = step;
    double best = -1;
    for (int i = step; i < rows; ++i)
      for (int j = step; j < cols; ++j) {
        const double v = std::fabs(at(rowOrder[i], colOrder[j]));
        if (v > best) best = v, pivotRow = i, pivotCol = j;
      }
    // The stopping column is moved to the front of the remaining ones too.
    std::swap(colOrder[step], colOrder[pivotCol]);
    if (!(best >= threshold)) break;
    std::swap(rowOrder[step], rowOrder[pivotRow]);
    const double pivot = at(rowOrder[step], colOrder[step]);
    for (int i = step + 1; i < rows; ++i) {
      const double factor = at(rowOrder[i], colOrder[step]) / pivot;
      if (factor == 0) continue;
      for (int j = step + 1; j < cols; ++j)
        at(rowOrder[i], colOrder[j]) -= factor * at(rowOrder[step], colOrder[j]);
    }
  }
  result.rank = step;
  if (step == cols) return result;

  // The pivot rows are upper triangular in the permuted columns.
  std::vector<double>& y = result.nullVector;
  y.assign(cols, 0.0);
  y[colOrder[step]] = 1;
  for (int t = step - 1; t >= 0; --t) {
    const int row = rowOrder[t];
    double sum = 0;
    for (int j = t + 1; j <= step; ++j) sum += at(row, colOrder[j]) * y[colOrder[j]];
    y[colOrder[t]] = -sum / at(row, colOrder[t]);
  }
  return result;
}

}  // namespace truss
