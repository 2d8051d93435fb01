// Crout LU decomposition with implicit partial pivoting, and the substitution
// that follows. Both report on the status line and return what they came to,
// so a caller decides from the outcome, never from the message.
#pragma once

#include "analysis/dense.h"
#include "model/status_line.h"

namespace truss {

inline constexpr double kPivotFloor = 1e-20;

inline constexpr const char* kMsgAnalysisCompleted = "Analysis completed successfully.";
inline constexpr const char* kMsgSingularRow = "Analysis failed!!! Check element data.";
inline constexpr const char* kMsgUnstable = "Structure may be unstable!";
// The substitution's own wording, spelled so.
inline constexpr const char* kMsgUnstableSubstitution = "Structure may be unstalbe!";

enum class SolveResult {
  kOkay,
  // A row with nothing above kPivotFloor: an unconnected degree of freedom.
  kSingularRow,
  // An overflow, a division by zero or a NaN on the way.
  kUnstable,
  // The substitution was handed pivots of a decomposition that stopped early;
  // it said nothing, that decomposition having said why.
  kNotFactorised,
};

struct LuOutcome {
  SolveResult result = SolveResult::kOkay;
  // For kSingularRow, the row (1..n) that has nothing above the floor; else 0.
  int singularRow = 0;
  bool operator==(const LuOutcome&) const = default;
};

// Factorises a (n x n) in place; rowScale and pivots must hold n entries.
LuOutcome LuDecompose(Matrix& a, Vector<double>& rowScale, PivotRecord& pivots, int n,
                      StatusLine& status);
// Replaces b by the solution of the system a was factorised from.
SolveResult LuSubstitute(const Matrix& a, Vector<double>& b, const PivotRecord& pivots, int n,
                         StatusLine& status);

}  // namespace truss
