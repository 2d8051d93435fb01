// The sizing against independent searches: a brute force over the table on
// the statically determinate Pratt bridge, re-analysis of every lighter
// section on indeterminate trusses; its stops; and the self-weight loads.
#include "design/sizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "design/self_weight.h"
#include "model/data_file.h"

namespace truss::design {
namespace {

TrussModel Example(const std::string& name) {
  const ParseResult parsed = ParseDataFileAt(std::string(FENRIK_EXAMPLES_DIR) + "/" + name,
                                             ElementRecord::WithSecondMoment, ReadLimits());
  EXPECT_TRUE(parsed) << parsed.message;
  return parsed.model;
}

SectionTable RoundTubes() {
  const SectionTableRead read =
      ReadSectionTable(std::string(FENRIK_EXAMPLES_DIR) + "/sections/round-tubes.csv");
  EXPECT_TRUE(read) << read.message;
  return read.table;
}

SizingParameters Parameters(const TrussModel& model, std::vector<MemberGroup> given, Rule rule,
                            double strength = 235) {
  SizingParameters p;
  p.check.rule = rule;
  p.check.strength = strength;
  p.check.safety = 1.1;
  const Grouping grouping = GroupMembers(given, static_cast<int>(model.elements.size()));
  EXPECT_TRUE(grouping);
  p.groups = grouping.groups;
  return p;
}

// The Pratt bridge's chords, end posts, verticals and diagonals.
std::vector<MemberGroup> PrattGroups() {
  return {{{1, 2, 3, 4, 5, 6}, std::nullopt, std::nullopt},
          {{7, 8, 9, 10}, std::nullopt, std::nullopt},
          {{11, 12}, std::nullopt, std::nullopt},
          {{13, 14, 15, 16, 17}, std::nullopt, std::nullopt},
          {{18, 19, 20, 21}, 0.9, std::nullopt}};
}

// The model as analysed with the self-weight of its sections when asked.
TrussModel AsAnalysed(const SizingResult& r, const SectionTable& table, bool selfWeight) {
  if (!selfWeight) return r.model;
  std::vector<double> masses;
  for (const std::size_t s : r.memberSections) masses.push_back(table.sections[s].massPerMetre);
  return WithAddedLoads(r.model, SelfWeightOf(r.model, masses).loads);
}

bool AllPass(const TrussModel& model, const SizingParameters& p) {
  const AnalysedTruss a = AnalyseInMemory(model);
  EXPECT_TRUE(a) << a.message;
  return Summarise(CheckGrouped(a.Input(), p)).AllPass();
}

TEST(Sizing, DeterminatePrattBridgeEqualsABruteForceOverTheTable) {
  const SectionTable table = RoundTubes();
  for (const char* name : {"pratt-bridge.dat", "bridge-dead-load.dat"}) {
    for (const bool grouped : {false, true}) {
      for (const Rule rule : {Rule::kEuler, Rule::kEc3C, Rule::kAij}) {
        SCOPED_TRACE(std::string(name) + (grouped ? " grouped " : " ") + RuleName(rule));
        const TrussModel model = Example(name);
        const SizingParameters p =
            Parameters(model, grouped ? PrattGroups() : std::vector<MemberGroup>{}, rule);
        // Every member at each section in turn: where the forces do not
        // depend on the sections, a group's answer is the lightest section at
        // which all its members pass.
        std::vector<std::vector<bool>> passAt;  // [section][member]
        for (std::size_t s = 0; s < table.sections.size(); ++s) {
          const TrussModel all =
              WithSections(model, table, std::vector<std::size_t>(model.elements.size(), s));
          const AnalysedTruss a = AnalyseInMemory(all);
          ASSERT_TRUE(a) << a.message;
          std::vector<bool> passes;
          for (const MemberCheck& row : CheckGrouped(a.Input(), p)) passes.push_back(row.passes);
          passAt.push_back(passes);
        }
        std::vector<std::size_t> expected;
        for (const MemberGroup& g : p.groups) {
          std::size_t s = 0;
          auto groupPasses = [&](std::size_t at) {
            for (const int j : g.members)
              if (!passAt[at][j - 1]) return false;
            return true;
          };
          while (s + 1 < table.sections.size() && !groupPasses(s)) ++s;
          expected.push_back(s);
        }
        const SizingResult r = SizeMembers(model, table, p, AnalyseInMemory);
        EXPECT_EQ(r.stop, SizingStop::kSettled);
        EXPECT_EQ(r.groupSections, expected);
        EXPECT_TRUE(r.AllPass());
        EXPECT_TRUE(r.hopeless.empty());
        EXPECT_EQ(r.analyses, static_cast<int>(r.history.size()));
        EXPECT_DOUBLE_EQ(r.mass, DesignMass(model, table, r.memberSections));
        for (const MemberCheck& row : r.check)
          EXPECT_EQ(row.section, table.sections[r.memberSections[row.member - 1]].name);
      }
    }
  }
}

// The Pratt bridge with both diagonals in the two middle panels and both
// bearings pinned: three times statically indeterminate.
TrussModel IndeterminateBridge() {
  TrussModel m = Example("pratt-bridge.dat");
  m.elements.push_back({3, 10, 1, 1200, 1.1e6});
  m.elements.push_back({4, 9, 1, 1200, 1.1e6});
  m.elements.push_back({4, 11, 1, 1200, 1.1e6});
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  m.fixed.push_back({7, kDirectionX});
  m.fixedCount = static_cast<std::int16_t>(m.fixed.size());
  for (GivenForce& f : m.forces) f.value *= 4;
  return m;
}

TEST(Sizing, IndeterminateTrussPassesAndNoGroupCanTakeALighterSection) {
  const SectionTable table = RoundTubes();
  for (const bool selfWeight : {false, true}) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(std::string(selfWeight ? "self-weight" : "") + (grouped ? " grouped" : ""));
      const TrussModel model = IndeterminateBridge();
      SizingParameters p =
          Parameters(model, grouped ? PrattGroups() : std::vector<MemberGroup>{}, Rule::kEc3A);
      p.selfWeight = selfWeight;
      const SizingResult r = SizeMembers(model, table, p, AnalyseInMemory);
      ASSERT_EQ(r.stop, SizingStop::kSettled);
      EXPECT_TRUE(r.AllPass());
      EXPECT_LE(r.largestRatio, 1);
      EXPECT_TRUE(AllPass(AsAnalysed(r, table, selfWeight), p));
      for (std::size_t g = 0; g < p.groups.size(); ++g) {
        for (std::size_t s = 0; s < r.groupSections[g]; ++s) {
          SizingResult lighter = r;
          for (const int j : p.groups[g].members) lighter.memberSections[j - 1] = s;
          lighter.model = WithSections(model, table, lighter.memberSections);
          EXPECT_FALSE(AllPass(AsAnalysed(lighter, table, selfWeight), p))
              << "group " << GroupLabel(p.groups[g]) << " passes at " << table.sections[s].name;
        }
      }
      EXPECT_EQ(r.history.back().analysis, r.analyses);
      EXPECT_TRUE(r.history.front().changed.empty());
    }
  }
}

