// The actions side by side with CalculiX: each model is written as a ccx
// input (truss elements in the x-z plane, settlements as prescribed
// displacements, springs as SPRING1 elements to the ground, inclined rollers
// by a node's own rotated axes, temperatures and lack of fit as expansion of
// a member's own nodes tied to the joints by equations), ccx solves it, and
// every displacement, member force and reaction agrees within relative 1e-6
// of the largest of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/member_mechanics.h"
#include "analysis/solve.h"
#include "analysis/truss_solver.h"
#include "model/data_file.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

struct CcxResults {
  std::vector<double> u;       // x, z per joint
  std::vector<double> rf;      // the members' forces on each joint, x and z
  std::vector<double> stress;  // per member, along it
};

std::string Num(double v) {
  char text[40];
  // ccx takes a real only with its point, in at most 20 characters.
  std::snprintf(text, sizeof text, "%.13e", v);
  return text;
}

bool Fixed(const TrussModel& m, int node, int direction) {
  for (const FixedDisplacement& f : m.fixed)
    if (f.node == node && f.direction == direction) return true;
  return false;
}

// The member's initial strain: alpha dT + e / L.
double InitialStrain(const TrussModel& m, int member) {
  double strain = 0;
  for (const TemperatureChange& t : m.actions.temperatures)
    if (t.element == member) strain += t.Expansion() * t.change;
  const Element& e = m.elements[static_cast<std::size_t>(member - 1)];
  const NodeCoord& a = m.nodes[static_cast<std::size_t>(e.left - 1)];
  const NodeCoord& b = m.nodes[static_cast<std::size_t>(e.right - 1)];
  for (const Misfit& f : m.actions.misfits)
    if (f.element == member) strain += f.excess / std::hypot(b.x - a.x, b.z - a.z);
  return strain;
}

