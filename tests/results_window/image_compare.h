// Two drawings of one picture compared as the eye would: pixels that differ
// by more than anti-aliasing explains, each image judged against the other.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace results_window::testing {

struct Rgb {
  int c[3];
};
inline Rgb At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {{qRed(p), qGreen(p), qBlue(p)}};
}
inline bool Near(const Rgb& p, const Rgb& q, int slack) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(p.c[c] - q.c[c]) > slack) return false;
  return true;
}

// Whether q is a blend of p and s that shows some of p: between the two,
// and not just s.
inline bool PartOf(const Rgb& q, const Rgb& p, const Rgb& s, int slack) {
  for (int c = 0; c < 3; ++c)
    if (q.c[c] < std::min(p.c[c], s.c[c]) - slack || q.c[c] > std::max(p.c[c], s.c[c]) + slack)
      return false;
  return !Near(q, s, slack);
}

// The pixels of `a` that `b` does not explain. A pixel is explained when,
// within one pixel, `b` has nearly its colour, or a blend of its colour with
// one around it in `a` (smoothing spreads a line over two pixels, lightened),
// or when the pixel itself is a blend of two colours `b` has within two
// pixels (the other way round).
inline int Unexplained(const QImage& a, const QImage& b) {
  constexpr int kSlack = 40;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = At(a, x, y);
      std::vector<Rgb> aroundA, aroundB;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          if (a.valid(x + dx, y + dy)) aroundA.push_back(At(a, x + dx, y + dy));
          if (b.valid(x + dx, y + dy)) aroundB.push_back(At(b, x + dx, y + dy));
        }
      bool explained = false;
      for (int dy = -1; dy <= 1 && !explained; ++dy)
        for (int dx = -1; dx <= 1 && !explained; ++dx) {
          if (!b.valid(x + dx, y + dy)) continue;
          const Rgb q = At(b, x + dx, y + dy);
          explained = Near(p, q, kSlack);
          for (const Rgb& s : aroundA) explained = explained || PartOf(q, p, s, kSlack);
        }
      for (std::size_t i = 0; i < aroundB.size() && !explained; ++i)
        for (std::size_t j = i + 1; j < aroundB.size() && !explained; ++j)
          explained = PartOf(p, aroundB[i], aroundB[j], kSlack) && !Near(p, aroundB[i], kSlack) &&
                      !Near(p, aroundB[j], kSlack);
      count += !explained;
    }
  }
  return count;
}

// The pixels where two drawings of the same size differ by more than
// anti-aliasing explains, each judged against the other. Where a line
// covers another of nearly the same place, the smoothed drawing shows a
// little of the covered one: a few dozen pixels of a picture (measured: 33
// at most of 117,705) may stay unexplained; a drawing moved by three pixels
// or another view leaves hundreds.
inline constexpr int kSmoothingLeftovers = 100;
inline int Mismatches(const QImage& first, const QImage& second) {
  if (first.size() != second.size()) return first.width() * first.height();
  const QImage a = first.convertToFormat(QImage::Format_RGB32);
  const QImage b = second.convertToFormat(QImage::Format_RGB32);
  return Unexplained(a, b) + Unexplained(b, a);
}

}  // namespace results_window::testing
