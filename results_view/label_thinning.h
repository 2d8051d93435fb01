// Which numbers a picture of a large model labels: every k-th (1, 1 + k,
// 1 + 2k, ...), k the smallest that leaves no two labels shown overlapping.
// A model within the windows' capacity labels everything, as it always has.
#pragma once

#include <vector>

#include "results_view/plot_geometry.h"

namespace truss {

// A label's box in twips, its text's top left at its point: a digit of the
// pictures' 8.25 pt serif is some 80 twips wide and a line 190 high; the box
// keeps a gap to its neighbours.
inline constexpr int kLabelDigitWidth = 120;
inline constexpr int kLabelHeight = 240;

// The stride k for labels 1..n at the given points (index label - 1); 1 when
// none would overlap, or when large is false.
int LabelStride(const std::vector<Point>& at, bool large);

inline bool Labelled(int label, int stride) { return (label - 1) % stride == 0; }

}  // namespace truss
