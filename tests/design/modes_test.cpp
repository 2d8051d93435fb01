// The truss's modes of vibration and its critical load factor against closed
// forms: a bar with an end mass, two masses on springs, the shallow two-bar
// toggle and a pin-jointed panel of a column; and what refuses them.
#include "design/modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "design/buckling.h"
#include "design/modes_file.h"

namespace truss::design {
namespace {

constexpr double kE = 200000;  // N/mm^2

TrussModel Truss(std::vector<NodeCoord> nodes, std::vector<Element> elements,
                 std::vector<FixedDisplacement> fixed, std::vector<GivenForce> forces = {}) {
  TrussModel m;
  m.e0 = kE;
  m.nodeCount = static_cast<std::int16_t>(nodes.size());
  m.elementCount = static_cast<std::int16_t>(elements.size());
  m.fixedCount = static_cast<std::int16_t>(fixed.size());
  m.forceCount = static_cast<std::int16_t>(forces.size());
  m.nodes = std::move(nodes);
  m.elements = std::move(elements);
  m.fixed = std::move(fixed);
  m.forces = std::move(forces);
  return m;
}

Element Bar(int left, int right, double area, double second = 1000) {
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(right), 1, area, second};
}

FixedDisplacement Fix(int node, std::int16_t direction) {
  return {static_cast<std::int16_t>(node), direction};
}

double Hz(double omegaSquared) { return std::sqrt(omegaSquared) / (2 * std::numbers::pi); }

// A bar of length L along x, fixed at node 1, free in x at node 2 with a mass
// there: f = sqrt(1000 k / m) / 2 pi with k = EA/L in N/mm and m in kg, m the
// end mass and the half of the bar's own mass lumped there.
TEST(Modes, BarWithAnEndMassVibratesAtTheSpringsFrequency) {
  const double length = 2000, area = 500, end = 300;
  const TrussModel bar = Truss({{0, 0}, {length, 0}}, {Bar(1, 2, area)},
                               {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionZ)});
  ModesRequest request;
  request.nodeMasses = {{2, end}};
  const ModesOutcome outcome = ComputeModes(bar, request);
  ASSERT_TRUE(outcome) << ModesFaultText(outcome, bar);
  ASSERT_EQ(outcome.modes.size(), 1u);
  const double k = kE * area / length;
  const double m = end + kSteelDensity * area * 1e-6 * length / 1000 / 2;
  EXPECT_NEAR(outcome.modes[0].frequency, Hz(1000 * k / m), 1e-12 * Hz(1000 * k / m));
  EXPECT_NEAR(outcome.modes[0].period * outcome.modes[0].frequency, 1, 1e-14);
  EXPECT_NEAR(outcome.modes[0].massX, 100, 1e-9);
  EXPECT_EQ(outcome.modes[0].massZ, 0);
  EXPECT_EQ(outcome.modes[0].shape, (std::vector<double>{0, 0, 1, 0}));
}

// Two masses on two springs in a line: omega^2 solves
// det([k1 + k2, -k2; -k2, k2] - w [m1, 0; 0, m2]) = 0, x 1000.
TEST(Modes, TwoMassesOnSpringsHaveTheTwoRootsAndTheirMassesSumToAll) {
  const double a1 = 400, a2 = 150, l = 1000, m1 = 200, m2 = 80;
  const TrussModel chain =
      Truss({{0, 0}, {l, 0}, {2 * l, 0}}, {Bar(1, 2, a1), Bar(2, 3, a2)},
            {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionZ), Fix(3, kDirectionZ)});
  ModesRequest request;
  request.nodeMasses = {{2, m1}, {3, m2}};
  const ModesOutcome outcome = ComputeModes(chain, request);
  ASSERT_TRUE(outcome) << ModesFaultText(outcome, chain);
  ASSERT_EQ(outcome.modes.size(), 2u);
  const double own1 = kSteelDensity * a1 * 1e-6,
               own2 = kSteelDensity * a2 * 1e-6;  // kg per m = per L
  const double k1 = kE * a1 / l, k2 = kE * a2 / l;
  const double n1 = m1 + own1 / 2 + own2 / 2, n2 = m2 + own2 / 2;
  // w^2 n1 n2 - w (n1 k2 + n2 (k1 + k2)) + k1 k2 = 0
  const double b = n1 * k2 + n2 * (k1 + k2), disc = std::sqrt(b * b - 4 * n1 * n2 * k1 * k2);
  const double low = (b - disc) / (2 * n1 * n2), high = (b + disc) / (2 * n1 * n2);
  EXPECT_NEAR(outcome.modes[0].frequency, Hz(1000 * low), 1e-10 * Hz(1000 * low));
  EXPECT_NEAR(outcome.modes[1].frequency, Hz(1000 * high), 1e-10 * Hz(1000 * high));
  // The lower mode moves both masses one way, its end mass the more.
  const std::vector<double>& first = outcome.modes[0].shape;
  EXPECT_EQ(first[4], 1);
  EXPECT_NEAR(first[2], (k2 - n2 * low) / k2, 1e-9);
  EXPECT_NEAR(outcome.modes[0].massX + outcome.modes[1].massX, 100, 1e-9);
}