// Writes the ccx input, runs ccx in dir and reads its .dat.
CcxResults RunCcx(const TrussModel& m, const std::string& dir) {
  const int n = m.nodeCount;
  std::ostringstream in;
  in << "*NODE, NSET=NALL\n";
  for (int i = 1; i <= n; ++i)
    in << i << ", " << Num(m.nodes[i - 1].x) << ", 0, " << Num(m.nodes[i - 1].z) << "\n";
  // A strained member's own end nodes, numbered after the joints.
  std::map<int, std::pair<int, int>> own;
  int next = n;
  for (int j = 1; j <= m.elementCount; ++j) {
    if (InitialStrain(m, j) == 0) continue;
    const Element& e = m.elements[j - 1];
    own[j] = {next + 1, next + 2};
    for (const int joint : {e.left, e.right})
      in << ++next << ", " << Num(m.nodes[joint - 1].x) << ", 0, " << Num(m.nodes[joint - 1].z)
         << "\n";
  }
  for (int j = 1; j <= m.elementCount; ++j) {
    const Element& e = m.elements[j - 1];
    const auto ends = own.count(j) ? own[j] : std::pair<int, int>{e.left, e.right};
    in << "*ELEMENT, TYPE=T3D2, ELSET=E" << j << "\n"
       << j << ", " << ends.first << ", " << ends.second << "\n";
    in << "*MATERIAL, NAME=M" << j << "\n*ELASTIC\n" << Num(m.e0 * e.youngRatio) << ", 0\n";
    in << "*EXPANSION\n" << Num(InitialStrain(m, j)) << "\n";
    in << "*SOLID SECTION, ELSET=E" << j << ", MATERIAL=M" << j << "\n" << Num(e.area) << "\n";
  }
  int spring = 9000;
  for (const Spring& s : m.actions.springs) {
    ++spring;
    in << "*ELEMENT, TYPE=SPRING1, ELSET=S" << spring << "\n"
       << spring << ", " << s.node << "\n*SPRING, ELSET=S" << spring << "\n"
       << (s.direction == kDirectionX ? 1 : 3) << "\n"
       << Num(s.stiffness) << "\n";
  }
  std::map<int, SurfaceAxes> inclined;
  for (const Incline& c : m.actions.inclines) {
    const SurfaceAxes a = SurfaceAxesOf(c.angle);
    inclined[c.node] = a;
    in << "*NSET, NSET=T" << c.node << "\n"
       << c.node << "\n*TRANSFORM, NSET=T" << c.node << ", TYPE=R\n"
       << Num(a.cos) << ", 0, " << Num(a.sin) << ", 0, 1, 0\n";
  }
  if (!own.empty()) {
    in << "*EQUATION\n";
    for (const auto& [j, ends] : own) {
      const Element& e = m.elements[j - 1];
      for (const auto& [copy, joint] :
           {std::pair{ends.first, int(e.left)}, {ends.second, int(e.right)}}) {
        if (inclined.count(joint)) {
          // The joint's dofs 1 and 3 are along and normal to its surface.
          const SurfaceAxes a = inclined[joint];
          in << "3\n"
             << copy << ", 1, 1., " << joint << ", 1, " << Num(-a.cos) << ", " << joint << ", 3, "
             << Num(a.sin) << "\n";
          in << "3\n"
             << copy << ", 3, 1., " << joint << ", 1, " << Num(-a.sin) << ", " << joint << ", 3, "
             << Num(-a.cos) << "\n";
        } else {
          for (const int dof : {1, 3})
            in << "2\n" << copy << ", " << dof << ", 1., " << joint << ", " << dof << ", -1.\n";
        }
      }
    }
  }
  in << "*BOUNDARY\nNALL, 2, 2\n";
  for (const FixedDisplacement& f : m.fixed) {
    const int dof = f.direction == kDirectionX ? 1 : 3;
    double value = 0;
    for (const Settlement& s : m.actions.settlements)
      if (s.node == f.node && s.direction == f.direction) value = s.value;
    in << f.node << ", " << dof << ", " << dof << ", " << Num(value) << "\n";
  }
  for (const Incline& c : m.actions.inclines) in << c.node << ", 3, 3\n";
  in << "*INITIAL CONDITIONS, TYPE=TEMPERATURE\nNALL, 0\n";
  in << "*STEP\n*STATIC\n";
  if (!own.empty()) {
    in << "*TEMPERATURE\n";
    for (int copy = n + 1; copy <= next; ++copy) in << copy << ", 1\n";
  }
  if (!m.forces.empty()) {
    // A load on an inclined roller's node is given in its own axes.
    in << "*CLOAD\n";
    for (const GivenForce& f : m.forces) {
      if (Fixed(m, f.node, f.direction)) continue;
      if (inclined.count(f.node)) {
        const SurfaceAxes a = inclined[f.node];
        const bool x = f.direction == kDirectionX;
        in << f.node << ", 1, " << Num(f.value * (x ? a.cos : a.sin)) << "\n";
        in << f.node << ", 3, " << Num(f.value * (x ? -a.sin : a.cos)) << "\n";
      } else {
        in << f.node << ", " << (f.direction == kDirectionX ? 1 : 3) << ", " << Num(f.value)
           << "\n";
      }
    }
  }
  in << "*NODE PRINT, NSET=NALL, GLOBAL=YES\nU, RF\n";
  for (int j = 1; j <= m.elementCount; ++j) in << "*EL PRINT, ELSET=E" << j << "\nS\n";
  in << "*END STEP\n";
  testing::WriteFile(dir + "/truss.inp", in.str());
  const std::string command = "cd '" + dir + "' && ccx truss > ccx.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << testing::ReadFile(dir + "/ccx.log");

  CcxResults out;
  out.u.assign(2 * n, 0.0);
  out.rf.assign(2 * n, 0.0);
  std::istringstream dat(testing::ReadFile(dir + "/truss.dat"));
  std::string line;
  std::vector<double>* section = nullptr;
  // A joint's own copies give their forces to it.
  std::map<int, int> jointOf;
  for (const auto& [j, ends] : own) {
    jointOf[ends.first] = m.elements[j - 1].left;
    jointOf[ends.second] = m.elements[j - 1].right;
  }
  out.stress.assign(m.elementCount, 0.0);
  std::vector<int> points(m.elementCount, 0);
  while (std::getline(dat, line)) {
    if (line.find("displacements") != std::string::npos) {
      section = &out.u;
      continue;
    }
    if (line.find("forces") != std::string::npos) {
      section = &out.rf;
      continue;
    }
    if (line.find("stresses") != std::string::npos) {
      section = &out.stress;
      continue;
    }
    std::istringstream fields(line);
    if (section == &out.stress) {
      // The expanded member's stresses in x-z, turned onto its axis.
      int element, point;
      double sxx, syy, szz, sxy, sxz;
      if (!(fields >> element >> point >> sxx >> syy >> szz >> sxy >> sxz)) continue;
      const Element& e = m.elements[element - 1];
      const NodeCoord& a = m.nodes[e.left - 1];
      const NodeCoord& b = m.nodes[e.right - 1];
      const double l = std::hypot(b.x - a.x, b.z - a.z);
      const double c = (b.x - a.x) / l, s = (b.z - a.z) / l;
      out.stress[element - 1] += sxx * c * c + 2 * sxz * c * s + szz * s * s;
      ++points[element - 1];
      continue;
    }
    int node;
    double x, y, z;
    if (!section || !(fields >> node >> x >> y >> z)) continue;
    if (section == &out.u) {
      if (node <= n) out.u[2 * node - 2] = x, out.u[2 * node - 1] = z;
    } else {
      const int joint = node <= n ? node : jointOf[node];
      out.rf[2 * joint - 2] += x;
      out.rf[2 * joint - 1] += z;
    }
  }
  for (int j = 0; j < m.elementCount; ++j)
    if (points[j] > 0) out.stress[j] /= points[j];
  return out;
}

