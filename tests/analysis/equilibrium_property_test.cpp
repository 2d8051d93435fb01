// Generated trusses through the Analyze command: the report of a stable truss
// is in equilibrium and compatible with its displacements; a mechanism is
// never reported as a success, and what it says can move does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/free_motion.h"
#include "analysis/lu_solver.h"
#include "analysis/run_analysis.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "support/report_values.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::ParseReport;
using testing::ReadFile;
using testing::ReportValues;
using testing::TempDir;
using Rng = std::mt19937_64;

// The analysis takes member angles with the constant 3.1415927, so a member
// pointing to the left is turned by this much, a vertical one by half of it.
const double kAngleError = std::fabs(3.1415927 - std::numbers::pi);  // 4.64e-8

double UniformReal(Rng& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}
int Uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(Rng& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// A value as the panels carry it: the number the typed text stands for.
double AsTyped(double v) { return TextValue(NumberText(v)); }
// A value spread over orders of magnitude, with four significant digits.
double Spread(Rng& rng, double lowExponent, double highExponent) {
  const double v = std::pow(10.0, UniformReal(rng, lowExponent, highExponent));
  const double unit = std::pow(10.0, std::floor(std::log10(v)) - 3);
  return AsTyped(std::round(v / unit) * unit);
}

struct Point {
  double x = 0, z = 0;
};
struct Member {
  int a = 0, b = 0;  // node numbers, 1-based
  double youngRatio = 1, area = 10;
};
struct Dof {
  int node = 0, direction = 0;  // 1 x, 2 z
  bool operator<(const Dof& o) const {
    return node != o.node ? node < o.node : direction < o.direction;
  }
};
struct Load {
  Dof dof;
  double value = 0;
};

struct Truss {
  std::vector<Point> nodes;
  std::vector<Member> members;
  std::set<Dof> fixed;
  std::vector<Load> loads;
  double e0 = 200000;

  const Point& At(int node) const { return nodes[static_cast<std::size_t>(node - 1)]; }
  bool Joined(int a, int b) const {
    for (const Member& m : members)
      if ((m.a == a && m.b == b) || (m.a == b && m.b == a)) return true;
    return false;
  }
  // Unit vector from node a towards node b.
  std::pair<double, double> Direction(int a, int b) const {
    const double dx = At(b).x - At(a).x, dz = At(b).z - At(a).z;
    const double l = std::hypot(dx, dz);
    return {dx / l, dz / l};
  }
  // Whether a member from a to b keeps at least minDegrees to every member at a.
  bool ClearAt(int a, int b, double minDegrees) const {
    const auto [ux, uz] = Direction(a, b);
    for (const Member& m : members) {
      if (m.a != a && m.b != a) continue;
      const auto [vx, vz] = Direction(a, m.a == a ? m.b : m.a);
      const double angle = std::acos(std::clamp(ux * vx + uz * vz, -1.0, 1.0));
      if (angle < minDegrees * std::numbers::pi / 180) return false;
    }
    return true;
  }
  bool CanJoin(int a, int b) const {
    return a != b && !Joined(a, b) && ClearAt(a, b, 5) && ClearAt(b, a, 5);
  }
};

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// A simple truss: each node after the first two is joined to two earlier
// nodes at an angle between 20 and 160 degrees, so it is statically determinate
// with three well-placed support components. Some get extra members.
Truss SimpleTruss(Rng& rng, int nodeCount, int extraMembers) {
  Truss t;
  const double size = std::pow(10.0, UniformReal(rng, 2, 4));  // mm
  const double minGap = size / 10;
  auto coordinate = [&](double v) { return AsTyped(std::round(v * 4) / 4); };
  t.nodes.push_back(
      {coordinate(UniformReal(rng, 0, size)), coordinate(UniformReal(rng, -size, size))});
  for (;;) {
    const double angle = UniformReal(rng, 0, 2 * std::numbers::pi);
    const double length = UniformReal(rng, minGap * 3, size);
    const Point p{coordinate(t.nodes[0].x + length * std::cos(angle)),
                  coordinate(t.nodes[0].z + length * std::sin(angle))};
    if (p.x >= 0) {
      t.nodes.push_back(p);
      break;
    }
  }
  t.members.push_back({1, 2});

  while (static_cast<int>(t.nodes.size()) < nodeCount) {
    const int k = static_cast<int>(t.nodes.size()) + 1;
    const Point& near = t.nodes[static_cast<std::size_t>(Uniform(rng, 0, k - 2))];
    const double angle = UniformReal(rng, 0, 2 * std::numbers::pi);
    const double length = UniformReal(rng, minGap * 2, size);
    const Point p{coordinate(near.x + length * std::cos(angle)),
                  coordinate(near.z + length * std::sin(angle))};
    if (p.x < 0) continue;
    bool crowded = false;
    for (const Point& q : t.nodes) crowded = crowded || std::hypot(p.x - q.x, p.z - q.z) < minGap;
    if (crowded) continue;
    t.nodes.push_back(p);
    // Two earlier nodes that fix the new one well.
    bool placed = false;
    for (int tries = 0; tries < 40 && !placed; ++tries) {
      const int a = Uniform(rng, 1, k - 1), b = Uniform(rng, 1, k - 1);
      if (a == b || !t.CanJoin(a, k) || !t.CanJoin(b, k)) continue;
      const auto [ux, uz] = t.Direction(k, a);
      const auto [vx, vz] = t.Direction(k, b);
      const double between = Degrees(std::acos(std::clamp(ux * vx + uz * vz, -1.0, 1.0)));
      if (between < 20 || between > 160) continue;
      t.members.push_back({a, k});
      t.members.push_back({k, b});
      placed = true;
    }
    if (!placed) t.nodes.pop_back();
  }
  for (int tries = 0; extraMembers > 0 && tries < 200; ++tries) {
    const int a = Uniform(rng, 1, nodeCount), b = Uniform(rng, 1, nodeCount);
    if (!t.CanJoin(a, b) || t.members.size() >= static_cast<std::size_t>(kMaxElements)) continue;
    t.members.push_back({a, b});
    --extraMembers;
  }
  for (Member& m : t.members) {
    if (Chance(rng, 0.5)) std::swap(m.a, m.b);  // members point either way
    m.area = Spread(rng, 0, 3);
    m.youngRatio = Spread(rng, -1, 1);
  }
  t.e0 = Spread(rng, 3, 6);
  return t;
}

// A pin at one node and a roller at another whose direction is at least 15
// degrees off the line between them, so no rigid motion is left.
void PinAndRoller(Rng& rng, Truss& t) {
  const int count = static_cast<int>(t.nodes.size());
  for (;;) {
    const int pin = Uniform(rng, 1, count), roller = Uniform(rng, 1, count);
    if (pin == roller) continue;
    const int direction = Uniform(rng, 1, 2);
    const auto [ux, uz] = t.Direction(pin, roller);
    const double along = direction == 1 ? std::fabs(ux) : std::fabs(uz);
    if (Degrees(std::acos(std::min(along, 1.0))) < 15) continue;
    t.fixed.insert({pin, 1});
    t.fixed.insert({pin, 2});
    t.fixed.insert({roller, direction});
    return;
  }
}

void AddLoads(Rng& rng, Truss& t, int count) {
  std::set<Dof> loaded;
  for (int tries = 0; static_cast<int>(t.loads.size()) < count && tries < 500; ++tries) {
    const Dof dof{Uniform(rng, 1, static_cast<int>(t.nodes.size())), Uniform(rng, 1, 2)};
    if (t.fixed.count(dof) || loaded.count(dof)) continue;
    loaded.insert(dof);
    // At most five significant digits: the file carries loads in single
    // precision, and these come through it unchanged.
    const double value = Uniform(rng, -99999, 99999) * std::pow(10.0, Uniform(rng, -2, 3));
    if (value == 0) continue;
    t.loads.push_back({dof, AsTyped(value)});
  }
}

void Type(const Truss& t, PanelTexts& panel) {
  for (std::size_t i = 0; i < t.nodes.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    panel.SetText(row, NodeText::X, NumberText(t.nodes[i].x));
    panel.SetText(row, NodeText::Z, NumberText(t.nodes[i].z));
  }
  for (const Dof& d : t.fixed)
    panel.SetFlag(d.node, d.direction == 1 ? NodeFlag::FixX : NodeFlag::FixZ, true);
  for (const Load& l : t.loads)
    panel.SetText(l.dof.node, l.dof.direction == 1 ? NodeText::LoadX : NodeText::LoadZ,
                  NumberText(l.value));
  if (t.members.empty()) panel.SetText(1, ElementText::Left, "-1");
  for (std::size_t i = 0; i < t.members.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const Member& m = t.members[i];
    panel.SetText(row, ElementText::Left, IntegerText(m.a));
    panel.SetText(row, ElementText::Right, IntegerText(m.b));
    panel.SetText(row, ElementText::Area, NumberText(m.area));
    panel.SetText(row, ElementText::YoungRatio, NumberText(m.youngRatio));
  }
  panel.SetE0Text(NumberText(t.e0));
}

struct Analysis {
  RecordingStatusLine status;
  ReportValues report;
  std::string text;
  TrussModel model;  // as the scratch file carries it
};

Analysis Analyze(const Truss& t, const TempDir& dir) {
  PanelTexts panel;
  Type(t, panel);
  Analysis a;
  static_cast<void>(AnalyzePanels(panel, dir.File("Truss_x.$$$"), dir.File("Truss.csv"), a.status));
  a.text = ReadFile(dir.File("Truss.csv"));
  a.report = ParseReport(a.text);
  a.model = ParseDataFileAt(dir.File("Truss_x.$$$"), ElementRecord::WithSecondMoment, {}).model;
  return a;
}

// Checks the report of a stable truss. Tolerances:
//  - The engine balances each node along its own member directions, which are
//    turned by at most kAngleError from the true ones. Measured along the true
//    directions, a member force N therefore leaves at most |N| kAngleError
//    unbalanced at each end, a couple of at most |N| L kAngleError on the whole
//    truss, and an elongation off by at most kAngleError |du| (du the
//    displacement difference of its ends, rigid rotation included). The end
//    forces of a member cancel along any direction, so the sums of forces get
//    nothing from the angle.
//  - The solver is backward stable: its residual is a few n eps times the
//    forces that the displacements would put into the members if every
//    component of du were stretch, sum of E A / L |du| over the members
//    concerned; the report keeps 15 digits. 1e-12 of that scale (n eps is
//    about 1.2e-14 for 54 unknowns) leaves room for growth in the elimination.
void ExpectEquilibrium(const Truss& t, const Analysis& a, const std::string& where) {
  const ReportValues& r = a.report;
  const std::size_t nodes = t.nodes.size();
  ASSERT_EQ(r.displacements.size(), nodes) << where;
  ASSERT_EQ(r.reactions.size(), nodes) << where;
  ASSERT_EQ(r.members.size(), t.members.size()) << where;
  auto u = [&](int node) { return r.displacements[static_cast<std::size_t>(node - 1)]; };

  std::vector<double> load(2 * nodes + 1, 0.0);
  for (const Load& l : t.loads)
    load[static_cast<std::size_t>(DofNumber(l.dof.node, l.dof.direction))] = l.value;

  // Per degree of freedom: the member forces on the node, measured along the
  // true directions, and the two tolerance scales.
  std::vector<double> memberForce(2 * nodes + 1, 0.0), angleScale(2 * nodes + 1, 0.0),
      roundScale(2 * nodes + 1, 0.0);
  double coupleScale = 0, totalRoundScale = 0;
  for (std::size_t i = 0; i < t.members.size(); ++i) {
    const Member& m = t.members[i];
    const std::string what = where + " member " + std::to_string(i + 1);
    const double n = r.members[i].first;
    const double dx = t.At(m.b).x - t.At(m.a).x, dz = t.At(m.b).z - t.At(m.a).z;
    const double length = std::hypot(dx, dz);
    const double cx = dx / length, cz = dz / length;
    const double dux = u(m.b).first - u(m.a).first, duz = u(m.b).second - u(m.a).second;
    const double magnitudes = std::fabs(u(m.a).first) + std::fabs(u(m.a).second) +
                              std::fabs(u(m.b).first) + std::fabs(u(m.b).second);

    // Compatibility: N L / (E A) is the stretch of the member's ends.
    const double ea = t.e0 * m.youngRatio * m.area;
    EXPECT_NEAR(n * length / ea, cx * dux + cz * duz,
                1.01 * kAngleError * std::hypot(dux, duz) + 1e-13 * magnitudes)
        << what;
    EXPECT_NEAR(r.members[i].second * m.area, n, 1e-13 * std::fabs(n)) << what << " stress";

    // A member in tension pulls each end towards the other.
    const double stretchScale = ea / length * magnitudes;
    for (const auto& [node, sign] : {std::pair{m.a, 1.0}, std::pair{m.b, -1.0}}) {
      const auto x = static_cast<std::size_t>(DofNumber(node, 1));
      memberForce[x] += sign * n * cx;
      memberForce[x + 1] += sign * n * cz;
      angleScale[x] += std::fabs(n);
      angleScale[x + 1] += std::fabs(n);
      roundScale[x] += stretchScale;
      roundScale[x + 1] += stretchScale;
    }
    coupleScale += std::fabs(n) * length;
    totalRoundScale += stretchScale;
  }

  double sumX = 0, sumZ = 0, moment = 0, momentRound = 0;
  for (int node = 1; node <= static_cast<int>(nodes); ++node) {
    for (int direction = 1; direction <= 2; ++direction) {
      const auto dof = static_cast<std::size_t>(DofNumber(node, direction));
      const double reported =
          direction == 1 ? r.reactions[node - 1].first : r.reactions[node - 1].second;
      const bool fixed = t.fixed.count({node, direction}) > 0;
      const std::string what =
          where + " node " + std::to_string(node) + (direction == 1 ? " x" : " z");
      const double roundTol = 1e-12 * roundScale[dof] + 1e-300;
      if (fixed) {
        const double displacement = direction == 1 ? u(node).first : u(node).second;
        EXPECT_EQ(displacement, 0) << what;
      } else {
        // A free component shows the applied load as its reaction.
        EXPECT_NEAR(reported, load[dof], roundTol) << what << " reaction";
      }
      // The node is in equilibrium under its members and the load or support force.
      const double external = fixed ? reported : load[dof];
      EXPECT_NEAR(memberForce[dof] + external, 0, 1.01 * kAngleError * angleScale[dof] + roundTol)
          << what << " equilibrium";
      const Point& p = t.At(node);
      (direction == 1 ? sumX : sumZ) += external;
      moment += direction == 1 ? -p.z * external : p.x * external;
      momentRound += (std::fabs(p.x) + std::fabs(p.z)) * roundTol;
    }
  }
  // The supports balance the loads.
  EXPECT_NEAR(sumX, 0, 1e-12 * totalRoundScale) << where << " sum x";
  EXPECT_NEAR(sumZ, 0, 1e-12 * totalRoundScale) << where << " sum z";
  EXPECT_NEAR(moment, 0, 1.01 * kAngleError * coupleScale + momentRound) << where << " moment";
}

TEST(EquilibriumProperty, StableTrussesBalanceAndStretchAsTheyMove) {
  Rng rng(0xf3e7'1c0d);
  TempDir dir;
  for (int i = 0; i < 300; ++i) {
    const std::string where = "truss " + std::to_string(i);
    const int nodeCount = Uniform(rng, 3, kMaxNodes);
    const int room = kMaxElements - (2 * nodeCount - 3);
    Truss t =
        SimpleTruss(rng, nodeCount, Chance(rng, 0.5) ? Uniform(rng, 1, std::min(room, 6)) : 0);
    PinAndRoller(rng, t);
    // Sometimes more support components than a determinate truss needs.
    for (int extra = Chance(rng, 0.3) ? Uniform(rng, 1, 3) : 0; extra > 0; --extra)
      t.fixed.insert({Uniform(rng, 1, nodeCount), Uniform(rng, 1, 2)});
    AddLoads(rng, t, Uniform(rng, 1, std::min(kMaxConditionRecords, 2 * nodeCount - 3)));

    const Analysis a = Analyze(t, dir);
    ASSERT_EQ(a.status.Text(), kMsgAnalysisCompleted) << where << "\n" << a.text;
    ASSERT_EQ(a.status.CurrentColour(), kBlack) << where;
    ExpectEquilibrium(t, a, where);
    if (HasFailure()) FAIL() << where << "\n" << a.text;
  }
}

const std::string kUnstable = std::string(kMsgUnstable) + " ";
const std::string kSingular = std::string(kMsgSingularRow) + " ";

// The end of one or more digits from `at`, or `at` itself.
std::size_t Digits(std::string_view s, std::size_t at) {
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
  return at;
}
bool IsNumber(std::string_view s) { return !s.empty() && Digits(s, 0) == s.size(); }

// "Node 3", "Nodes 3 and 4", ..., "Nodes 3, 4, 5, 9 and others".
bool IsNodeList(std::string_view s) {
  if (s.starts_with("Node ")) return IsNumber(s.substr(5));
  if (!s.starts_with("Nodes ")) return false;
  s.remove_prefix(6);
  for (int named = 1; named <= 4; ++named) {
    const std::size_t end = Digits(s, 0);
    if (end == 0) return false;
    s.remove_prefix(end);
    if (s.starts_with(", ")) {
      s.remove_prefix(2);
    } else if (s.starts_with(" and ")) {
      s.remove_prefix(5);
      return (s == "others" && named == 4) || (IsNumber(s) && named < 4);
    } else {
      return false;
    }
  }
  return false;
}

// What the status line may say of a mechanism.
bool NamesMovingNodes(std::string_view text) {
  if (!text.starts_with(kUnstable)) return false;
  text.remove_prefix(kUnstable.size());
  for (const std::string_view end : {" can move.", " can move in x.", " can move in z."})
    if (text.ends_with(end)) return IsNodeList(text.substr(0, text.size() - end.size()));
  return false;
}
bool NamesAZeroRow(std::string_view text) {
  if (!text.starts_with(kSingular + "Node ")) return false;
  text.remove_prefix(kSingular.size() + 5);
  const std::size_t end = Digits(text, 0);
  const std::string_view rest = text.substr(end);
  return end > 0 && (rest == " has no stiffness in x." || rest == " has no stiffness in z.");
}

struct MechanismCase {
  Truss truss;
  // The whole message when it is known; otherwise one naming moving nodes,
  // or a zero row where `zeroRow` says one may come first.
  std::string message;
  bool zeroRow = false;
};

std::string TurnAbout(int node) {
  return kUnstable + "The whole truss can turn about node " + std::to_string(node) + ".";
}

// Trusses that can move without straining a member, each in a different way.
MechanismCase Mechanism(Rng& rng, int kind) {
  switch (kind) {
    case 0: {  // a determinate truss without one of its members
      Truss t = SimpleTruss(rng, Uniform(rng, 3, kMaxNodes), 0);
      PinAndRoller(rng, t);
      t.members.erase(t.members.begin() + Uniform(rng, 0, static_cast<int>(t.members.size()) - 1));
      // A node left on one horizontal member has a zero row.
      return {t, {}, true};
    }
    case 1: {  // a four-bar panel on a pin and a roller
      Truss t;
      const double w = Uniform(rng, 100, 5000), h = Uniform(rng, 100, 5000);
      const double skew = Uniform(rng, 0, 1) ? Uniform(rng, -50, 50) : 0;
      t.nodes = {{0, 0}, {w, 0}, {w + skew, -h}, {skew + 100, -h}};
      t.members = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
      const int roller = Uniform(rng, 1, 2);
      t.fixed = {{1, 1}, {1, 2}, {2, roller}};
      // A roller in x is in line with the pin.
      return {t, roller == 1 ? TurnAbout(1) : ""};
    }
    case 2: {  // a stable truss with too few support components
      Truss t = SimpleTruss(rng, Uniform(rng, 3, 12), Uniform(rng, 0, 2));
      const int a = Uniform(rng, 1, static_cast<int>(t.nodes.size()));
      switch (Uniform(rng, 0, 2)) {
        case 0:  // turns about a pin
          t.fixed = {{a, 1}, {a, 2}};
          return {t, TurnAbout(a)};
        case 1:  // slides on rollers that all act in x
          for (int n = 1; n <= static_cast<int>(t.nodes.size()); ++n) t.fixed.insert({n, 1});
          return {t, kUnstable + "The whole truss can move in z."};
        default: {  // a roller in line with the pin turns with it
          Truss line = t;
          line.nodes.push_back({t.At(a).x + 1000, t.At(a).z});
          const int b = static_cast<int>(line.nodes.size());
          for (int c = 1; c < b; ++c) {
            if (c == a || !line.CanJoin(a, b) || !line.CanJoin(c, b)) continue;
            const auto [ux, uz] = line.Direction(b, a);
            const auto [vx, vz] = line.Direction(b, c);
            const double between = Degrees(std::acos(std::clamp(ux * vx + uz * vz, -1.0, 1.0)));
            if (between < 20 || between > 160) continue;
            line.members.push_back({a, b});
            line.members.push_back({c, b});
            line.fixed = {{a, 1}, {a, 2}, {b, 1}};
            return {line, TurnAbout(a)};
          }
          return Mechanism(rng, kind);
        }
      }
    }
    case 3: {  // a straight chain between two pins: its inner nodes move across it
      Truss t;
      const int stepX = Uniform(rng, 0, 4) * 100, stepZ = Uniform(rng, -4, 4) * 100;
      if (stepX == 0 && stepZ == 0) return Mechanism(rng, kind);
      const int count = Uniform(rng, 3, 8);
      const double z0 = stepZ < 0 ? -stepZ * count : 0;
      for (int n = 0; n < count; ++n) t.nodes.push_back({double(stepX * n), z0 + stepZ * n});
      for (int n = 1; n < count; ++n)
        t.members.push_back(Chance(rng, 0.5) ? Member{n, n + 1} : Member{n + 1, n});
      t.fixed = {{1, 1}, {1, 2}, {count, 1}, {count, 2}};
      // Members along x pointing right have no z terms at all.
      return {t, {}, true};
    }
    default: {  // a node that no member reaches
      Truss t = SimpleTruss(rng, Uniform(rng, 3, 12), 0);
      PinAndRoller(rng, t);
      t.nodes.push_back({t.At(1).x + 77, t.At(1).z + 33});
      return {t, kSingular + "Node " + std::to_string(t.nodes.size()) + " is not connected."};
    }
  }
}

// The motion strains no member and moves no support: K u at the free degrees
// of freedom is tiny against K's own size times u's, on the exact geometry.
void ExpectFreeMotion(const Truss& t, const std::vector<double>& u, const std::string& where) {
  ASSERT_EQ(u.size(), 2 * t.nodes.size()) << where;
  double largest = 0;
  for (double v : u) largest = std::max(largest, std::fabs(v));
  ASSERT_GT(largest, 0) << where;
  std::vector<double> residual(u.size(), 0.0), rowSize(u.size(), 0.0);
  for (const Member& m : t.members) {
    const auto [c, s] = t.Direction(m.a, m.b);
    const double dx = t.At(m.b).x - t.At(m.a).x, dz = t.At(m.b).z - t.At(m.a).z;
    const double k = m.youngRatio * m.area / std::hypot(dx, dz);
    const auto a = static_cast<std::size_t>(2 * m.a - 2), b = static_cast<std::size_t>(2 * m.b - 2);
    const double force = k * (c * (u[b] - u[a]) + s * (u[b + 1] - u[a + 1]));
    for (const auto& [at, sign] : {std::pair{a, -1.0}, std::pair{b, 1.0}}) {
      residual[at] += sign * force * c;
      residual[at + 1] += sign * force * s;
      rowSize[at] += 2 * k * (std::fabs(c * c) + std::fabs(c * s));
      rowSize[at + 1] += 2 * k * (std::fabs(s * c) + std::fabs(s * s));
    }
  }
  const double stiffness = *std::max_element(rowSize.begin(), rowSize.end());
  for (std::size_t dof = 0; dof < u.size(); ++dof) {
    const Dof d{static_cast<int>(dof / 2) + 1, static_cast<int>(dof % 2) + 1};
    if (t.fixed.count(d))
      EXPECT_EQ(u[dof], 0) << where << " supported dof " << dof + 1;
    else
      EXPECT_LE(std::fabs(residual[dof]), 1e-9 * stiffness * largest)
          << where << " dof " << dof + 1;
  }
}

// The node and direction of "Node 4 has no stiffness in z.", or of "Node 4 is
// not connected." (its x), from the end of a singular-row message.
Dof NamedRow(const std::string& message) {
  const std::size_t at = message.find("Node ") + 5;
  Dof d{std::stoi(message.substr(at)), 1};
  if (message.ends_with("in z.")) d.direction = 2;
  return d;
}

TEST(EquilibriumProperty, MechanismsSayWhatMovesAndAreNeverASuccess) {
  Rng rng(0x0bad'1dea);
  TempDir dir;
  for (int i = 0; i < 150; ++i) {
    const int kind = i % 5;
    MechanismCase c = Mechanism(rng, kind);
    Truss& t = c.truss;
    const int loads = Uniform(rng, 1, static_cast<int>(t.nodes.size()));
    AddLoads(rng, t, loads);
    const Analysis a = Analyze(t, dir);
    const std::string where = "mechanism " + std::to_string(i) + " of kind " + std::to_string(kind);
    const auto messages = a.status.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kMsgAnalysisCompleted), 0) << where;
    const std::string& text = a.status.Text();
    if (!c.message.empty())
      EXPECT_EQ(text, c.message) << where << "\n" << a.text;
    else
      EXPECT_TRUE(NamesMovingNodes(text) || (c.zeroRow && NamesAZeroRow(text)))
          << where << ": " << text << "\n"
          << a.text;
    EXPECT_EQ(a.status.CurrentColour(), kRed) << where;
    EXPECT_EQ(a.status.BeepCount(), 2) << where;
    for (const char* word : {"nan", "inf", "NAN", "INF"})
      EXPECT_EQ(a.text.find(word), std::string::npos) << where;

    if (text.starts_with(kSingular)) {
      // The row named is the first one of the analysis matrix with nothing in it.
      Matrix k = AssembleStiffness(a.model);
      ApplySupports(k, a.model);
      const Dof named = NamedRow(text);
      const int row = DofNumber(named.node, named.direction);
      for (int i = 1; i <= row; ++i) {
        double big = 0;
        for (int j = 1; j <= k.Size(); ++j) big = std::max(big, std::fabs(k(i, j)));
        if (i < row)
          EXPECT_GT(big, kPivotFloor) << where << " row " << i;
        else
          EXPECT_LE(big, kPivotFloor) << where << " row " << i;
      }
    } else {
      const std::optional<FreeMotion> motion = FindFreeMotion(a.model);
      ASSERT_TRUE(motion) << where;
      EXPECT_EQ(text, kUnstable + motion->sentence) << where;
      ExpectFreeMotion(t, motion->displacement, where);
    }
  }
}

}  // namespace
}  // namespace truss