// A spring and an inclined roller are what holds a node: a bar along z from
// a pin, its end on a spring k_s in x, vibrates in x at sqrt(1000 k_s / m);
// a bar along x from a pin, its end on a surface at theta, along the surface
// at sqrt(1000 EA/L cos^2 theta / m), the mass the end's whole mass.
TEST(Modes, ASpringAndAnInclinedRollerHoldTheirNodesAtTheirClosedForms) {
  const double length = 2000, area = 500, end = 300, spring = 150;
  const double m = end + kSteelDensity * area * 1e-6 * length / 1000 / 2, k = kE * area / length;
  ModesRequest request;
  request.nodeMasses = {{2, end}};

  TrussModel sprung =
      Truss({{0, 0}, {0, length}}, {Bar(1, 2, area)}, {Fix(1, kDirectionX), Fix(1, kDirectionZ)});
  sprung.actions.springs = {{2, kDirectionX, spring}};
  const ModesOutcome swaying = ComputeModes(sprung, request);
  ASSERT_TRUE(swaying) << ModesFaultText(swaying, sprung);
  ASSERT_EQ(swaying.modes.size(), 2u);
  EXPECT_NEAR(swaying.modes[0].frequency, Hz(1000 * spring / m), 1e-12 * Hz(1000 * spring / m));
  EXPECT_NEAR(swaying.modes[1].frequency, Hz(1000 * k / m), 1e-12 * Hz(1000 * k / m));
  // The bar stands at the program's pi / 2, 2.3e-8 rad off upright.
  const std::vector<double>& sway = swaying.modes[0].shape;
  EXPECT_EQ(sway[2], 1);
  EXPECT_NEAR(sway[3], 0, 1e-7);
  EXPECT_NEAR(swaying.modes[0].massX, 100, 1e-9);

  for (const double theta : {30.0, -50.0, 75.0}) {
    SCOPED_TRACE(theta);
    TrussModel inclined =
        Truss({{0, 0}, {length, 0}}, {Bar(1, 2, area)}, {Fix(1, kDirectionX), Fix(1, kDirectionZ)});
    inclined.actions.inclines = {{2, theta}};
    const ModesOutcome sliding = ComputeModes(inclined, request);
    ASSERT_TRUE(sliding) << ModesFaultText(sliding, inclined);
    ASSERT_EQ(sliding.modes.size(), 1u);
    const double c = std::cos(theta * std::numbers::pi / 180),
                 s = std::sin(theta * std::numbers::pi / 180);
    const double w2 = 1000 * k * c * c / m;
    EXPECT_NEAR(sliding.modes[0].frequency, Hz(w2), 1e-12 * Hz(w2));
    // Along the surface, the largest component +1.
    const std::vector<double>& shape = sliding.modes[0].shape;
    ASSERT_EQ(shape.size(), 4u);
    EXPECT_NEAR(shape[2] * s - shape[3] * c, 0, 1e-12);
    EXPECT_EQ(std::max(shape[2], shape[3]), 1);
    // One direction: all the moving mass in x and in z goes with it.
    EXPECT_NEAR(sliding.modes[0].massX, 100, 1e-9);
    EXPECT_NEAR(sliding.modes[0].massZ, 100, 1e-9);
  }
}

