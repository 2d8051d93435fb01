// The LaTeX form of a recorded drawing.
#include "results_view/latex_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/utf8_text.h"
#include "results_view/report_latex.h"

namespace truss {
namespace {

using Primitive = RecordingCanvas::Primitive;

constexpr double kMmPerTwip = 25.4 / 1440;
constexpr int kMargin = 60;       // twips around what is drawn
constexpr int kCharWidth = 80;    // a digit of \footnotesize at the drawing's own size
constexpr int kTextHeight = 180;  // a line of it

// The width a text takes, twips: a character beyond Latin as two digits.
int TextWidth(const std::string& text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length =
        std::max<std::size_t>(Utf8CharacterLength(std::string_view(text).substr(at)), 1);
    width += length >= 3 ? 2 * kCharWidth : kCharWidth;
    at += length;
  }
  return width;
}

struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  void Take(int x, int y) {
    if (!any) {
      left = right = x, top = bottom = y, any = true;
      return;
    }
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

std::string Pair(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(-y) + ")"; }

}  // namespace

std::string LatexPicture(const std::vector<Primitive>& primitives, const LatexPictureRoom& room) {
  Bounds b;
  for (const Primitive& p : primitives) {
    switch (p.kind) {
      case Primitive::Kind::Line:
        b.Take(p.x1, p.y1), b.Take(p.x2, p.y2);
        break;
      case Primitive::Kind::Circle:
        b.Take(p.x1 - p.x2, p.y1 - p.x2), b.Take(p.x1 + p.x2, p.y1 + p.x2);
        break;
      case Primitive::Kind::Text:
        if (p.text.empty()) break;
        b.Take(p.x1, p.y1), b.Take(p.x1 + TextWidth(p.text), p.y1 + kTextHeight);
        break;
    }
  }
  b.left -= kMargin, b.top -= kMargin, b.right += kMargin, b.bottom += kMargin;
  const int width = std::max(b.right - b.left, 1), height = std::max(b.bottom - b.top, 1);
  const double scale = std::min(
      {room.width / (width * kMmPerTwip), room.height / (height * kMmPerTwip), room.maxScale});
  char unit[64];
  std::snprintf(unit, sizeof unit, "%.6fmm", scale * kMmPerTwip);
  std::string out = "{\\unitlength=" + std::string(unit) + "\n\\begin{picture}(" +
                    std::to_string(width) + "," + std::to_string(height) + ")(" +
                    std::to_string(b.left) + "," + std::to_string(-b.bottom) + ")\n";
  int pen = 0;  // the width the lines are drawn in now: 1 thin, 2 thick
  for (const Primitive& p : primitives) {
    if (p.kind != Primitive::Kind::Text) {
      const int wanted = p.width > 1 ? 2 : 1;
      if (wanted != pen) out += wanted == 1 ? "\\thinlines\n" : "\\thicklines\n";
      pen = wanted;
    }
    switch (p.kind) {
      case Primitive::Kind::Line:
        out += "\\path" + Pair(p.x1, p.y1) + Pair(p.x2, p.y2) + "\n";
        break;
      case Primitive::Kind::Circle:
        out += "\\put" + Pair(p.x1, p.y1) + "{\\circle{" + std::to_string(2 * p.x2) + "}}\n";
        break;
      case Primitive::Kind::Text:
        if (p.text.empty()) break;
        out += "\\put" + Pair(p.x1, p.y1) + "{\\makebox(0,0)[tl]{\\footnotesize " +
               LatexText(p.text) + "}}\n";
        break;
    }
  }
  out += "\\end{picture}}\n";
  return out;
}

}  // namespace truss