double Largest(const std::vector<double>& v) {
  double largest = 0;
  for (const double x : v) largest = std::max(largest, std::fabs(x));
  return largest;
}

// The model solved here and by ccx, compared.
void ExpectSameAsCcx(const TrussModel& m, const std::string& name) {
  SCOPED_TRACE(name);
  const SolveOutcome solved = Solve(m);
  ASSERT_TRUE(solved.decomposition);
  ASSERT_FALSE(solved.motion);
  const AnalysisResults& r = solved.results;
  testing::TempDir dir;
  const CcxResults c = RunCcx(m, dir.Path());

  const double uScale = Largest(c.u);
  ASSERT_GT(uScale, 0);
  for (std::size_t i = 0; i < c.u.size(); ++i)
    EXPECT_NEAR(r.displacement[i], c.u[i], 1e-6 * uScale) << "displacement " << i + 1;

  std::vector<double> forces;
  for (int j = 1; j <= m.elementCount; ++j)
    forces.push_back(c.stress[j - 1] * m.elements[j - 1].area);
  const double nScale = Largest(forces);
  for (int j = 1; j <= m.elementCount; ++j)
    EXPECT_NEAR(r.members[j - 1].force, forces[j - 1], 1e-6 * nScale) << "member " << j;

  // A reaction line: at a held direction the members' forces less the load
  // there, elsewhere the members' forces (the load applied).
  std::vector<double> held(c.rf.size(), 0.0), lines = c.rf;
  for (const FixedDisplacement& f : m.fixed) held[DofNumber(f.node, f.direction) - 1] = 1;
  for (const Spring& s : m.actions.springs) held[DofNumber(s.node, s.direction) - 1] = 1;
  for (const Incline& i : m.actions.inclines)
    held[DofNumber(i.node, 1) - 1] = held[DofNumber(i.node, 2) - 1] = 1;
  for (const GivenForce& f : m.forces) {
    const int i = DofNumber(f.node, f.direction) - 1;
    if (held[i] && !Fixed(m, f.node, f.direction)) lines[i] -= f.value;
  }
  const double rScale = Largest(lines);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NEAR(r.reaction[i], lines[i], 1e-6 * rScale) << "reaction " << i + 1;
}

TrussModel Example(const std::string& name) {
  const ParseResult parsed = ParseDataFileAt(std::string(FENRIK_EXAMPLES_DIR) + "/" + name,
                                             ElementRecord::WithSecondMoment, ReadLimits{});
  EXPECT_TRUE(parsed) << parsed.message;
  return parsed.model;
}

// The examples with each kind of action, and all kinds at once.
TEST(ActionsCalculix, TheExamplesWithEachKindOfAction) {
  for (const char* name : {"pratt-bridge.dat", "warren-full-capacity.dat", "triangle.dat"}) {
    const TrussModel base = Example(name);
    ExpectSameAsCcx(base, std::string(name) + " as it is");
    const FixedDisplacement first = base.fixed.front();
    const FixedDisplacement last = base.fixed.back();
    std::vector<std::pair<std::string, Actions>> cases;
    Actions a;
    a.settlements = {{first.node, first.direction, 2.5}, {last.node, last.direction, -7}};
    cases.push_back({"settlements", a});
    a = {};
    a.temperatures = {{1, 40, std::nullopt},
                      {static_cast<std::int16_t>(base.elementCount), -25, 2e-5}};
    cases.push_back({"temperatures", a});
    a = {};
    a.misfits = {{2, -3}, {static_cast<std::int16_t>(base.elementCount - 1), 1.5}};
    cases.push_back({"misfits", a});
    // The last support turned into a spring, then into an inclined roller.
    TrussModel sprung = base;
    sprung.fixed.pop_back();
    sprung.fixedCount = static_cast<std::int16_t>(sprung.fixed.size());
    sprung.actions.springs = {{last.node, last.direction, 5000}};
    ExpectSameAsCcx(sprung, std::string(name) + " with a spring");
    TrussModel inclined = sprung;
    inclined.actions.springs.clear();
    std::erase_if(inclined.fixed, [&](const FixedDisplacement& f) { return f.node == last.node; });
    inclined.fixedCount = static_cast<std::int16_t>(inclined.fixed.size());
    inclined.actions.inclines = {{last.node, 20}};
    ExpectSameAsCcx(inclined, std::string(name) + " on an incline");
    for (const auto& [what, actions] : cases) {
      TrussModel m = base;
      m.actions = actions;
      ExpectSameAsCcx(m, std::string(name) + " with " + what);
    }
    inclined.actions.settlements = {{first.node, first.direction, 2.5}};
    inclined.actions.temperatures = {{1, 40, std::nullopt}};
    inclined.actions.misfits = {{2, -3}};
    ExpectSameAsCcx(inclined, std::string(name) + " with every kind");
  }
}