// The triangle of the examples: 1000 mm span, apex 500 mm up, A = 10.
TrussModel Triangle(double apexLoad = 1000) {
  return Truss({{0, 0}, {1000, 0}, {500, -500}}, {Bar(1, 2, 10), Bar(2, 3, 10), Bar(3, 1, 10)},
               {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionZ)},
               {{3, kDirectionZ, apexLoad}});
}

TEST(Modes, LoadsAsMassesAndTheCountClippedToTheFreeDirections) {
  const TrussModel triangle = Triangle();
  ModesRequest request;
  request.massPerLoad = true;
  request.count = 10;
  const ModesOutcome outcome = ComputeModes(triangle, request);
  ASSERT_TRUE(outcome) << ModesFaultText(outcome, triangle);
  EXPECT_EQ(outcome.freeDirections, 3);
  EXPECT_EQ(outcome.modes.size(), 3u);
  const double members = kSteelDensity * 10e-6 * (1 + 2 * std::sqrt(0.5));
  EXPECT_NEAR(outcome.totalMass, members + 1000 / kGravity, 1e-12);
  for (std::size_t k = 1; k < outcome.modes.size(); ++k)
    EXPECT_LT(outcome.modes[k - 1].frequency, outcome.modes[k].frequency);
}

TEST(Modes, RefusalsSayWhy) {
  struct Case {
    const char* what;
    TrussModel model;
    ModesRequest request;
    ModesFault fault;
    const char* text;
  };
  ModesRequest onNode9, upward;
  onNode9.nodeMasses = {{9, 10}};
  upward.massPerLoad = true;
  TrussModel loose = Triangle();
  loose.nodes.push_back({2000, 0});
  loose.nodeCount = 4;
  loose.fixed.push_back(Fix(4, kDirectionX));
  loose.fixed.push_back(Fix(4, kDirectionZ));
  loose.fixedCount = static_cast<std::int16_t>(loose.fixed.size());
  ModesRequest onLoose;
  onLoose.nodeMasses = {{4, 10}};
  TrussModel rolling = Triangle();
  rolling.fixed.erase(rolling.fixed.begin());
  rolling.fixedCount = 2;
  TrussModel held = Triangle();
  for (int node = 2; node <= 3; ++node)
    for (const std::int16_t d : {kDirectionX, kDirectionZ}) held.fixed.push_back(Fix(node, d));
  held.fixedCount = static_cast<std::int16_t>(held.fixed.size());
  const Case cases[] = {
      {"a mass on a node not in the model", Triangle(), onNode9, ModesFault::kMassNode,
       "node 9 is not in the model"},
      {"a mass on a node that carries no member", loose, onLoose, ModesFault::kMassNode,
       "node 4 carries no member, so it cannot carry a mass"},
      {"an upward load taken as a mass", Triangle(-1000), upward, ModesFault::kUpwardLoad,
       "the z load at node 3 points up, so it cannot be taken as a mass"},
      {"a mechanism",
       rolling,
       {},
       ModesFault::kStiffness,
       "Structure may be unstable! The whole truss can move in x."},
      {"no free direction",
       held,
       {},
       ModesFault::kStiffness,
       "the truss has no free direction: every node is supported in x and z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ModesOutcome outcome = ComputeModes(c.model, c.request);
    EXPECT_EQ(outcome.fault, c.fault);
    EXPECT_EQ(ModesFaultText(outcome, c.model), c.text);
    EXPECT_TRUE(outcome.modes.empty());
  }
}

// Two bars of EA at theta to the horizontal meeting at an apex loaded by P:
// the apex snaps down at alpha P = 2 EA sin^3 theta / cos^2 theta.
TEST(Buckling, ShallowToggleBifurcatesAtItsClosedForm) {
  for (const double rise : {50.0, 200.0, 600.0}) {
    SCOPED_TRACE(rise);
    const double half = 2000, area = 300, load = 1000;
    const double theta = std::atan(rise / half);
    // Each bar drawn left to right: the angle of a member that points left
    // carries the program's pi, 3.1415927, whose 5e-8 rad would show here.
    const TrussModel toggle =
        Truss({{-half, 0}, {half, 0}, {0, -rise}}, {Bar(1, 3, area, 1e5), Bar(3, 2, area, 1e5)},
              {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionX), Fix(2, kDirectionZ)},
              {{3, kDirectionZ, load}});
    const double n = -load / (2 * std::sin(theta));
    const std::vector<double> forces = {n, n};
    const BucklingOutcome outcome = ComputeBuckling(toggle, forces, {});
    ASSERT_TRUE(outcome) << BucklingFaultText(outcome, toggle);
    ASSERT_FALSE(outcome.modes.empty());
    const double closed =
        2 * kE * area * std::pow(std::sin(theta), 3) / std::pow(std::cos(theta), 2) / load;
    EXPECT_NEAR(outcome.modes[0].factor, closed, 1e-9 * closed);
    // The snap is straight down; the sideways mode comes second.
    EXPECT_EQ(outcome.modes[0].shape, (std::vector<double>{0, 0, 0, 0, 0, 1}));
    ASSERT_EQ(outcome.members.size(), 2u);
    const double length = std::hypot(half, rise);
    const double euler = kPiApprox * kPiApprox * kE * 1e5 / (length * length) / -n;
    EXPECT_NEAR(outcome.members[0].factor, euler, 1e-12 * euler);
    EXPECT_EQ(outcome.governingMember, 1);
    EXPECT_EQ(outcome.MemberGoverns(), euler < closed);
    EXPECT_EQ(outcome.CriticalFactor(),
              std::min(outcome.members[0].factor, outcome.modes[0].factor));
  }
}

