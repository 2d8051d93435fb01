// The LaTeX picture writer: the plan and oblique pictures as picture
// environments of the project's package.
#include "results_view/picture_files.h"

#include <charconv>
#include <cmath>

#include "model/number_forms.h"
#include "results_view/canvas.h"
#include "results_view/report_latex.h"

namespace truss {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The pieces of a line: a coordinate or any other number of the pictures
// (trimmed, single precision), an item number, and a point (x,y) in the
// file's upward y. Each is appended where it stands, with no string of its own.
struct N {
  explicit N(double t) : t(t) {}
  explicit N(int t) : t(t), whole(true) {}
  double t;
  bool whole = false;  // t holds an int, as most coordinates do
};
struct Item {
  explicit Item(int i) : i(i) {}
  int i;
};
struct At {
  template <typename X, typename Y>
  At(X x, Y y) : x(x), y(y) {}
  explicit At(Point p) : x(p.x), y(-p.y) {}
  N x, y;
};

void Put(std::string& file, std::string_view text) { file += text; }
void Put(std::string& file, N n) {
  // Below 1e7 a whole number is exact in single precision and its form is
  // its digits: no rounding to work out.
  if (n.whole && std::fabs(n.t) < 1e7) {
    char digits[16];
    file.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<int>(n.t)).ptr);
    return;
  }
  file += StrFormText(ToSingle(n.t), Trim::Yes);
}
void Put(std::string& file, Item item) {
  file += StrFormText(static_cast<std::int16_t>(item.i), Trim::Yes);
}
void Put(std::string& file, At at) {
  file += '(';
  Put(file, at.x);
  file += ',';
  Put(file, at.y);
  file += ')';
}

// One line of the file, its pieces in order.
template <typename... Pieces>
void Add(std::string& file, const Pieces&... pieces) {
  (Put(file, pieces), ...);
  file += kCrLf;
}

void AddFrameHead(std::string& file, double w, double h, double y0) {
  Add(file, "% \\documentclass{article}");
  Add(file, "% \\usepackage{epic,eepic,eepicsup}");
  Add(file, "% \\begin{document}");
  Add(file, "\\unitlength=.02mm");
  Add(file, "\\begin{picture}(", StrFormText(w, Trim::Yes), ",", StrFormText(h, Trim::Yes),
      ")(-150,", N(y0), ")");
}

// A drawing pass in the picture's own commands, in black: each line a \path,
// each circle an eepic \circle, each text set in \footnotesize with its top
// left at the point. The widths are the caller's \thinlines.
class PictureCanvas final : public Canvas {
 public:
  explicit PictureCanvas(std::string& file) : file_(file) {}
  void SetDrawColour(Colour) override {}
  void SetLineWidth(int) override {}
  void Line(int x1, int y1, int x2, int y2) override {
    Add(file_, "\\path", At(Point{x1, y1}), At(Point{x2, y2}));
  }
  void Circle(int cx, int cy, int radius) override {
    Add(file_, "\\put", At(Point{cx, cy}), "{\\circle{", N(2 * radius), "}}");
  }
  void Text(int left, int top, const std::string& text) override {
    Add(file_, "\\put", At(Point{left, top}), "{\\makebox(0,0)[tl]{\\footnotesize ",
        LatexText(text), "}}");
  }

 private:
  std::string& file_;
};

}  // namespace

void PictureFileBuilder::Head(const PlotGeometry& g) {
  const Extents& e = g.Extent();
  const float ps = g.PlanScale();
  const float os = g.ObliqueScale();
  AddFrameHead(plan_, std::floor(Scaled(ps, std::fabs(e.xmax - e.xmin)) + 600),
               std::floor(Scaled(ps, std::fabs(e.zmin - e.zmax)) + 600),
               -Scaled(ps, e.zmax - e.zmin) - 700);
  AddFrameHead(oblique_, std::floor(Scaled(os, std::fabs(e.umax - e.umin)) + 600),
               std::floor(ToSingle(Scaled(os, std::fabs(e.vmin - e.vmax)) + 300)),
               -Scaled(os, e.vmax - e.vmin) - 650);
}

void PictureFileBuilder::NodeNumberComment() {
  Add(plan_, "% node number");
  Add(oblique_, "% node number");
}

