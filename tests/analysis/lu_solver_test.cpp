// Tests of the LU solver: pivoting, the floor, singular rows, arithmetic
// failures and their outcomes.
#include "analysis/lu_solver.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace truss {
namespace {

// Runs LuDecompose and LuSubstitute on small matrices written out by hand and checks factors,
// exchanges, solutions and reported outcomes. Decomposition overwrites the matrix with its factors
// and records one row exchange per column; substitution needs both and turns the right-hand side
// into the solution in place. Solve chains the two, while other tests call one step alone to see
// what a failure leaves behind. A plain reference decomposition closes the set and must agree
// exactly. Rows and columns count from 1.
Matrix MakeMatrix(std::initializer_list<std::initializer_list<double>> rows) {
  Matrix a(static_cast<int>(rows.size()));
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (double v : row) a(i, j++) = v;
    ++i;
  }
  return a;
}

Vector<double> MakeVector(std::initializer_list<double> values) {
  Vector<double> v(static_cast<int>(values.size()));
  int i = 1;
  for (double x : values) v(i++) = x;
  return v;
}

// Rows count from 1, so row 0 stands for no row.
const LuOutcome kOkay{LuKind::kOkay, 0};
LuOutcome SingularRow(int row) { return {LuKind::kSingularRow, row}; }
LuOutcome Unstable(int row) { return {LuKind::kUnstable, row}; }

void ExpectMatrixEq(const Matrix& actual, const Matrix& expected) {
  // Sizes are compared first so that the loops stay inside both matrices. Entries are compared
  // exactly, and a NaN never matches, not even another NaN.
  ASSERT_EQ(actual.Size(), expected.Size());
  for (int i = 1; i <= expected.Size(); ++i)
    for (int j = 1; j <= expected.Size(); ++j)
      EXPECT_EQ(actual(i, j), expected(i, j)) << "at (" << i << ", " << j << ")";
}

// Applies the recorded exchanges, in order, to the original matrix.
Matrix Permuted(const Matrix& original, const PivotRecord& pivots) {
  Matrix p = original;
  const int n = original.Size();
  // pivots(j) is the row exchanged with row j at step j, not a finished permutation, so the order
  // of the swaps matters. With pivots (2, 2), rows 1 and 2 change places and the second step does
  // nothing.
  for (int j = 1; j <= n; ++j) {
    const int r = pivots(j);
    for (int k = 1; k <= n; ++k) std::swap(p(j, k), p(r, k));
  }
  return p;
}

// Multiplies the stored factors back out: unit-diagonal L below, U on and above.
Matrix ProductOfFactors(const Matrix& lu) {
  const int n = lu.Size();
  Matrix m(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double sum = 0;
      // L is zero right of its diagonal and U below its own, so terms past min(i, j) vanish. The
      // diagonal of L is not stored, hence the 1.0 at k == i. Factors {{1, 1}, {2, 998}} give 2 *
      // 1 + 1 * 998 = 1000 at (2, 2).
      for (int k = 1; k <= std::min(i, j); ++k) sum += (k == i ? 1.0 : lu(i, k)) * lu(k, j);
      m(i, j) = sum;
    }
  return m;
}

struct Solved {
  Matrix factors;
  PivotRecord pivots;
  Vector<double> x;
  LuOutcome decomposed = {};
  // Keeps its default when the decomposition failed, so it means something only after `decomposed`
  // has been checked.
  LuOutcome substituted = {};
};

// Factorises, and substitutes when that succeeded (x is b otherwise).
Solved Solve(const Matrix& a, const Vector<double>& b) {
  const int n = a.Size();
  // The solver works on the members of s, so the caller still has the original a and b for
  // residuals and for multiplying back.
  Solved s{a, PivotRecord(n), b};
  Vector<double> scale(n);
  s.decomposed = LuDecompose(s.factors, scale, s.pivots, n);
  if (s.decomposed) s.substituted = LuSubstitute(s.factors, s.x, s.pivots, n);
  return s;
}

double MaxResidual(const Matrix& a, const Vector<double>& x, const Vector<double>& b) {
  double worst = 0;
  for (int i = 1; i <= a.Size(); ++i) {
    // Row i of A * x - b. It needs the original matrix, not the factors.
    double r = -b(i);
    for (int j = 1; j <= a.Size(); ++j) r += a(i, j) * x(j);
    worst = std::max(worst, std::fabs(r));
  }
  return worst;
}