// A square panel of a pin-jointed column, base pinned, its two chords carrying
// P each: the sway of the top is resisted by the panel's stiffness there, the
// inverse of its flexibility F by virtual work (unit loads across the top),
// and softened by 2 x P/h. alpha_cr = (h / P) / largest eigenvalue of F.
TEST(Buckling, PanelOfAColumnSwaysAtItsFlexibilitysClosedForm) {
  const double b = 1500, h = 3000, chord = 2000, top = 800, diagonal = 600, load = 50000;
  const TrussModel panel =
      Truss({{0, 0}, {b, 0}, {0, -h}, {b, -h}},
            {Bar(1, 3, chord), Bar(2, 4, chord), Bar(3, 4, top), Bar(1, 4, diagonal)},
            {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionX), Fix(2, kDirectionZ)},
            {{3, kDirectionZ, load}, {4, kDirectionZ, load}});
  const std::vector<double> forces = {-load, -load, 0, 0};
  const BucklingOutcome outcome = ComputeBuckling(panel, forces, {});
  ASSERT_TRUE(outcome) << BucklingFaultText(outcome, panel);
  ASSERT_FALSE(outcome.modes.empty());
  const double l = std::hypot(b, h);
  const double shared =
      (l / b) * (l / b) * l / (kE * diagonal) + (h / b) * (h / b) * h / (kE * chord);
  const double f11 = b / (kE * top) + shared, f22 = shared, f12 = shared;
  const double largest = (f11 + f22) / 2 + std::sqrt((f11 - f22) * (f11 - f22) / 4 + f12 * f12);
  const double closed = h / load / largest;
  // The chords stand upright: their angle is the program's pi / 2, 2.3e-8 rad
  // off, which couples x and z through the chords' stiffness by 1e-7 of alpha.
  EXPECT_NEAR(outcome.modes[0].factor, closed, 1e-6 * closed);
  // The top sways one way, its vertical motion the chords' stretch alone.
  EXPECT_GT(outcome.modes[0].shape[4] * outcome.modes[0].shape[6], 0);
  EXPECT_EQ(outcome.members.size(), 2u);  // the chords; the diagonal and the top carry nothing
}