void PictureFileBuilder::NodeNumber(int node, Point label, Point oblique, bool inPlan,
                                    bool inOblique) {
  if (inPlan)
    Add(plan_, "\\put(", N(label.x - 50), ",", N(-label.y - 150), "){{\\footnotesize ", Item(node),
        "}}");
  if (inOblique)
    Add(oblique_, "\\put(", N(oblique.x - 150), ",", N(-oblique.y - 150), "){{\\footnotesize ",
        Item(node), "}}");
}

void PictureFileBuilder::PlanMember(int element, Point p1, Point p2, Point m, bool labelled) {
  Add(plan_, "\\path", At(p1), At(p2));
  if (labelled) Add(plan_, "\\put(", N(m.x), ",", N(-m.y), "){", Item(element), "}");
}

void PictureFileBuilder::ObliqueMember(int element, Point q1, Point q2, Point m, double top,
                                       bool labelled) {
  std::string& f = oblique_;
  Add(f, "\\path", At(q1), At(q2));
  Add(f, "\\thicklines");
  // A closed, grey rectangle 200 units wide standing on the midpoint.
  Add(f, "\\shade[0.5]\\path", At(m.x - 100, -m.y), At(m.x - 100, top));
  Add(f, At(m.x + 100, top));
  Add(f, At(m.x + 100, -m.y), At(m.x - 100, -m.y));
  Add(f, "\\put(", N(m.x), ",", N(-m.y), "){\\circle*{50}}");
  Add(f, "\\thinlines");
  if (labelled)
    Add(f, "\\put(", N(m.x), ",", N(100 - m.y), "){", Item(element), "} % element number");
}

void PictureFileBuilder::BeginDeformedShape() { Add(plan_, "\\thicklines"); }

void PictureFileBuilder::DeformedMember(Point d1, Point d2) {
  Add(plan_, "\\path", At(d1), At(d2));
}

void PictureFileBuilder::BeginSupports() {
  Add(plan_, "\\thinlines");
  Add(plan_, "% fixed displacement");
}

void PictureFileBuilder::Support(Point p, int direction) {
  const int x = p.x, y = -p.y;
  if (direction == kDirectionX)
    Add(plan_, "\\path", At(x, y), At(x - 100, y + 50), At(x - 100, y - 50), At(x, y));
  else
    Add(plan_, "\\path", At(x, y), At(x - 50, y - 100), At(x + 50, y - 100), At(x, y));
}

void PictureFileBuilder::PlanActions(const Actions& actions, const ActionPlaces& places) {
  if (actions.Empty()) return;
  Add(plan_, "% actions");
  PictureCanvas canvas(plan_);
  DrawActions(canvas, actions, places);
}

void PictureFileBuilder::BeginLoads() {
  Add(plan_, "\\thicklines");
  Add(plan_, "% force data");
}

void PictureFileBuilder::Load(Point p, int direction, float value) {
  const int x = p.x, y = -p.y;
  Add(plan_, "\\put(", N(x), ",", N(y + 100), "){\\fbox{$", StrFormText(value, Trim::Yes), "$}}");
  // A thick shaft to the tip, then a thin, filled head notched 233 units from
  // the node, its outline continued on the next line.
  const int s = value > 0 ? 1 : -1;  // a zero load points the negative way
  if (direction == kDirectionX) {
    const At tip(x + 300 * s, y);
    Add(plan_, "\\path", At(x, y), tip);
    Add(plan_, "\\thinlines");
    Add(plan_, "\\blacken\\path", At(x + 200 * s, y + 50), tip, At(x + 200 * s, y - 50));
    Add(plan_, At(x + 233 * s, y), At(x + 200 * s, y + 50));
  } else {
    // z points down: the tip of a positive z load lies below the node.
    const At tip(x, y - 300 * s);
    Add(plan_, "\\path", At(x, y), tip);
    Add(plan_, "\\thinlines");
    Add(plan_, "\\blacken\\path", At(x + 50, y - 200 * s), tip, At(x - 50, y - 200 * s));
    Add(plan_, At(x, y - 233 * s), At(x + 50, y - 200 * s));
  }
  Add(plan_, "\\thicklines");
}

void PictureFileBuilder::Tail() {
  Add(plan_, "\\thinlines");
  Add(plan_, "\\end{picture}");
  Add(plan_, "% \\end{document}");
  Add(oblique_, "\\thinlines");
  Add(oblique_, "\\end{picture}");
  Add(oblique_, "% \\end{document}");
}

}  // namespace truss