TEST(LuDecompose, EmptySystemReportsSuccess) {
  Matrix a(0);
  Vector<double> scale(0), b(0);
  PivotRecord pivots(0);
  EXPECT_EQ(LuDecompose(a, scale, pivots, 0), kOkay);
  EXPECT_EQ(LuSubstitute(a, b, pivots, 0), kOkay);
}

TEST(LuDecompose, IdentityIsLeftAloneAndSolvesToTheRightHandSide) {
  const Matrix identity = MakeMatrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  const Solved s = Solve(identity, MakeVector({3, -4, 5}));
  ExpectMatrixEq(s.factors, identity);
  // Below each diagonal 1 the column holds only zeros, so no row is exchanged.
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.pivots(j), j);
  EXPECT_EQ(s.x(1), 3);
  EXPECT_EQ(s.x(2), -4);
  EXPECT_EQ(s.x(3), 5);
  EXPECT_EQ(s.decomposed, kOkay);
  EXPECT_EQ(s.substituted, kOkay);
}

TEST(LuDecompose, ZeroRowStopsBeforeTouchingTheMatrixAndLaterRows) {
  // Row 4 would fail the decomposition if it were looked at.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Matrix a = MakeMatrix({{4, -2, 0, 1}, {1, 8, 0, 0}, {0, 0, 0, 0}, {nan, 1, 1, 1}});
  const Matrix before = a;
  // The fill values -7 and 9 cannot come out of this decomposition, so any entry still holding
  // them was not written.
  Vector<double> scale(4, -7.0);
  PivotRecord pivots(4, 9);
  EXPECT_EQ(LuDecompose(a, scale, pivots, 4), SingularRow(3));

  // A row's scale is the reciprocal of its largest magnitude: 1 / 4 here and 1 / 8 for row 2.
  EXPECT_DOUBLE_EQ(scale(1), 0.25);
  EXPECT_DOUBLE_EQ(scale(2), 0.125);
  EXPECT_EQ(scale(3), -7.0);
  EXPECT_EQ(scale(4), -7.0);
  // Rows are scaled before the first column is reduced, so a zero row is found while no pivot has
  // been recorded.
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(pivots(j), 9);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      // A NaN differs from itself, so this entry is left out here and tested with isnan below.
      if (i != 4 || j != 1) {
        EXPECT_EQ(a(i, j), before(i, j)) << i << ", " << j;
      }
    }
  }
  EXPECT_TRUE(std::isnan(a(4, 1)));
}

TEST(LuDecompose, RowAtTheFloorIsSingularAndJustAboveIsNot) {
  struct Case {
    double entry;
    bool singular;
  };
  // The limit itself counts as singular, and the sign does not matter.
  for (const Case c : {Case{1e-20, true}, Case{-1e-20, true}, Case{9.9e-21, true},
                       Case{1.0000001e-20, false}, Case{-1.0000001e-20, false}}) {
    SCOPED_TRACE(c.entry);
    Matrix a = MakeMatrix({{1, 0}, {0, c.entry}});
    Vector<double> scale(2);
    PivotRecord pivots(2);
    EXPECT_EQ(LuDecompose(a, scale, pivots, 2), c.singular ? SingularRow(2) : kOkay);
    if (!c.singular) {
      EXPECT_EQ(pivots(2), 2);
      // An entry just above the limit is kept as the pivot and not replaced.
      EXPECT_EQ(a(2, 2), c.entry);
    }
  }
}

TEST(LuDecompose, TiedPivotGoesToTheLaterRowAndZeroPivotIsFloored) {
  Matrix a = MakeMatrix({{1, 1}, {1, 1}});
  Vector<double> scale(2);
  PivotRecord pivots(2);
  // The rows are equal, so the matrix has no inverse, yet the outcome is okay: neither row is
  // itself near zero. After the exchange, A(2, 2) becomes 1 - 1 * 1 = 0 and kPivotFloor takes its
  // place.
  EXPECT_EQ(LuDecompose(a, scale, pivots, 2), kOkay);

  EXPECT_EQ(pivots(1), 2);
  EXPECT_EQ(pivots(2), 2);
  ExpectMatrixEq(a, MakeMatrix({{1, 1}, {1, kPivotFloor}}));
}

