// The LU decomposition and substitution of the analysis.
#include "analysis/lu_solver.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace truss {

namespace {

// The arithmetic does not trap, so every value about to be stored is checked:
// an overflow, a division by zero or an invalid operation anywhere in the
// expression that produced it leaves it infinite or NaN, and once non-finite
// a running sum stays so.
bool Finite(double x) { return std::isfinite(x); }

LuOutcome Okay() { return {LuKind::kOkay, 0}; }
LuOutcome Unstable(int row) { return {LuKind::kUnstable, row}; }

void SwapRows(Matrix& a, int r1, int r2, int n) {
  for (int k = 1; k <= n; ++k) {
    const double keep = a(r1, k);
    a(r1, k) = a(r2, k);
    a(r2, k) = keep;
  }
}

// The sum a(i, j) - a(i, k) * a(k, j) over k < end, in the order of k. The
// terms before the row's first nonzero entry are skipped: the elimination
// keeps a row's leading zeros (each is a sum of products with them), and
// every entry is finite, so those terms are zeros that would change at most
// the sign of a zero sum, which no result shows.
double Reduced(const Matrix& a, int i, int j, int end, int leadingColumn) {
  double sum = a(i, j);
  for (int k = leadingColumn; k < end; ++k) sum -= a(i, k) * a(k, j);
  return sum;
}

}  // namespace

LuOutcome LuDecompose(Matrix& a, Vector<double>& rowScale, PivotRecord& pivots, int n) {
  assert(n >= 0 && a.Size() >= n && rowScale.Size() >= n && pivots.Size() >= n);

  // Row scaling. A row with nothing above the floor means an unconnected DOF;
  // give up before anything is written to the matrix. Each row's first
  // nonzero column travels with the row when rows are exchanged.
  std::vector<int> leading(static_cast<std::size_t>(n) + 1, 1);
  for (int i = 1; i <= n; ++i) {
    double big = 0;
    int first = 0;
    for (int j = 1; j <= n; ++j) {
      const double magnitude = std::fabs(a(i, j));
      if (!Finite(magnitude)) return Unstable(i);
      if (magnitude > big) big = magnitude;
      if (first == 0 && magnitude != 0) first = j;
    }
    leading[i] = first == 0 ? 1 : first;
    if (big <= kPivotFloor) {
      return {LuKind::kSingularRow, i};
    }
    rowScale(i) = 1.0 / big;
  }

  for (int j = 1; j <= n; ++j) {
    // U above the diagonal.
    for (int i = 1; i < j; ++i) {
      const double sum = Reduced(a, i, j, i, leading[i]);
      if (!Finite(sum)) return Unstable(i);
      a(i, j) = sum;
    }

    // Diagonal and below, choosing the pivot by the scaled magnitude. The
    // comparison is >=, so a tie goes to the later row and an all-zero
    // column picks row n.
    double big = 0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      const double sum = Reduced(a, i, j, j, leading[i]);
      if (!Finite(sum)) return Unstable(i);
      a(i, j) = sum;
      const double t = rowScale(i) * std::fabs(sum);
      if (!Finite(t)) return Unstable(i);
      if (t >= big) {
        imax = i;
        big = t;
      }
    }

    if (imax != j) {
      SwapRows(a, imax, j, n);
      std::swap(leading[imax], leading[j]);
      // Row j's old content now sits at imax; its scale goes with it. The
      // scale left at j is not read again.
      rowScale(imax) = rowScale(j);
    }
    pivots(j) = static_cast<std::int16_t>(imax);

    // A mechanism has zero pivots; carry on with a tiny one instead.
    if (a(j, j) == 0.0) a(j, j) = kPivotFloor;

    if (j != n) {
      const double inverse = 1.0 / a(j, j);
      if (!Finite(inverse)) return Unstable(j);
      for (int i = j + 1; i <= n; ++i) {
        const double factor = inverse * a(i, j);
        if (!Finite(factor)) return Unstable(i);
        a(i, j) = factor;
      }
    }
  }

  return Okay();
}

LuOutcome LuSubstitute(const Matrix& a, Vector<double>& b, const PivotRecord& pivots, int n) {
  assert(n >= 0 && a.Size() >= n && b.Size() >= n && pivots.Size() >= n);

  // Forward pass.
  for (int i = 1; i <= n; ++i) {
    const int p = pivots(i);
    assert(p >= 1 && p <= n);
    double sum = b(p);
    b(p) = b(i);
    for (int k = 1; k < i; ++k) sum -= a(i, k) * b(k);
    if (!Finite(sum)) return Unstable(i);
    b(i) = sum;
  }

  // Back pass. A zero diagonal (a matrix that was never factorised) makes
  // the quotient infinite or NaN, and is caught with the other failures.
  for (int i = n; i >= 1; --i) {
    double sum = b(i);
    for (int k = i + 1; k <= n; ++k) sum -= a(i, k) * b(k);
    const double x = sum / a(i, i);
    if (!Finite(x)) return Unstable(i);
    b(i) = x;
  }
  return Okay();
}

}  // namespace truss