// A truss of random panel widths and heights, each kind of action at random
// places, a load at every bottom node; its right end on springs (even
// trials) or an inclined roller (odd ones).
TrussModel GeneratedTruss(std::mt19937& random, int panels, int trial) {
  std::uniform_real_distribution<double> unit(0, 1);
  // A long truss is deeper, as a designer makes it.
  const double width = 2000 + 3000 * unit(random),
               height = (1000 + 3000 * unit(random)) * std::max(1.0, panels / 8.0);
  TrussModel m;
  m.title = "Data (N mm)";
  m.e0 = 205000;
  for (int i = 0; i <= panels; ++i) m.nodes.push_back({width * i, 0});
  for (int i = 0; i <= panels; ++i) m.nodes.push_back({width * i, -height});
  m.nodeCount = static_cast<std::int16_t>(m.nodes.size());
  auto bar = [&](int a, int b) {
    m.elements.push_back({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                          0.5 + unit(random), 1000 + 4000 * unit(random), 1});
  };
  const int top = panels + 2;
  for (int i = 1; i <= panels; ++i) {
    bar(i, i + 1);
    bar(top + i - 1, top + i);
    bar(i, top + i - 1);
    bar(i, top + i);
  }
  bar(panels + 1, top + panels);
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  m.fixed = {{1, kDirectionX}, {1, kDirectionZ}};
  m.fixedCount = 2;
  for (int i = 2; i <= panels; ++i)
    m.forces.push_back({static_cast<std::int16_t>(i), kDirectionZ, 1e5 * unit(random)});
  m.forces.push_back({static_cast<std::int16_t>(top + 1), kDirectionX, 2e4 * unit(random)});
  m.forceCount = static_cast<std::int16_t>(m.forces.size());
  const auto right = static_cast<std::int16_t>(panels + 1);
  // The right end: a spring, or an inclined roller, in turn.
  if (trial % 2 == 0)
    m.actions.springs = {{right, kDirectionZ, 1e3 + 1e5 * unit(random)},
                         {right, kDirectionX, 1e3 * unit(random) + 1}};
  else
    m.actions.inclines = {{right, -60 + 120 * unit(random)}};
  m.actions.settlements = {{1, kDirectionZ, 20 * unit(random) - 10}};
  for (int j = 1; j <= m.elementCount; j += 3)
    m.actions.temperatures.push_back(
        {static_cast<std::int16_t>(j), 80 * unit(random) - 40,
         unit(random) < 0.5 ? std::nullopt : std::optional<double>(1e-5)});
  for (int j = 2; j <= m.elementCount; j += 4)
    m.actions.misfits.push_back({static_cast<std::int16_t>(j), 6 * unit(random) - 3});
  return m;
}

TEST(ActionsCalculix, GeneratedTrussesWithEveryKindOfAction) {
  std::mt19937 random(29);
  for (int trial = 0; trial < 6; ++trial)
    ExpectSameAsCcx(GeneratedTruss(random, 2 + trial % 4, trial),
                    "generated truss " + std::to_string(trial + 1));
}

// Trusses larger than the windows hold take the sparse factorisation, the
// springs, the inclined roller and the initial strains included.
TEST(ActionsCalculix, LargeTrussesWithEveryKindOfAction) {
  std::mt19937 random(31);
  for (int trial = 0; trial < 4; ++trial) {
    const TrussModel m = GeneratedTruss(random, 30 + 25 * trial, trial);
    ASSERT_TRUE(TrussSolver::IsLarge(m));
    ExpectSameAsCcx(m, "large truss " + std::to_string(trial + 1));
  }
}

}  // namespace
}  // namespace truss