TEST(LuDecompose, AllZeroColumnPivotsOnTheLastRow) {
  Matrix a = MakeMatrix({{0, 2, 0}, {0, 0, 3}, {0, 1, 1}});
  Vector<double> scale(3);
  PivotRecord pivots(3);
  EXPECT_EQ(LuDecompose(a, scale, pivots, 3), kOkay);

  // Every candidate is 0, and a tie goes to the later row, so row 3 is chosen. The zeros below the
  // floored pivot must stay zeros as multipliers.
  EXPECT_EQ(pivots(1), 3);
  EXPECT_EQ(a(1, 1), kPivotFloor);
  EXPECT_EQ(a(2, 1), 0);
  EXPECT_EQ(a(3, 1), 0);
}

TEST(LuDecompose, PivotsByScaledMagnitudeAndCarriesTheScaleWithTheRow) {
  // Plain partial pivoting would keep row 1 (2 > 1); scaled by their largest
  // entries, row 2 (1/1) beats row 1 (2/1000).
  Matrix a = MakeMatrix({{2, 1000}, {1, 1}});
  Vector<double> scale(2);
  PivotRecord pivots(2);
  EXPECT_EQ(LuDecompose(a, scale, pivots, 2), kOkay);

  EXPECT_EQ(pivots(1), 2);
  EXPECT_EQ(pivots(2), 2);
  // With the rows exchanged, the multiplier is 2 / 1 = 2 and the last pivot 1000 - 2 * 1 = 998.
  ExpectMatrixEq(a, MakeMatrix({{1, 1}, {2, 998}}));
  // Row 1's scale moved to row 2 with its content; the one left at 1 is stale.
  EXPECT_DOUBLE_EQ(scale(1), 0.001);
  EXPECT_DOUBLE_EQ(scale(2), 0.001);
}

TEST(LuSolver, GeneralSystemFactorsAndSolves) {
  // Needs exchanges in more than one column; the solution is (1, -2, 3, 0.5).
  const Matrix a = MakeMatrix({{0.5, 3, -1, 8}, {4, -1, 2, 0}, {-2, 6, 1, 1}, {1, 1, 10, -3}});
  const double x[] = {1, -2, 3, 0.5};
  // The products are summed onto b, which relies on its entries starting at zero.
  Vector<double> b(4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) b(i) += a(i, j) * x[j - 1];

  const Solved s = Solve(a, b);
  EXPECT_EQ(s.decomposed, kOkay);
  EXPECT_EQ(s.substituted, kOkay);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.x(i), x[i - 1], 1e-13) << i;

  bool exchanged = false;
  for (int j = 1; j <= 4; ++j) exchanged |= s.pivots(j) != j;
  // Guards the test itself: without an exchange, the comparison with the permuted matrix would not
  // exercise pivoting.
  EXPECT_TRUE(exchanged);
  // L times U gives the matrix with its rows exchanged, not a itself.
  const Matrix permuted = Permuted(a, s.pivots);
  const Matrix product = ProductOfFactors(s.factors);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(product(i, j), permuted(i, j), 1e-13) << i << j;
}

TEST(LuSolver, FixedDegreeOfFreedomStaysUntouchedAndSolvesToZero) {
  // Symmetric, as assembled; DOF 2 fixed: its row and column hold only 1.
  const Matrix k = MakeMatrix({{3, 0, -1, -1}, {0, 1, 0, 0}, {-1, 0, 4, -2}, {-1, 0, -2, 5}});
  const Solved s = Solve(k, MakeVector({1, 0, -2, 3}));

  EXPECT_EQ(s.substituted, kOkay);
  // In column 1 row 2 holds 0 and cannot be the pivot. In column 2 it is the only row with a
  // nonzero entry, so it stays in place.
  EXPECT_EQ(s.pivots(2), 2);
  for (int l = 1; l <= 4; ++l) {
    // Exact comparison is right here: the multipliers and products for this row and column are all
    // zero, so no rounding enters.
    EXPECT_EQ(s.factors(2, l), l == 2 ? 1.0 : 0.0) << l;
    EXPECT_EQ(s.factors(l, 2), l == 2 ? 1.0 : 0.0) << l;
  }
  EXPECT_EQ(s.x(2), 0.0);
  EXPECT_LT(MaxResidual(k, s.x, MakeVector({1, 0, -2, 3})), 1e-14);
}

