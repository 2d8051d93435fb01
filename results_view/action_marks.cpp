// The drawing of the actions.
#include "results_view/action_marks.h"

#include <cmath>

#include "model/number_forms.h"

namespace truss {
namespace {

constexpr int kSettlementArrow = 260;  // twips, whatever the settlement
constexpr int kSpringLength = 300;

// A number with the typographic minus, as labels are read.
std::string Signed(double v) {
  std::string text = NumberText(v);
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "\u2212");
  return text;
}

// About how wide the pictures' font sets a text: 95 twips a character.
int TextWidth(const std::string& text) {
  int characters = 0;
  for (const char ch : text) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return 95 * characters;
}

std::optional<Point> PlaceOf(const std::vector<std::optional<Point>>& places, int node) {
  if (node < 1 || static_cast<std::size_t>(node) > places.size()) return std::nullopt;
  return places[static_cast<std::size_t>(node - 1)];
}

Point Along(Point p, double ux, double uy, double length) {
  return {Nearest(p.x + ux * length), Nearest(p.y + uy * length)};
}

void Line(Canvas& c, Point a, Point b) { c.Line(a.x, a.y, b.x, b.y); }

// The results views' support triangle of one direction.
void SupportTriangle(Canvas& c, Point p, std::int16_t direction) {
  if (direction == kDirectionX) {
    c.Line(p.x, p.y, p.x - 100, p.y - 50);
    c.Line(p.x, p.y, p.x - 100, p.y + 50);
    c.Line(p.x - 100, p.y - 50, p.x - 100, p.y + 50);
  } else {
    c.Line(p.x, p.y, p.x - 50, p.y + 100);
    c.Line(p.x, p.y, p.x + 50, p.y + 100);
    c.Line(p.x - 50, p.y + 100, p.x + 50, p.y + 100);
  }
}

void SettledSupport(Canvas& c, Point p, const Settlement& s, std::optional<Point> settledAt) {
  const bool x = s.direction == kDirectionX;
  const double sign = s.value < 0 ? -1 : 1;
  const double ux = x ? sign : 0, uy = x ? 0 : sign;
  const Point tip = Along(p, ux, uy, kSettlementArrow);
  Line(c, p, tip);
  Line(c, tip, Along(Along(tip, ux, uy, -80), -uy, ux, 40));
  Line(c, tip, Along(Along(tip, ux, uy, -80), uy, -ux, 40));
  SupportTriangle(c, settledAt.value_or(tip), s.direction);
  // Under the settled support, ending at it, so that a node at the
  // picture's right edge keeps its label.
  const Point support = settledAt.value_or(tip);
  const std::string label = Signed(s.value) + " mm";
  c.Text(support.x + 60 - TextWidth(label), support.y + 110, label);
}

void Zigzag(Canvas& c, Point p, std::int16_t direction) {
  // Along -x (to the left) or +z (down), with its ground across the end;
  // set off to the side by a link, so that a load's arrow along the same
  // line stays clear of it.
  const bool x = direction == kDirectionX;
  const double ux = x ? -1 : 0, uy = x ? 0 : 1;
  const double vx = -uy, vy = ux;  // across
  const Point node = p;
  p = Along(node, vx, vy, -110);
  Point at = Along(p, ux, uy, 60);
  Line(c, node, at);
  constexpr int kZigs = 6;
  const double step = (kSpringLength - 120) / static_cast<double>(kZigs);
  for (int k = 0; k < kZigs; ++k) {
    const Point base = Along(p, ux, uy, 60 + step * (k + 1));
    const double side = k == kZigs - 1 ? 0 : (k % 2 == 0 ? 50 : -50);
    const Point next = Along(base, vx, vy, side);
    Line(c, at, next);
    at = next;
  }
  const Point end = Along(p, ux, uy, kSpringLength);
  Line(c, at, end);
  Line(c, Along(end, vx, vy, -80), Along(end, vx, vy, 80));
  for (int k = -80; k < 80; k += 40)
    Line(c, Along(end, vx, vy, k + 40), Along(Along(end, vx, vy, k), ux, uy, 40));
}

void Roller(Canvas& c, Point p, double angle) {
  const SurfaceAxes t = SurfaceAxesOf(angle);
  const double nx = -t.sin, ny = t.cos;  // the normal, toward the ground
  const Point centre = Along(p, nx, ny, 55);
  c.Circle(centre.x, centre.y, 50);
  const Point surface = Along(p, nx, ny, 110);
  Line(c, Along(surface, t.cos, t.sin, -200), Along(surface, t.cos, t.sin, 200));
  for (int k = -160; k <= 200; k += 60)
    Line(c, Along(surface, t.cos, t.sin, k),
         Along(Along(surface, t.cos, t.sin, k - 40), nx, ny, 50));
}

}  // namespace

std::string TemperatureLabel(const TemperatureChange& t) {
  return "\u0394T " + Signed(t.change) + " K";
}

std::string MisfitLabel(const Misfit& m) { return "e " + Signed(m.excess) + " mm"; }

void DrawActions(Canvas& c, const Actions& a, const ActionPlaces& places) {
  if (a.Empty()) return;
  c.SetDrawColour(kActionColour);
  c.SetLineWidth(1);
  for (const Settlement& s : a.settlements)
    if (const std::optional<Point> p = PlaceOf(places.nodes, s.node))
      SettledSupport(c, *p, s, PlaceOf(places.settledNodes, s.node));
  for (const truss::Spring& s : a.springs)
    if (const std::optional<Point> p = PlaceOf(places.nodes, s.node)) Zigzag(c, *p, s.direction);
  for (const Incline& r : a.inclines)
    if (const std::optional<Point> p = PlaceOf(places.nodes, r.node)) Roller(c, *p, r.angle);
  // A member's labels under its midpoint, one a line.
  std::vector<int> lines(places.members.size(), 0);
  auto label = [&](int member, const std::string& text) {
    if (member < 1 || static_cast<std::size_t>(member) > places.members.size()) return;
    const auto [left, right] = places.members[static_cast<std::size_t>(member - 1)];
    const std::optional<Point> a1 = PlaceOf(places.nodes, left), b1 = PlaceOf(places.nodes, right);
    if (!a1 || !b1) return;
    const Point mid = Midpoint(*a1, *b1);
    int& line = lines[static_cast<std::size_t>(member - 1)];
    // Centred on the midpoint, so that the loads' arrows at the nodes stay clear.
    c.Text(mid.x - TextWidth(text) / 2, mid.y + 200 + 200 * line++, text);
  };
  for (const TemperatureChange& t : a.temperatures) label(t.element, TemperatureLabel(t));
  for (const Misfit& m : a.misfits) label(m.element, MisfitLabel(m));
}

}  // namespace truss
