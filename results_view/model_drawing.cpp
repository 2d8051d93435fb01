// The model view's drawing pass and the picking of what lies under a point.
#include "results_view/model_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/number_forms.h"
#include "model/number_text.h"
#include "results_view/action_marks.h"
#include "results_view/report_numbers.h"

namespace truss {
namespace {

constexpr int kMargin = 750;        // room for loads, supports and numbers
constexpr int kLargestLoad = 600;   // the largest load's arrow, twips
// With a largest load of 1000, a load of 500 gets an arrow of 300 twips. One of 100 would get 60
// and is raised to 150, so short arrows are not to scale.
constexpr int kShortestLoad = 150;  // so that a small load still shows its way
constexpr int kNodeRadius = 40;

// Five digits beside an arrow: a load's every digit (a self-weight share of
// 409.4153 N, say) runs into its neighbour's at a panel's spacing; the
// tooltip keeps them all.
std::string LoadLabel(double v) { return std::isfinite(v) ? ReportNumber(v, 0) : "infinity"; }

std::string Rounded(double v) { return NumberText(v, kFigureStyle); }

// Draws the shaft, then two strokes from the tip to points 50 twips either side of the shaft. From
// (150,150) to (600,150) the base is (500,150) and the strokes end at (500,200) and (500,100).
void Arrow(Canvas& c, Point from, Point tip) {
  c.Line(from.x, from.y, tip.x, tip.y);
  const double dx = tip.x - from.x, dy = tip.y - from.y;
  const double length = std::hypot(dx, dy);
  // Without a length there is no direction, and the division below would give NaN.
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  // The head takes at most half the shaft: 75 twips of an arrow of 150.
  const double back = std::min(100.0, length / 2);
  const Point base{Nearest(tip.x - ux * back), Nearest(tip.y - uy * back)};
  c.Line(tip.x, tip.y, Nearest(base.x - uy * 50), Nearest(base.y + ux * 50));
  c.Line(tip.x, tip.y, Nearest(base.x + uy * 50), Nearest(base.y - ux * 50));
}

// The results views' support triangles: left of the node for x, below it for z.
void Support(Canvas& c, Point p, bool x, bool z) {
  if (x) {
    c.Line(p.x, p.y, p.x - 100, p.y - 50);
    c.Line(p.x, p.y, p.x - 100, p.y + 50);
    c.Line(p.x - 100, p.y - 50, p.x - 100, p.y + 50);
  }
  if (z) {
    c.Line(p.x, p.y, p.x - 50, p.y + 100);
    c.Line(p.x, p.y, p.x + 50, p.y + 100);
    c.Line(p.x - 50, p.y + 100, p.x + 50, p.y + 100);
  }
  if (x && z) {  // a pin: the ground hatched under both
    c.Line(p.x - 130, p.y + 130, p.x + 80, p.y + 130);
    for (int k = -130; k < 80; k += 50) c.Line(p.x + k + 40, p.y + 130, p.x + k, p.y + 170);
  }
}

// A length of 1, 2 or 5 times a power of ten, at most the given one.
double RoundLength(double most) {
  // The length must be above 0 for the logarithm. For 730 the power is 100, and 5 * 100 is the
  // first step that fits, giving 500.
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= most) return step * power;
  // Reached when rounding in log10 or pow leaves the power just above the given length.
  return power;
}

// t is where p's foot falls along the segment, 0 at a and 1 at b; clamping it makes a point beyond
// an end measure to that end. For a (0,0), b (100,0) and p (130,40), t is 1.3, clamped to 1, and
// the distance is 50. A segment of no length counts as the point a.
double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

// Fits the box around the finite nodes into the picture, with one scale for both directions so
// that angles stay true, and centres it. A node with an infinite or NaN coordinate has no say in
// the fit.
ModelDrawing::ModelDrawing(const PanelModel& model, int width, int height)
    : model_(model), width_(width), height_(height) {
  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, zmin = xmin, zmax = -xmin;
  drawn_.reserve(model.nodes.size());
  for (const PanelNode& n : model.nodes) {
    const bool finite = std::isfinite(n.x) && std::isfinite(n.z);
    drawn_.push_back(finite);
    if (!finite) continue;
    xmin = std::min(xmin, n.x);
    xmax = std::max(xmax, n.x);
    zmin = std::min(zmin, n.z);
    zmax = std::max(zmax, n.z);
  }
  // Still crossed over when no node is finite; the box then shrinks to the origin.
  if (xmin > xmax) xmin = xmax = zmin = zmax = 0;
  // The quarter limits leave at least about half of a small picture for the model: a width of 2000
  // gives a margin of at most 500.
  const int margin = std::min({kMargin, width / 4, height / 4});
  const double room_x = std::max(1, width - 2 * margin), room_z = std::max(1, height - 2 * margin);
  const double dx = xmax - xmin, dz = zmax - zmin;
  // A direction without extent sets no limit, so a model whose nodes share one z is scaled by its
  // width alone.
  double scale = std::numeric_limits<double>::infinity();
  if (dx > 0) scale = room_x / dx;
  if (dz > 0) scale = std::min(scale, room_z / dz);
  if (!std::isfinite(scale)) scale = 1;  // one point or none: a twip a millimetre
  // An extent that overflows to infinity makes the scale 0; this keeps it positive.
  scale_ = std::max(scale, std::numeric_limits<double>::min());
  // Halving before adding keeps the middle from overflowing where the sum would. For x from 0 to
  // 10000 at scale 1 in a width of 11500, originX_ is 750.
  originX_ = width / 2.0 - (xmin / 2 + xmax / 2) * scale_;
  originY_ = height / 2.0 - (zmin / 2 + zmax / 2) * scale_;
  // Nodes left undrawn get an entry too, so that points_ and drawn_ share the model's indices.
  // Check drawn_ before using a point.
  points_.reserve(model.nodes.size());
  for (const PanelNode& n : model.nodes)
    points_.push_back({Nearest(originX_ + n.x * scale_), Nearest(originY_ + n.z * scale_)});
}

// Node numbers start at 1; at() throws for 0 or a number past the last node.
Point ModelDrawing::NodePoint(int node) const { return points_.at(node - 1); }
bool ModelDrawing::NodeDrawn(int node) const { return drawn_.at(node - 1); }

void ModelDrawing::Draw(Canvas& c, const std::vector<ModelProblem>& problems,
                        ModelPick picked) const {
  const std::size_t nodeCount = model_.nodes.size(), memberCount = model_.members.size();
  std::vector<bool> redNode(nodeCount + 1, false), redMember(memberCount + 1, false);
  std::vector<bool> redLoad(nodeCount + 1, false);
  for (const ModelProblem& p : problems) {
    using Kind = ModelProblem::Kind;
    if (p.node >= 1 && static_cast<std::size_t>(p.node) <= nodeCount) {
      redNode[p.node] = true;
      if (p.kind == Kind::SamePoint) redNode[p.other] = true;
      if (p.kind == Kind::LoadOnFixed) redLoad[p.node] = true;
    }
    if (p.member >= 1 && static_cast<std::size_t>(p.member) <= memberCount) {
      redMember[p.member] = true;
      if (p.kind == Kind::SameNodes) redMember[p.other] = true;
    }
  }

  // The axes, top left: x to the right, z downward.
  c.SetDrawColour(kBlack);
  c.SetLineWidth(1);
  Arrow(c, {150, 150}, {600, 150});
  Arrow(c, {150, 150}, {150, 600});
  c.Text(640, 60, "x");
  c.Text(110, 640, "z");

  // The scale bar, bottom left: a round length about a quarter of the width.
  if (std::isfinite(MillimetresPerTwip())) {
    const double mm = RoundLength(std::max(width_ - 300, 60) / 4.0 * MillimetresPerTwip());
    const int length = Nearest(mm * scale_);
    const int y = height_ - 150;
    c.Line(150, y, 150 + length, y);
    c.Line(150, y - 50, 150, y + 50);
    c.Line(150 + length, y - 50, 150 + length, y + 50);
    c.Text(150, y - 260, Rounded(mm) + " mm");
  }

  // Members, with their numbers at the midpoints.
  for (std::size_t i = 1; i <= memberCount; ++i) {
    const PanelMember& m = model_.members[i - 1];
    const int left = model_.EndNode(m.left), right = model_.EndNode(m.right);
    const bool isPicked = picked.member == static_cast<int>(i);
    const Colour colour = isPicked ? kModelHighlight : redMember[i] ? kModelProblemRed : kBlack;
    c.SetDrawColour(colour);
    if (left == 0 || right == 0 || !drawn_[left - 1] || !drawn_[right - 1]) {
      // An end that names no node in use: the other end is ringed.
      c.SetLineWidth(2);
      for (const int end : {left, right})
        if (end != 0 && drawn_[end - 1]) c.Circle(points_[end - 1].x, points_[end - 1].y, 110);
      continue;
    }
    const Point a = points_[left - 1], b = points_[right - 1];
    c.SetLineWidth(isPicked ? 5 : 2);
    c.Line(a.x, a.y, b.x, b.y);
    if (!isPicked && !redMember[i]) c.SetDrawColour(kGreen);
    const Point mid = Midpoint(a, b);
    c.Text(mid.x + 30, mid.y + 10, std::to_string(i));
  }

  // The actions, under the nodes.
  if (!model_.actions.Empty()) {
    ActionPlaces places;
    for (std::size_t i = 0; i < nodeCount; ++i)
      places.nodes.push_back(drawn_[i] ? std::optional<Point>(points_[i]) : std::nullopt);
    for (const PanelMember& m : model_.members)
      places.members.push_back({model_.EndNode(m.left), model_.EndNode(m.right)});
    DrawActions(c, model_.actions, places);
  }

  // Supports, loads and the nodes with their numbers.
  double largest = 0;
  for (const PanelNode& n : model_.nodes)
    for (const double f : {n.loadX, n.loadZ})
      if (std::isfinite(f)) largest = std::max(largest, std::abs(f));
  for (std::size_t i = 1; i <= nodeCount; ++i) {
    if (!drawn_[i - 1]) continue;
    const PanelNode& n = model_.nodes[i - 1];
    const Point p = points_[i - 1];
    c.SetLineWidth(1);
    c.SetDrawColour(redLoad[i] ? kModelProblemRed : kBlack);
    Support(c, p, n.fixX, n.fixZ);
    c.SetLineWidth(2);
    c.SetDrawColour(redLoad[i] ? kModelProblemRed : kModelLoadColour);
    for (const bool alongX : {true, false}) {
      const double f = alongX ? n.loadX : n.loadZ;
      if (f == 0 || largest == 0) continue;
      const double ratio = std::isfinite(f) ? std::abs(f) / largest : 1;
      const int length = std::max(kShortestLoad, Nearest(kLargestLoad * ratio));
      const int s = f > 0 ? 1 : -1;
      const Point tip = alongX ? Point{p.x + s * length, p.y} : Point{p.x, p.y + s * length};
      Arrow(c, p, tip);
      // The value under a load along x, beside the tip of one along z.
      if (alongX)
        c.Text(std::min(p.x, tip.x) + 120, p.y + 40, LoadLabel(f));
      else
        c.Text(tip.x + 40, tip.y + (s > 0 ? 0 : -200), LoadLabel(f));
    }
    const bool isPicked = picked.node == static_cast<int>(i);
    c.SetDrawColour(isPicked ? kModelHighlight : redNode[i] ? kModelProblemRed : kBlack);
    c.SetLineWidth(isPicked ? 5 : 2);
    c.Circle(p.x, p.y, isPicked ? 90 : redNode[i] ? 70 : kNodeRadius);
    c.Text(p.x + 70, p.y - 250, std::to_string(i));
  }
}

// Nodes come first: a member is considered only when no node lies within the tolerance, even if
// its line is nearer. On equal distances the higher number wins, which is the one Draw paints
// later and so on top. The tolerance is in twips and includes its limit.
ModelPick ModelDrawing::PickAt(int x, int y, int tolerance) const {
  const Point at{x, y};
  ModelPick pick;
  double best = tolerance;
  for (std::size_t i = 1; i <= points_.size(); ++i) {
    if (!drawn_[i - 1]) continue;
    const double d = std::hypot(points_[i - 1].x - x, points_[i - 1].y - y);
    if (d <= best) {
      best = d;
      pick = {static_cast<int>(i), 0};
    }
  }
  if (pick.node != 0) return pick;
  best = tolerance;
  for (std::size_t i = 1; i <= model_.members.size(); ++i) {
    const PanelMember& m = model_.members[i - 1];
    const int left = model_.EndNode(m.left), right = model_.EndNode(m.right);
    // The same test as in Draw: a member that has no line there cannot be picked.
    if (left == 0 || right == 0 || !drawn_[left - 1] || !drawn_[right - 1]) continue;
    const double d = SegmentDistance(at, points_[left - 1], points_[right - 1]);
    if (d <= best) {
      best = d;
      pick = {0, static_cast<int>(i)};
    }
  }
  return pick;
}

}  // namespace truss