// A table of three sections with capacities 1000, 2000 and 4000 N at 10 N/mm^2.
SectionTable ThreeSections() {
  SectionTable table;
  table.sections = {{"S", 100, 1e9, 1}, {"M", 200, 1e9, 2}, {"L", 400, 1e9, 4}};
  return table;
}

TrussModel Triangle() { return Example("triangle.dat"); }

SizingParameters TensionOnly(const TrussModel& model) {
  SizingParameters p = Parameters(model, {}, Rule::kEuler, 10);
  p.check.safety = 1;
  return p;
}

// An analyser of made-up forces: each member's force from the design alone.
Analyser MadeUp(std::function<std::vector<double>(const TrussModel&)> forces) {
  return [forces](const TrussModel& m) {
    AnalysedTruss a;
    a.ok = true;
    a.nodes = m.nodes;
    a.elements = m.elements;
    a.e0 = m.e0;
    const std::vector<double> n = forces(m);
    for (std::size_t j = 0; j < n.size(); ++j)
      a.members.push_back({n[j], n[j] / m.elements[j].area});
    return a;
  };
}

TEST(Sizing, ADesignThatComesBackStopsWithTheLightestPassingOne) {
  // Member 1 carries more while member 2 is small and the other way round,
  // so that the resizing alternates between all small and all medium.
  const TrussModel model = Triangle();
  const Analyser swinging = MadeUp([](const TrussModel& m) {
    const double n1 = m.elements[1].area == 100 ? 1500 : 500;
    const double n2 = m.elements[0].area == 100 ? 1500 : 500;
    return std::vector<double>{n1, n2, 100};
  });
  const SectionTable table = ThreeSections();
  const SizingResult r = SizeMembers(model, table, TensionOnly(model), swinging);
  EXPECT_EQ(r.stop, SizingStop::kRepeated);
  EXPECT_EQ(r.analyses, 2);
  EXPECT_EQ(r.groupSections, (std::vector<std::size_t>{1, 1, 0}));
  EXPECT_TRUE(r.AllPass());
  ASSERT_EQ(r.history.size(), 2u);
  EXPECT_EQ(r.history[0].failing, (std::vector<int>{1, 2}));
  EXPECT_TRUE(r.history[1].failing.empty());
  EXPECT_EQ(r.history[1].changed, (std::vector<std::size_t>{0, 1}));
}

