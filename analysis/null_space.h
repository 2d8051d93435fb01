// Rank and a null vector of a small dense matrix, by Gaussian elimination
// with full pivoting.
#pragma once

#include <vector>

namespace truss {

struct Elimination {
  // Pivots accepted before the largest remaining entry fell below the threshold.
  int rank = 0;
  // When rank < cols: a vector the matrix maps to (nearly) zero; otherwise empty.
  std::vector<double> nullVector;
};

// a holds rows x cols entries, row after row. A pivot is accepted while the
// largest remaining magnitude is at least threshold. The null vector takes 1
// in the column the search stopped at (the first remaining one when the rows
// ran out), 0 in the other remaining columns, and the pivot columns from back
// substitution, so the same matrix always gives the same vector.
Elimination EliminateWithFullPivoting(std::vector<double> a, int rows, int cols, double threshold);

}  // namespace truss