// A strut of length L pinned at its base and carrying P at its top: held
// there across by a spring k_s it buckles at alpha = k_s L / P; with its top
// on a surface at theta from x instead, the surface's direction (cos, sin)
// takes EA/L sin^2 of the strut and P/L cos^2 of its softening, alpha = EA
// tan^2 theta / P.
TEST(Buckling, AStrutHeldByASpringOrAnInclineBucklesAtItsClosedForm) {
  const double length = 3000, area = 400, load = 20000, spring = 80;
  const std::vector<double> forces = {-load};
  TrussModel strut = Truss({{0, 0}, {0, -length}}, {Bar(1, 2, area)},
                           {Fix(1, kDirectionX), Fix(1, kDirectionZ)}, {{2, kDirectionZ, load}});
  strut.actions.springs = {{2, kDirectionX, spring}};
  const BucklingOutcome sprung = ComputeBuckling(strut, forces, {});
  ASSERT_TRUE(sprung) << BucklingFaultText(sprung, strut);
  ASSERT_EQ(sprung.modes.size(), 1u);
  EXPECT_NEAR(sprung.modes[0].factor, spring * length / load, 1e-9 * spring * length / load);
  EXPECT_EQ(sprung.modes[0].shape[2], 1);
  EXPECT_NEAR(sprung.modes[0].shape[3], 0, 1e-7);

  strut.actions.springs.clear();
  for (const double theta : {20.0, 60.0}) {
    SCOPED_TRACE(theta);
    strut.actions.inclines = {{2, theta}};
    const BucklingOutcome inclined = ComputeBuckling(strut, forces, {});
    ASSERT_TRUE(inclined) << BucklingFaultText(inclined, strut);
    ASSERT_EQ(inclined.modes.size(), 1u);
    const double t = std::tan(theta * std::numbers::pi / 180);
    const double closed = kE * area * t * t / load;
    // The strut stands at the program's pi / 2, which tilts it by 2e-8 rad.
    EXPECT_NEAR(inclined.modes[0].factor, closed, 1e-6 * closed);
  }
}