// A node held by three pinned bars, and a table whose masses do not follow
// the areas (sections of different materials): the wide section draws the
// force to its bar and the bar's next section sheds it again.
TrussModel ThreeBars() {
  TrussModel m;
  m.e0 = 200000;
  m.nodes = {{2500, 0}, {2700, -700}, {3100, -300}, {0, -1300}};
  for (std::int16_t n = 2; n <= 4; ++n) {
    m.elements.push_back({1, n, 1, 100, 1000});
    m.fixed.push_back({n, kDirectionX});
    m.fixed.push_back({n, kDirectionZ});
  }
  m.forces = {{1, kDirectionX, -160000}, {1, kDirectionZ, -140000}};
  m.nodeCount = 4;
  m.elementCount = 3;
  m.fixedCount = 6;
  m.forceCount = 2;
  return m;
}

TEST(Sizing, AnIndeterminateTrussGoingRoundInACycleKeepsItsPassingDesign) {
  SectionTable table;
  table.sections = {
      {"light", 350, 48000, 6}, {"wide", 2000, 341000, 7}, {"stocky", 650, 353000, 10}};
  const TrussModel model = ThreeBars();
  SizingParameters p = Parameters(model, {}, Rule::kEc3C);
  p.check.safety = 1;
  const SizingResult r = SizeMembers(model, table, p, AnalyseInMemory);
  EXPECT_EQ(r.stop, SizingStop::kRepeated);
  EXPECT_EQ(r.analyses, 3);
  EXPECT_EQ(r.groupSections, (std::vector<std::size_t>{1, 1, 2}));
  EXPECT_TRUE(r.AllPass());
  EXPECT_TRUE(r.hopeless.empty());
  ASSERT_EQ(r.history.size(), 3u);
  EXPECT_EQ(r.history[2].failing, (std::vector<int>{3}));
  EXPECT_DOUBLE_EQ(r.mass, DesignMass(model, table, r.memberSections));
}

TEST(Sizing, RunningOutOfAnalysesStopsWithTheLightestPassingDesign) {
  // A table of 200 sections and forces that no lighter section can take:
  // each group then tries some 150 lighter sections, more than the 112
  // analyses a sizing of three groups may use. (The self-weight keeps the
  // sizing from relying on the triangle's being statically determinate.)
  const TrussModel model = Triangle();
  SectionTable table;
  for (int s = 1; s <= 200; ++s)
    table.sections.push_back({"T" + std::to_string(s), 10.0 * s, 1e9, 0.01 * s});
  int calls = 0;
  const Analyser steady = MadeUp([&calls](const TrussModel&) {
    ++calls;
    return std::vector<double>{15000, -15500, 16000};
  });
  SizingParameters p = TensionOnly(model);
  p.selfWeight = true;
  const SizingResult r = SizeMembers(model, table, p, steady);
  EXPECT_EQ(r.stop, SizingStop::kLimit);
  EXPECT_EQ(r.analyses, AnalysisLimit(3));
  EXPECT_EQ(calls, r.analyses);
  EXPECT_EQ(r.groupSections, (std::vector<std::size_t>{149, 154, 159}));
  EXPECT_TRUE(r.AllPass());
  EXPECT_DOUBLE_EQ(r.largestRatio, 1);
}