TEST(LuDecompose, ArithmeticFailureStopsAtItsRow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Matrix a;
    int row;
  };
  // `row` is where the arithmetic failed. In the reciprocal case row 1 is not singular, since its
  // largest entry is 1, but 1 / 1e-310 exceeds the range of a double. NaN and infinity are
  // reported at the row that holds them.
  const Case cases[] = {
      // Column 2 subtracts (-1) * DBL_MAX from DBL_MAX.
      {"overflowing update", MakeMatrix({{DBL_MAX, DBL_MAX}, {-DBL_MAX, DBL_MAX}}), 2},
      // The reciprocal of a subnormal pivot overflows.
      {"overflowing reciprocal", MakeMatrix({{1e-310, 1}, {0, 1}}), 1},
      {"not a number", MakeMatrix({{1, nan}, {1, 2}}), 1},
      {"infinite entry", MakeMatrix({{1, 0}, {inf, 2}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix a = c.a;
    Vector<double> scale(2);
    PivotRecord pivots(2);
    EXPECT_EQ(LuDecompose(a, scale, pivots, 2), Unstable(c.row));
  }
}

TEST(LuDecompose, OverflowLeavesTheFailingEntryUnwritten) {
  Matrix a = MakeMatrix({{DBL_MAX, DBL_MAX}, {-DBL_MAX, DBL_MAX}});
  Vector<double> scale(2);
  // Filled with 0, which is no valid row, to show which columns were completed.
  PivotRecord pivots(2, 0);
  EXPECT_EQ(LuDecompose(a, scale, pivots, 2), Unstable(2));

  // Column 1 was completed (tie, rows exchanged); column 2 failed at A(2, 2).
  EXPECT_EQ(pivots(1), 2);
  EXPECT_EQ(pivots(2), 0);
  EXPECT_EQ(a(1, 1), -DBL_MAX);
  EXPECT_EQ(a(1, 2), DBL_MAX);
  // The reciprocal of DBL_MAX is subnormal and carries fewer digits, so the multiplier is only
  // close to -1.
  EXPECT_NEAR(a(2, 1), -1.0, 1e-12);
  // The entry keeps the value it had before the overflowing update; no infinity is stored.
  EXPECT_EQ(a(2, 2), DBL_MAX);
}

TEST(LuSubstitute, ArithmeticFailureKeepsTheValuesReached) {
  struct Case {
    const char* name;
    Matrix a;
    double b2;
    double expected1, expected2;
    int row;
  };
  // Identity pivots throughout; b(1) = 6.
  const Case cases[] = {
      // Never factorised: the back pass meets the zero A(2, 2) after the
      // forward pass has stored 4 - 1 * 6 in b(2).
      {"zero diagonal", MakeMatrix({{0, 1}, {1, 0}}), 4, 6, -2, 2},
      {"zero over zero", MakeMatrix({{1, 0}, {0, 0}}), 0, 6, 0, 2},
      // 6 / 1e-308 overflows after x(2) = 4 has been stored.
      {"overflowing quotient", MakeMatrix({{1e-308, 0}, {0, 1}}), 4, 6, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector<double> b = MakeVector({6, c.b2});
    PivotRecord pivots(2);
    // No decomposition runs here, so the exchanges are set by hand to leave every row in place.
    pivots(1) = 1;
    pivots(2) = 2;
    EXPECT_EQ(LuSubstitute(c.a, b, pivots, 2), Unstable(c.row));
    // A quotient that fails is not stored, so its entry keeps the value it had just before the
    // division, while entries solved earlier keep their results.
    EXPECT_EQ(b(1), c.expected1);
    EXPECT_EQ(b(2), c.expected2);
  }
}

TEST(LuSolver, SingularRowLeavesNothingToSubstitute) {
  // An unconnected DOF: the decomposition gives up before recording any pivot.
  const Matrix k = MakeMatrix({{2, -1, 0}, {-1, 2, 0}, {0, 0, 0}});
  const Solved s = Solve(k, MakeVector({1, 2, 0}));
  EXPECT_EQ(s.decomposed, SingularRow(3));
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.pivots(j), 0) << j;
  // Solve skips the substitution after a failure, so x is still the right-hand side.
  EXPECT_EQ(s.x(1), 1);
  EXPECT_EQ(s.x(2), 2);
  EXPECT_EQ(s.x(3), 0);
}

// The decomposition with every term of every sum taken, leading zeros
// included: the factors and exchanges the solver must give bit for bit.
void DecomposeWithEveryTerm(Matrix& a, PivotRecord& pivots, int n) {
  // One element more than n, so that index i matches the 1-based rows; element 0 is unused.
  std::vector<double> scale(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    double big = 0;
    for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a(i, j)));
    // Needs a nonzero entry in every row. This reference has no checks for singular rows or
    // overflow, so it suits well-behaved input only.
    scale[i] = 1.0 / big;
  }
  for (int j = 1; j <= n; ++j) {
    // Entries above the diagonal are finished from the top down, because each sum uses the values
    // of this column already reduced.
    for (int i = 1; i < j; ++i) {
      double sum = a(i, j);
      for (int k = 1; k < i; ++k) sum -= a(i, k) * a(k, j);
      a(i, j) = sum;
    }
    double big = 0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      double sum = a(i, j);
      for (int k = 1; k < j; ++k) sum -= a(i, k) * a(k, j);
      a(i, j) = sum;
      // With >= a tie goes to the later row, as in the solver; a plain > would record other
      // exchanges.
      if (scale[i] * std::fabs(sum) >= big) {
        big = scale[i] * std::fabs(sum);
        imax = i;
      }
    }
    if (imax != j) {
      // Whole rows are swapped, so the multipliers already stored on the left move with them.
      for (int k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
      // One direction is enough: later columns look only at rows below j, so scale[j] is not read
      // again.
      scale[imax] = scale[j];
    }
    pivots(j) = static_cast<std::int16_t>(imax);
    if (a(j, j) == 0.0) a(j, j) = kPivotFloor;
    // Multiplies by the reciprocal instead of dividing. The two can round differently, which
    // matters because the factors are compared exactly.
    for (int i = j + 1; i <= n; ++i) a(i, j) *= 1.0 / a(j, j);
  }
}

