// The smallest stride that clears every label's box.
#include "results_view/label_thinning.h"

#include <algorithm>
#include <string>

namespace truss {
namespace {

struct Box {
  int left, top, right, bottom;
};

// Whether labels 1, 1 + k, ... clear one another: sorted by their left
// edge, each compared with those that start before its right edge.
bool Clear(const std::vector<Point>& at, int k) {
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < at.size(); i += static_cast<std::size_t>(k)) {
    const int width = kLabelDigitWidth * static_cast<int>(std::to_string(i + 1).size());
    boxes.push_back({at[i].x, at[i].y, at[i].x + width, at[i].y + kLabelHeight});
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].left < boxes[i].right; ++j)
      if (boxes[j].top < boxes[i].bottom && boxes[i].top < boxes[j].bottom) return false;
  return true;
}

}  // namespace

int LabelStride(const std::vector<Point>& at, bool large) {
  // Tried in turn: whether a stride clears is not monotonic (the chords'
  // labels interleave), and the k-th try checks n / k labels, n log^2 n in all.
  const int n = static_cast<int>(at.size());
  if (!large) return 1;
  for (int k = 1; k < n; ++k)
    if (Clear(at, k)) return k;
  return std::max(n, 1);  // the first label alone
}

}  // namespace truss
