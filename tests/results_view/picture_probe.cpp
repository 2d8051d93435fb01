// Checks a rendering of a picture file against the file itself: every member
// line is dark where the file puts it, every shaded bar is grey inside, every
// arrow head is filled, and no grey lies outside the bars.
//
// picture_probe PAGE.pgm PICTURE.tex DPI ORIGIN_H ORIGIN_V
//   PAGE.pgm   the page rendered without anti-aliasing (binary PGM)
//   ORIGIN_H/V the DVI position (sp) of the picture's origin, where its
//              first drawing special stands; the DVI origin lies 1in, 1in
//              from the page's top-left corner.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pgm_page.h"

namespace {

struct Pt {
  double x = 0, y = 0;
};

bool Dark(int v) { return v < 64; }
bool Grey(int v) { return v >= 64 && v <= 192; }

// The text before the first "(" and the points "(x,y)" after it.
std::string Points(const std::string& line, std::vector<Pt>& points) {
  points.clear();
  const std::size_t first = line.find('(');
  if (first == std::string::npos) return line;
  for (std::size_t open = first; open != std::string::npos; open = line.find('(', open + 1)) {
    const std::size_t comma = line.find(',', open);
    const std::size_t close = line.find(')', open);
    if (comma == std::string::npos || close == std::string::npos || comma > close) break;
    points.push_back({std::atof(line.substr(open + 1, comma - open - 1).c_str()),
                      std::atof(line.substr(comma + 1, close - comma - 1).c_str())});
  }
  return line.substr(0, first);
}

struct Bar {
  double left, right, low, high;  // picture units
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: picture_probe PAGE.pgm PICTURE.tex DPI ORIGIN_H ORIGIN_V\n";
    return 2;
  }
  Page page;
  if (!ReadPgm(argv[1], page)) {
    std::cerr << argv[1] << ": not a binary 8-bit PGM\n";
    return 2;
  }
  std::vector<std::string> lines;
  {
    std::ifstream in(argv[2], std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  const double dpi = std::atof(argv[3]);
  const double spPerInch = 72.27 * 65536;
  const double originX = dpi * (1 + std::atof(argv[4]) / spPerInch);
  const double originY = dpi * (1 + std::atof(argv[5]) / spPerInch);
  const double pixelsPerUnit = dpi * 0.02 / 25.4;  // \unitlength=.02mm
  auto px = [&](Pt p) { return Pt{originX + p.x * pixelsPerUnit, originY - p.y * pixelsPerUnit}; };

  std::vector<std::pair<Pt, Pt>> segments;
  std::vector<Bar> bars;
  std::vector<std::vector<Pt>> heads;
  std::vector<Pt> p, q, r;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string kind = Points(lines[i], p);
    if (kind == "\\path" && p.size() >= 2) {
      for (std::size_t k = 1; k < p.size(); ++k) segments.push_back({p[k - 1], p[k]});
    } else if (kind == "\\shade[0.5]\\path" && p.size() == 2 && i + 2 < lines.size()) {
      Points(lines[i + 1], q);
      Points(lines[i + 2], r);
      if (q.size() != 1 || r.size() != 2) {
        std::cerr << "line " << i + 1 << ": a bar that is not a closed rectangle\n";
        return 1;
      }
      bars.push_back({std::min(p[0].x, q[0].x), std::max(p[0].x, q[0].x), std::min(p[0].y, p[1].y),
                      std::max(p[0].y, p[1].y)});
    } else if (kind == "\\blacken\\path" && p.size() == 3 && i + 1 < lines.size()) {
      Points(lines[i + 1], q);
      if (q.size() != 2) {
        std::cerr << "line " << i + 1 << ": an arrow head that is not closed\n";
        return 1;
      }
      heads.push_back({p[0], p[1], p[2], q[0]});  // barb, tip, barb, notch
    }
  }

  int failures = 0;
  auto fail = [&](const std::string& what) {
    if (++failures <= 20) std::cerr << what << '\n';
  };
  auto darkNear = [&](Pt at, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (Dark(page.At(static_cast<int>(std::lround(at.x)) + dx,
                         static_cast<int>(std::lround(at.y)) + dy)))
          return true;
    return false;
  };
  // Bars are opaque and may cover lines drawn before them.
  const double margin = 4 / pixelsPerUnit;
  auto underBar = [&](Pt u) {
    for (const Bar& b : bars)
      if (u.x > b.left - margin && u.x < b.right + margin && u.y > b.low - margin &&
          u.y < b.high + margin)
        return true;
    return false;
  };

  int samples = 0;
  for (const auto& [a, b] : segments) {
    for (const double t : {0.25, 0.4, 0.6, 0.75}) {
      const Pt u{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      if (underBar(u)) continue;
      ++samples;
      if (!darkNear(px(u), 3))
        fail("no line at (" + std::to_string(u.x) + "," + std::to_string(u.y) + ") of the path (" +
             std::to_string(a.x) + "," + std::to_string(a.y) + ")(" + std::to_string(b.x) + "," +
             std::to_string(b.y) + ")");
    }
  }

  for (const Bar& b : bars) {
    if (b.high - b.low < 100) continue;  // too low to look inside
    const Pt topLeft = px({b.left + 0.25 * (b.right - b.left), b.high - 0.25 * (b.high - b.low)});
    const Pt bottomRight =
        px({b.right - 0.25 * (b.right - b.left), b.low + 0.25 * (b.high - b.low)});
    int grey = 0, all = 0;
    for (int y = static_cast<int>(topLeft.y); y <= static_cast<int>(bottomRight.y); ++y)
      for (int x = static_cast<int>(topLeft.x); x <= static_cast<int>(bottomRight.x); ++x) {
        ++all;
        grey += Grey(page.At(x, y));
      }
    if (all == 0 || grey < 0.6 * all)
      fail("bar x " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", y " +
           std::to_string(b.low) + ".." + std::to_string(b.high) + ": " + std::to_string(grey) +
           " of " + std::to_string(all) + " pixels grey");
  }

  for (const std::vector<Pt>& h : heads) {
    // Inside the barb of the first corner, clear of the shaft on the axis.
    const Pt inside{0.5 * h[0].x + 0.25 * h[3].x + 0.25 * h[1].x,
                    0.5 * h[0].y + 0.25 * h[3].y + 0.25 * h[1].y};
    if (!Dark(page.At(static_cast<int>(std::lround(px(inside).x)),
                      static_cast<int>(std::lround(px(inside).y)))))
      fail("arrow head with tip (" + std::to_string(h[1].x) + "," + std::to_string(h[1].y) +
           ") is not filled");
  }

  // Grey appears only inside the bars: nothing was shaded elsewhere, and no
  // bar was pushed aside by stray text.
  long strayGrey = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (!Grey(page.At(x, y))) continue;
      const Pt u{(x - originX) / pixelsPerUnit, (originY - y) / pixelsPerUnit};
      strayGrey += !underBar(u);
    }
  if (strayGrey > 0) fail(std::to_string(strayGrey) + " grey pixels outside the bars");

  std::cout << argv[2] << ": " << segments.size() << " paths (" << samples << " points), "
            << bars.size() << " bars, " << heads.size() << " arrow heads; " << failures
            << " failures\n";
  if (segments.empty()) {
    std::cerr << "no paths found\n";
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