TEST(LuDecompose, RowsWithLeadingZerosGiveTheFactorsOfTheFullSums) {
  // Banded rows whose leading zeros differ, in an order that makes the
  // pivoting exchange rows of different bands again and again.
  constexpr int n = 12;
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    unsigned state = seed;
    auto next = [&] {
      // Unsigned arithmetic wraps, so each seed gives the same numbers on every run, from -10.00
      // to 9.99 in steps of 0.01. Seed 1 gives the state 1103527590, then 4310654 after the shift,
      // 654 after the remainder, and so -3.46.
      state = state * 1103515245u + 12345u;
      return static_cast<double>((state >> 8) % 2000) / 100.0 - 10.0;
    };
    Matrix a(n);
    for (int i = 1; i <= n; ++i)
      for (int j = std::max(1, i - 3); j <= std::min(n, i + 3); ++j) a(i, j) = next();
    // Rows reversed in pairs: the largest entries are now off the diagonal.
    for (int i = 1; i + 1 <= n; i += 2)
      for (int k = 1; k <= n; ++k) std::swap(a(i, k), a(i + 1, k));

    Matrix expected = a;
    PivotRecord expectedPivots(n);
    DecomposeWithEveryTerm(expected, expectedPivots, n);
    Matrix actual = a;
    PivotRecord pivots(n);
    Vector<double> scale(n);
    // Factors of a failed decomposition would be incomplete, so the test stops here instead of
    // comparing them.
    ASSERT_EQ(LuDecompose(actual, scale, pivots, n), kOkay);
    int exchanges = 0;
    for (int j = 1; j <= n; ++j) {
      EXPECT_EQ(pivots(j), expectedPivots(j)) << "seed " << seed << ", column " << j;
      exchanges += pivots(j) != j;
    }
    // Makes sure each seed really mixes rows of different bands; with few exchanges the leading
    // zeros would hardly move.
    EXPECT_GT(exchanges, 2) << "seed " << seed;
    // No tolerance: skipping terms that are zero must not change any factor.
    ExpectMatrixEq(actual, expected);
  }
}

}  // namespace
}  // namespace truss
