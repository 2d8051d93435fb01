// Compares two renderings of the same picture on the same paper: how many of
// the dark pixels (below half grey) of each have a dark pixel of the other
// within a small distance. Differences of line rounding and pen placement
// stay within it; a missing or moved drawing does not.
//
// rendering_compare A.pgm B.pgm [RADIUS [PERCENT]]
//   RADIUS  the distance in pixels (2), PERCENT the share that must be met
//           both ways (97)
#include <cstdlib>
#include <iostream>
#include <string>

#include "pgm_page.h"

namespace {

bool Dark(int v) { return v < 128; }

// The share (0..1) of A's dark pixels that have one of B's within radius.
double Covered(const Page& a, const Page& b, int radius, long& darkCount) {
  long met = 0;
  darkCount = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!Dark(a.At(x, y))) continue;
      ++darkCount;
      bool found = false;
      for (int dy = -radius; dy <= radius && !found; ++dy)
        for (int dx = -radius; dx <= radius && !found; ++dx) found = Dark(b.At(x + dx, y + dy));
      met += found;
    }
  return darkCount == 0 ? 1.0 : static_cast<double>(met) / static_cast<double>(darkCount);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::cerr << "usage: rendering_compare A.pgm B.pgm [RADIUS [PERCENT]]\n";
    return 2;
  }
  Page a, b;
  for (const auto& [path, page] : {std::pair<const char*, Page*>{argv[1], &a}, {argv[2], &b}})
    if (!ReadPgm(path, *page)) {
      std::cerr << path << ": not a binary 8-bit PGM\n";
      return 2;
    }
  if (a.width != b.width || a.height != b.height) {
    std::cerr << "the pages differ in size: " << a.width << "x" << a.height << " and " << b.width
              << "x" << b.height << '\n';
    return 1;
  }
  const int radius = argc > 3 ? std::atoi(argv[3]) : 2;
  const double percent = argc > 4 ? std::atof(argv[4]) : 97;
  long darkA = 0, darkB = 0;
  const double ab = 100 * Covered(a, b, radius, darkA);
  const double ba = 100 * Covered(b, a, radius, darkB);
  std::cout << argv[1] << ": " << darkA << " dark pixels, " << ab << "% near " << argv[2] << "; "
            << darkB << " dark pixels, " << ba << "% near " << argv[1] << '\n';
  if (darkA == 0 || darkB == 0) {
    std::cerr << "a rendering without any drawing\n";
    return 1;
  }
  return ab >= percent && ba >= percent ? 0 : 1;
}
