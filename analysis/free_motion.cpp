// Naming a mechanism's free motion: the rigid motions the supports leave
// free, otherwise the nodes that move; and the node of a zero matrix row.
#include "analysis/free_motion.h"

#include <algorithm>
#include <cmath>

#include "analysis/null_space.h"
#include "analysis/stability.h"
#include "model/unreachable.h"

namespace truss {
namespace {

// Node coordinates measured from the centre of their bounding box, in units of
// its larger side, so that lengths and turns compare on one scale.
struct Frame {
  double x0 = 0, z0 = 0, size = 1;
  double X(const NodeCoord& p) const { return (p.x - x0) / size; }
  double Z(const NodeCoord& p) const { return (p.z - z0) / size; }
};

Frame FrameOf(const TrussModel& model) {
  Frame f;
  if (model.nodes.empty()) return f;
  double xLo = model.nodes[0].x, xHi = xLo, zLo = model.nodes[0].z, zHi = zLo;
  for (const NodeCoord& p : model.nodes) {
    xLo = std::min(xLo, p.x), xHi = std::max(xHi, p.x);
    zLo = std::min(zLo, p.z), zHi = std::max(zHi, p.z);
  }
  f.x0 = (xLo + xHi) / 2;
  f.z0 = (zLo + zHi) / 2;
  const double size = std::max(xHi - xLo, zHi - zLo);
  if (size > 0) f.size = size;
  return f;
}

bool Negligible(double v, double scale) { return std::fabs(v) <= kMotionTolerance * scale; }

// The rigid motions u_x = a - t z, u_z = b + t x (frame units) that every
// support allows. Returns the sentence and the motion when the supports leave
// one free.
std::optional<FreeMotion> FreeRigidMotion(const TrussModel& model) {
  const Frame frame = FrameOf(model);
  const Actions& actions = model.actions;
  if (model.fixed.empty() && actions.springs.empty() && actions.inclines.empty()) {
    FreeMotion m;
    m.name.kind = MotionName::Kind::kNoSupports;
    m.displacement.assign(2 * model.nodes.size(), 0.0);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) m.displacement[2 * n] = 1;
    return m;
  }
  // One condition on (a, b, t) per support.
  std::vector<double> conditions;
  for (const FixedDisplacement& f : model.fixed) {
    const NodeCoord& p = model.nodes[f.node - 1];
    if (f.direction == kDirectionX)
      conditions.insert(conditions.end(), {1.0, 0.0, -frame.Z(p)});
    else
      conditions.insert(conditions.end(), {0.0, 1.0, frame.X(p)});
  }
  // A spring holds as a support; an inclined roller holds its normal.
  for (const Spring& s : actions.springs) {
    const NodeCoord& p = model.nodes[s.node - 1];
    if (s.direction == kDirectionX)
      conditions.insert(conditions.end(), {1.0, 0.0, -frame.Z(p)});
    else
      conditions.insert(conditions.end(), {0.0, 1.0, frame.X(p)});
  }
  for (const Incline& c : actions.inclines) {
    const NodeCoord& p = model.nodes[c.node - 1];
    const SurfaceAxes axes = SurfaceAxesOf(c.angle);
    conditions.insert(conditions.end(),
                      {-axes.sin, axes.cos, axes.sin * frame.Z(p) + axes.cos * frame.X(p)});
  }
  const int rows = static_cast<int>(conditions.size() / 3);
  const Elimination e = EliminateWithFullPivoting(conditions, rows, 3, kMotionTolerance);
  if (e.rank == 3) return std::nullopt;

  const std::vector<double>& v = e.nullVector;
  const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
  const double a = v[0] / largest, b = v[1] / largest, t = v[2] / largest;
  FreeMotion m;
  MotionName& name = m.name;
  if (e.rank <= 1) {
    name.kind = MotionName::Kind::kMoveAndTurn;
  } else if (Negligible(t, 1)) {
    name.kind = MotionName::Kind::kMove;
    name.axis = Negligible(b, 1)   ? MotionName::Axis::kX
                : Negligible(a, 1) ? MotionName::Axis::kZ
                                   : MotionName::Axis::kAny;
  } else {
    // The point that stays: a - t z = 0, b + t x = 0.
    const double xc = -b / t, zc = a / t;
    name.kind = MotionName::Kind::kTurn;
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
      const NodeCoord& p = model.nodes[n];
      if (std::hypot(frame.X(p) - xc, frame.Z(p) - zc) <= kMotionTolerance) {
        name.node = static_cast<int>(n + 1);
        break;
      }
    }
  }
  m.displacement.assign(2 * model.nodes.size(), 0.0);
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    const NodeCoord& p = model.nodes[n];
    m.displacement[2 * n] = a - t * frame.Z(p);
    m.displacement[2 * n + 1] = b + t * frame.X(p);
  }
  // A support held within the tolerance is held.
  for (const FixedDisplacement& f : model.fixed)
    m.displacement[DofNumber(f.node, f.direction) - 1] = 0;
  for (const Spring& s : actions.springs) m.displacement[DofNumber(s.node, s.direction) - 1] = 0;
  return m;
}

