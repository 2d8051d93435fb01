// Crout LU decomposition with implicit partial pivoting, and the substitution
// that follows. Both return what they came to and say nothing; the caller
// words the outcome.
//
// Factorise once, substitute many times:
//
//   Vector<double> scale(n);
//   PivotRecord pivots(n);
//   if (const LuOutcome f = LuDecompose(k, scale, pivots, n); !f) { ... f.kind, f.row ... }
//   for (each load case) {
//     Vector<double> b = ...;  // the right-hand side, replaced by the solution
//     if (const LuOutcome s = LuSubstitute(k, b, pivots, n); !s) { ... }
//   }
#pragma once

#include "analysis/dense.h"

namespace truss {

inline constexpr double kPivotFloor = 1e-20;

enum class LuKind {
  kOkay,
  // A row with nothing above kPivotFloor: an unconnected degree of freedom.
  kSingularRow,
  // An overflow, a division by zero or a NaN on the way.
  kUnstable,
  // The sparse factorisation of a large model would need more memory than
  // the machine has for it (the solve object's large path; row 0).
  kTooLarge,
};

struct [[nodiscard]] LuOutcome {
  LuKind kind = LuKind::kUnstable;
  // The row (1..n) it stopped at: the one with nothing above the floor, or
  // the one whose value came out infinite or NaN; 0 when kOkay.
  int row = 0;
  explicit operator bool() const { return kind == LuKind::kOkay; }
  bool operator==(const LuOutcome&) const = default;
};

// Factorises a (n x n) in place; rowScale and pivots must hold n entries. A
// singular row stops it before anything is written to a, rowScale or pivots
// from that row on; an arithmetic failure stops it leaving the failing entry
// and the pivots not yet chosen as they were.
[[nodiscard]] LuOutcome LuDecompose(Matrix& a, Vector<double>& rowScale, PivotRecord& pivots,
                                    int n);
// Replaces b by the solution of the system a was factorised from. pivots must
// hold row numbers 1..n: a decomposition's, or the identity the caller set
// before one that stopped early. On failure b keeps the values reached.
[[nodiscard]] LuOutcome LuSubstitute(const Matrix& a, Vector<double>& b, const PivotRecord& pivots,
                                     int n);

}  // namespace truss