// The section index of a member of the 200-section table below.
std::size_t TubeIndex(const Element& e) { return static_cast<std::size_t>(e.area / 10 + 0.5) - 1; }

TEST(Sizing, RunningOutOfAnalysesKeepsTheLighterOfTwoPassingDesigns) {
  // Each design's forces (alike in every member) by its section index: two
  // designs pass, the lighter one first or last, then every design fails
  // and leads to a heavier one, never back, until the analyses run out.
  struct Case {
    const char* name;
    std::map<std::size_t, double> forces;  // else 100 (i + 1) + 50: just beyond
    std::size_t lighter;
  };
  const Case cases[] = {
      {"heavier first", {{0, 950}, {9, 850}, {8, 450}, {4, 4950}}, 8},
      {"lighter first", {{0, 450}, {4, 350}, {3, 1950}, {19, 1850}, {18, 4950}}, 4},
  };
  const TrussModel model = Triangle();
  SectionTable table;
  for (int s = 1; s <= 200; ++s)
    table.sections.push_back({"T" + std::to_string(s), 10.0 * s, 1e9, 0.01 * s});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Analyser leading = MadeUp([&c](const TrussModel& m) {
      const std::size_t i = TubeIndex(m.elements[0]);
      const auto given = c.forces.find(i);
      const double n = given != c.forces.end() ? given->second : 100.0 * (i + 1) + 50;
      return std::vector<double>(3, n);
    });
    const SizingResult r = SizeMembers(model, table, TensionOnly(model), leading);
    EXPECT_EQ(r.stop, SizingStop::kLimit);
    EXPECT_EQ(r.analyses, AnalysisLimit(3));
    EXPECT_EQ(r.groupSections, std::vector<std::size_t>(3, c.lighter));
    EXPECT_TRUE(r.AllPass());
    EXPECT_DOUBLE_EQ(r.mass, DesignMass(model, table, r.memberSections));
  }
}

TEST(Sizing, OnAnIndeterminateTrussAGroupDropsOneSectionOnceItsForcesRedistribute) {
  // Members 1 and 2 sized together; member 1 carries 3000 N, but 1800 N
  // when its section is the medium one: the resizing settles at large, under
  // whose forces medium fails, and re-analysis finds medium passing and
  // small still failing.
  const TrussModel model = ThreeBars();
  const Analyser shedding = MadeUp([](const TrussModel& m) {
    return std::vector<double>{m.elements[0].area == 200 ? 1800.0 : 3000.0, 500, 100};
  });
  SizingParameters p = Parameters(model, {{{1, 2}, std::nullopt, std::nullopt}}, Rule::kEuler, 10);
  p.check.safety = 1;
  const SizingResult r = SizeMembers(model, ThreeSections(), p, shedding);
  EXPECT_EQ(r.stop, SizingStop::kSettled);
  EXPECT_EQ(r.groupSections, (std::vector<std::size_t>{1, 0}));
  EXPECT_EQ(r.memberSections, (std::vector<std::size_t>{1, 1, 0}));
  EXPECT_TRUE(r.AllPass());
  ASSERT_FALSE(r.history.empty());
  EXPECT_DOUBLE_EQ(r.history.back().mass, r.mass);
}