// "Node 3", "Nodes 3 and 4", "Nodes 3, 4 and 5", "Nodes 3, 4, 5, 9 and others".
std::string NodeList(const std::vector<int>& nodes) {
  constexpr std::size_t kNamed = 4;
  if (nodes.size() == 1) return "Node " + std::to_string(nodes[0]);
  std::string text = "Nodes ";
  const std::size_t named = std::min(nodes.size(), kNamed);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == named && nodes.size() <= kNamed ? " and " : ", ";
    text += std::to_string(nodes[i]);
  }
  if (nodes.size() > kNamed) text += " and others";
  return text;
}

// The nodes that move at least half as far as the one that moves most.
MotionName MovingNodes(const std::vector<double>& u) {
  const std::size_t nodeCount = u.size() / 2;
  double farthest = 0, largest = 0;
  for (std::size_t n = 0; n < nodeCount; ++n) {
    farthest = std::max(farthest, std::hypot(u[2 * n], u[2 * n + 1]));
    largest = std::max({largest, std::fabs(u[2 * n]), std::fabs(u[2 * n + 1])});
  }
  std::vector<int> moving;
  bool onlyX = true, onlyZ = true;
  for (std::size_t n = 0; n < nodeCount; ++n) {
    if (std::hypot(u[2 * n], u[2 * n + 1]) < (0.5 - kMotionTolerance) * farthest) continue;
    moving.push_back(static_cast<int>(n + 1));
    onlyX = onlyX && Negligible(u[2 * n + 1], largest);
    onlyZ = onlyZ && Negligible(u[2 * n], largest);
  }
  if (moving.empty()) return {};  // a motion that is not finite names nothing
  MotionName name;
  name.kind = MotionName::Kind::kNodes;
  name.axis = onlyX ? MotionName::Axis::kX : onlyZ ? MotionName::Axis::kZ : MotionName::Axis::kAny;
  name.nodes = std::move(moving);
  return name;
}

}  // namespace

std::optional<FreeMotion> FindFreeMotion(const TrussModel& model) {
  std::optional<std::vector<double>> motion = MechanismMotion(model);
  if (!motion) return std::nullopt;
  return NameFreeMotion(model, std::move(*motion));
}

FreeMotion NameFreeMotion(const TrussModel& model, std::vector<double> motion) {
  FreeMotion named;
  if (std::optional<FreeMotion> rigid = FreeRigidMotion(model)) {
    named = *std::move(rigid);
  } else {
    named.name = MovingNodes(motion);
    named.displacement = std::move(motion);
  }
  named.sentence = MotionSentence(named.name);
  return named;
}

std::string MotionSentence(const MotionName& name) {
  using Kind = MotionName::Kind;
  const char* axis = name.axis == MotionName::Axis::kX   ? " in x"
                     : name.axis == MotionName::Axis::kZ ? " in z"
                                                         : "";
  switch (name.kind) {
    case Kind::kNone:
      return {};
    case Kind::kNoSupports:
      return "The truss has no supports.";
    case Kind::kMoveAndTurn:
      return "The whole truss can move and turn.";
    case Kind::kMove:
      return std::string("The whole truss can move") + axis + ".";
    case Kind::kTurn:
      if (name.node == 0) return "The whole truss can turn.";
      return "The whole truss can turn about node " + std::to_string(name.node) + ".";
    case Kind::kNodes:
      return NodeList(name.nodes) + " can move" + axis + ".";
  }
  Unreachable();
}

std::string SingularRowSentence(const TrussModel& model, int dof) {
  const int node = (dof + 1) / 2;
  const std::string name = "Node " + std::to_string(node);
  const bool connected =
      std::any_of(model.elements.begin(), model.elements.end(),
                  [&](const Element& e) { return e.left == node || e.right == node; });
  if (!connected) return name + " is not connected.";
  return name + " has no stiffness in " + AxisName(dof % 2 == 1 ? kDirectionX : kDirectionZ) + ".";
}

}  // namespace truss
