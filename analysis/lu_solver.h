// Crout LU decomposition with implicit partial pivoting, and the substitution
// that follows. Both report on the status line and return nothing: the caller
// goes on whatever they report.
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

// Factorises a (n x n) in place; rowScale and pivots must hold n entries.
void LuDecompose(Matrix& a, Vector<double>& rowScale, PivotRecord& pivots, int n,
                 StatusLine& status);
// Replaces b by the solution of the system a was factorised from.
void LuSubstitute(const Matrix& a, Vector<double>& b, const PivotRecord& pivots, int n,
                  StatusLine& status);

}  // namespace truss