// A column of n square-braced panels (chords up both sides, a strut across
// each level, one diagonal per panel: statically determinate), its base
// pinned, P down on each top node. The chords carry -P each and soften the
// sways by P/h across each panel: G on the nodes' x. The flexibility F of
// the nodes in x comes from statics alone (virtual work with the members'
// forces under unit loads, solved from the nodes' equilibrium), and
// alpha_cr = 1 / the largest eigenvalue of F G.
TEST(Buckling, AColumnOfSeveralPanelsBucklesAtItsFlexibilitysFactor) {
  const int panels = 4;
  const double b = 1200, h = 2000, chord = 1500, strutArea = 500, diagonal = 400, load = 30000;
  std::vector<NodeCoord> nodes;
  for (int level = 0; level <= panels; ++level)
    for (int side = 0; side < 2; ++side) nodes.push_back({side * b, -level * h});
  const auto node = [](int level, int side) { return 2 * level + side + 1; };
  std::vector<Element> bars;
  for (int level = 1; level <= panels; ++level) {
    bars.push_back(Bar(node(level - 1, 0), node(level, 0), chord));
    bars.push_back(Bar(node(level - 1, 1), node(level, 1), chord));
    bars.push_back(Bar(node(level, 0), node(level, 1), strutArea));
    bars.push_back(Bar(node(level - 1, 0), node(level, 1), diagonal));
  }
  const TrussModel column =
      Truss(nodes, bars,
            {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionX), Fix(2, kDirectionZ)},
            {{static_cast<std::int16_t>(node(panels, 0)), kDirectionZ, load},
             {static_cast<std::int16_t>(node(panels, 1)), kDirectionZ, load}});

  // The equilibrium of the free nodes: A N = -f, A's column per member the
  // unit vectors from each end toward the other.
  const int free = 4 * panels, members = static_cast<int>(bars.size());
  ASSERT_EQ(members, free);
  const auto row = [](int n, int d) { return 2 * (n - 3) + d; };  // nodes 3.. are free
  std::vector<std::vector<double>> a(free, std::vector<double>(members, 0.0));
  std::vector<double> lengths;
  for (int j = 0; j < members; ++j) {
    const NodeCoord& p = nodes[bars[j].left - 1];
    const NodeCoord& q = nodes[bars[j].right - 1];
    const double l = std::hypot(q.x - p.x, q.z - p.z);
    lengths.push_back(l);
    if (bars[j].left >= 3) {
      a[row(bars[j].left, 0)][j] += (q.x - p.x) / l;
      a[row(bars[j].left, 1)][j] += (q.z - p.z) / l;
    }
    a[row(bars[j].right, 0)][j] += (p.x - q.x) / l;
    a[row(bars[j].right, 1)][j] += (p.z - q.z) / l;
  }
  // Member forces under a unit x load at each free node, by Gauss-Jordan.
  const auto forcesUnder = [&](int loaded) {
    std::vector<std::vector<double>> m = a;
    std::vector<double> rhs(free, 0.0);
    rhs[loaded] = -1;
    for (int c = 0; c < free; ++c) {
      int pivot = c;
      for (int r = c + 1; r < free; ++r)
        if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
      std::swap(m[c], m[pivot]);
      std::swap(rhs[c], rhs[pivot]);
      for (int r = 0; r < free; ++r) {
        if (r == c) continue;
        const double f = m[r][c] / m[c][c];
        for (int k = c; k < free; ++k) m[r][k] -= f * m[c][k];
        rhs[r] -= f * rhs[c];
      }
    }
    for (int c = 0; c < free; ++c) rhs[c] /= m[c][c];
    return rhs;
  };
  const int sways = 2 * panels;  // x of each free node, nodes 3, 4, 5, ...
  std::vector<std::vector<double>> unit;
  for (int i = 0; i < sways; ++i) unit.push_back(forcesUnder(row(3 + i, 0)));
  std::vector<std::vector<double>> f(sways, std::vector<double>(sways, 0.0)),
      g(sways, std::vector<double>(sways, 0.0));
  for (int i = 0; i < sways; ++i)
    for (int k = 0; k < sways; ++k)
      for (int j = 0; j < members; ++j)
        f[i][k] += unit[i][j] * unit[k][j] * lengths[j] / (kE * bars[j].area);
  for (int level = 1; level <= panels; ++level)
    for (int side = 0; side < 2; ++side) {
      const int top = node(level, side) - 3, below = node(level - 1, side) - 3;
      g[top][top] += load / h;
      if (below >= 0) {
        g[below][below] += load / h;
        g[top][below] -= load / h;
        g[below][top] -= load / h;
      }
    }
  // The largest eigenvalue of F G by power iteration (F G's eigenvalues are
  // real and not negative).
  std::vector<double> v(sways, 1.0);
  double mu = 0;
  for (int iteration = 0; iteration < 2000; ++iteration) {
    std::vector<double> gv(sways, 0.0), w(sways, 0.0);
    for (int i = 0; i < sways; ++i)
      for (int k = 0; k < sways; ++k) gv[i] += g[i][k] * v[k];
    for (int i = 0; i < sways; ++i)
      for (int k = 0; k < sways; ++k) w[i] += f[i][k] * gv[k];
    double largest = 0;
    for (const double x : w) largest = std::max(largest, std::fabs(x));
    mu = largest;
    for (int i = 0; i < sways; ++i) v[i] = w[i] / largest;
  }
  const double closed = 1 / mu;

  std::vector<double> forces;
  for (int level = 1; level <= panels; ++level) forces.insert(forces.end(), {-load, -load, 0, 0});
  const BucklingOutcome outcome = ComputeBuckling(column, forces, {});
  ASSERT_TRUE(outcome) << BucklingFaultText(outcome, column);
  ASSERT_FALSE(outcome.modes.empty());
  // The chords' angles are the program's pi / 2, 2.3e-8 rad off.
  EXPECT_NEAR(outcome.modes[0].factor, closed, 1e-6 * closed);
  // The top sways: both top nodes one way, farthest of all.
  const std::vector<double>& shape = outcome.modes[0].shape;
  const double left = shape[2 * node(panels, 0) - 2], right = shape[2 * node(panels, 1) - 2];
  EXPECT_GT(left * right, 0);
  EXPECT_EQ(std::max(std::fabs(left), std::fabs(right)), 1);
}