TEST(Sizing, OnAnIndeterminateTrussALighterSectionFailingUnderTheCurrentForcesIsTried) {
  // Member 1 carries 1500 N at the small and the medium section alike
  // while member 2 is small (the start), but only 900 N when it alone is
  // small: the resizing settles at medium, under whose forces small fails,
  // and the re-analysis with small passes.
  const TrussModel model = ThreeBars();
  const Analyser shedding = MadeUp([](const TrussModel& m) {
    const bool alone = m.elements[0].area == 100 && m.elements[1].area != 100;
    return std::vector<double>{alone ? 900.0 : 1500.0, 1500, 100};
  });
  const SizingResult r = SizeMembers(model, ThreeSections(), TensionOnly(model), shedding);
  EXPECT_EQ(r.stop, SizingStop::kSettled);
  EXPECT_EQ(r.groupSections, (std::vector<std::size_t>{0, 1, 0}));
  EXPECT_TRUE(r.AllPass());
  EXPECT_EQ(r.analyses, 3);
}

TEST(Sizing, AFailedAnalysisStopsWithItsMessage) {
  const TrussModel model = Triangle();
  const Analyser failing = [](const TrussModel&) {
    AnalysedTruss a;
    a.message = "Structure may be unstable!";
    return a;
  };
  const SizingResult r = SizeMembers(model, ThreeSections(), TensionOnly(model), failing);
  EXPECT_EQ(r.stop, SizingStop::kAnalysisFailed);
  EXPECT_EQ(r.failure.kind, SizingFault::Kind::kAnalysis);
  EXPECT_EQ(SizingFaultText(r.failure), "Structure may be unstable!");
  EXPECT_TRUE(r.check.empty());
  EXPECT_FALSE(r.AllPass());
}

TEST(Sizing, GroupsBeyondTheHeaviestSectionAreNamedWithTheirRatio) {
  const TrussModel model = Example("pratt-bridge.dat");
  SizingParameters p = Parameters(model, PrattGroups(), Rule::kEc3A, 2);
  const SizingResult r = SizeMembers(model, RoundTubes(), p, AnalyseInMemory);
  EXPECT_FALSE(r.AllPass());
  ASSERT_FALSE(r.hopeless.empty());
  for (const HopelessGroup& h : r.hopeless) {
    EXPECT_EQ(h.section, RoundTubes().sections.size() - 1);
    EXPECT_EQ(r.groupSections[h.group], h.section);
    EXPECT_GT(h.ratio, 1);
  }
}

TEST(Sizing, RefusesWhatNoAnalysisTakesAndCompletesTheGroups) {
  const SectionTable table = ThreeSections();
  TrussModel broken = Triangle();
  broken.elements[2].right = 9;
  const SizingResult fault = SizeMembers(broken, table, TensionOnly(broken), AnalyseInMemory);
  EXPECT_EQ(fault.stop, SizingStop::kAnalysisFailed);
  EXPECT_EQ(fault.analyses, 0);
  EXPECT_EQ(fault.failure.kind, SizingFault::Kind::kModel);
  EXPECT_EQ(SizingFaultText(fault.failure),
            ModelFaultText(ModelFault(broken, kFileFormatCapacity)));
  EXPECT_TRUE(fault.memberSections.empty());

  const TrussModel model = Triangle();
  SizingParameters p = TensionOnly(model);
  p.groups = {{{1, 3}, std::nullopt, std::nullopt}, {{3}, std::nullopt, std::nullopt}};
  const SizingResult twice = SizeMembers(model, table, p, AnalyseInMemory);
  EXPECT_EQ(twice.stop, SizingStop::kAnalysisFailed);
  EXPECT_EQ(twice.failure.kind, SizingFault::Kind::kGroup);
  EXPECT_EQ(twice.failure.member, 3);
  EXPECT_EQ(SizingFaultText(twice.failure), "Member 3 is in two groups.");

  p.groups = {{{1, 3}, std::nullopt, std::nullopt}};  // member 2 alone
  const SizingResult completed = SizeMembers(model, table, p, AnalyseInMemory);
  EXPECT_EQ(completed.stop, SizingStop::kSettled);
  EXPECT_EQ(completed.groupSections.size(), 2u);
  EXPECT_EQ(completed.memberSections[0], completed.memberSections[2]);
}

TEST(Sizing, LimitOfAnalysesGrowsWithTheGroups) {
  EXPECT_EQ(AnalysisLimit(0), 100);
  EXPECT_EQ(AnalysisLimit(21), 184);
}

}  // namespace
}  // namespace truss::design