TEST(Buckling, TiesAloneHaveNoFactorAndUnbalancedForcesAreRefused) {
  const TrussModel triangle = Triangle(-1000);  // lifted at the apex: the diagonals pull
  const double n = 1000 / std::sqrt(2.0);
  const BucklingOutcome lifted = ComputeBuckling(triangle, std::vector<double>{-500, n, n}, {});
  ASSERT_TRUE(lifted) << BucklingFaultText(lifted, triangle);
  EXPECT_EQ(lifted.members.size(), 1u);  // the bottom chord pushes
  const BucklingOutcome ties = ComputeBuckling(triangle, std::vector<double>{0, n, n}, {});
  EXPECT_EQ(ties.fault, BucklingFault::kImbalance);
  EXPECT_EQ(BucklingFaultText(ties, triangle),
            "the member forces do not balance the loads at node 2 in x (the analysis found the "
            "truss unstable)");
  const TrussModel pulled = Truss({{0, 0}, {1000, 0}}, {Bar(1, 2, 100)},
                                  {Fix(1, kDirectionX), Fix(1, kDirectionZ), Fix(2, kDirectionZ)},
                                  {{2, kDirectionX, 1000}});
  const BucklingOutcome tension = ComputeBuckling(pulled, std::vector<double>{1000}, {});
  ASSERT_TRUE(tension);
  EXPECT_TRUE(tension.modes.empty());
  EXPECT_TRUE(tension.members.empty());
  EXPECT_TRUE(std::isinf(tension.CriticalFactor()));
}

TEST(ModesFile, ModesAndBucklingReadBackAsWrittenAndBadTablesNameTheLine) {
  const std::vector<Mode> modes = {{2.5, 0.4, 80, 1.5, {0, 0, 1, -0.25}},
                                   {7.25, 1 / 7.25, 20, 98.5, {0, 0, -0.5, 1}}};
  const std::string text = ModesCsv(modes, 2);
  EXPECT_EQ(text.substr(0, text.find('\r')),
            "mode,frequency (Hz),period (s),effective mass x (%),effective mass z (%),node 1 x "
            "(mm),node 1 z (mm),node 2 x (mm),node 2 z (mm)");
  const ModesRead read = ReadModesCsv(text);
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.nodeCount, 2);
  ASSERT_EQ(read.modes.size(), 2u);
  EXPECT_EQ(read.modes[1].shape, modes[1].shape);
  EXPECT_NEAR(read.modes[1].period, modes[1].period, 1e-15);

  const std::vector<BucklingMode> buckling = {{12.5, {0, 0, 1, 0.5}}};
  const BucklingRead back = ReadBucklingCsv(BucklingCsv(buckling, 2));
  ASSERT_TRUE(back) << back.message;
  ASSERT_EQ(back.modes.size(), 1u);
  EXPECT_EQ(back.modes[0].factor, 12.5);
  const BucklingRead empty = ReadBucklingCsv(BucklingCsv({}, 2));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty.modes.empty());

  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& bad :
       {Bad{"", "the file is empty"},
        Bad{"mode,alpha,node 1 x (mm)\r\n", "line 1: the header is not \"mode,alpha,...\""},
        Bad{"mode,alpha,node 1 x (mm),node 1 z (mm)\r\n1,2,0\r\n",
            "line 2: it has 3 fields, not 4"},
        Bad{"mode,alpha,node 1 x (mm),node 1 z (mm)\r\n2,2,0,1\r\n",
            "line 2: the mode is not numbered 1"},
        Bad{"mode,alpha,node 1 x (mm),node 1 z (mm)\r\n1,x,0,1\r\n",
            "line 2: \"x\" is not a number"}}) {
    SCOPED_TRACE(bad.text);
    const BucklingRead r = ReadBucklingCsv(bad.text);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, bad.message);
  }
}

}  // namespace
}  // namespace truss::design
