// The sizing under load combinations: two ultimate combinations with the
// factored self-weight against a brute force over the table on the
// determinate Pratt bridge, and a deflection limit that governs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "design/load_combination.h"
#include "design/self_weight.h"
#include "design/sizing.h"
#include "model/data_file.h"

namespace truss::design {
namespace {

TrussModel Example(const std::string& name) {
  const ParseResult parsed = ParseDataFileAt(std::string(FENRIK_EXAMPLES_DIR) + "/" + name,
                                             ElementRecord::WithSecondMoment, ReadLimits());
  // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value; a
  // failed parse is recorded and the test goes on with whatever model came back.
  EXPECT_TRUE(parsed) << parsed.message;
  return parsed.model;
}

// Eight round tubes of the shipped table, the lightest first.
SectionTable Tubes() {
  const SectionTableRead read =
      ReadSectionTable(std::string(FENRIK_EXAMPLES_DIR) + "/sections/round-tubes.csv");
  EXPECT_TRUE(read) << read.message;
  SectionTable table;
  // Takes every second section from index 4 until there are eight, that is 4, 6, 8 up to 18. Eight
  // keeps the search over five groups at 8^5 = 32768 designs.
  for (std::size_t s = 4; s < read.table.sections.size() && table.sections.size() < 8; s += 2)
    table.sections.push_back(read.table.sections[s]);
  return table;
}

// A case's loads by node row, as a combination term holds them.
std::vector<std::array<double, 2>> Rows(const TrussModel& m) {
  // Starts with a zero pair for each node, so unloaded nodes keep their place. Node numbers begin
  // at 1, hence the - 1 below, and several forces on one node and direction add up.
  std::vector<std::array<double, 2>> rows(m.nodes.size(), {0.0, 0.0});
  for (const GivenForce& f : m.forces)
    rows[f.node - 1][f.direction == kDirectionX ? 0 : 1] += f.value;
  return rows;
}

// One factored load case, in the form the tests' own summing uses and from which Combination()
// makes the sizing's terms. It does not own the model it points to, which must outlive it.
struct Case {
  double factor;
  const TrussModel* loads;  // null for self
};

LoadCombination Combination(std::string name, CombinationKind kind, std::vector<Case> cases) {
  LoadCombination c;
  c.name = std::move(name);
  c.kind = kind;
  // A null model turns on the term's self-weight flag and leaves its rows empty. The decltype only
  // names the type of an empty list; its operand is not evaluated, so the null pointer is not
  // followed.
  for (const Case& k : cases)
    c.terms.push_back(
        {k.factor, k.loads == nullptr, k.loads ? Rows(*k.loads) : decltype(Rows(*k.loads)){}, {}});
  return c;
}

// The design's model under the cases, summed in doubles here, the self-weight
// of its sections times its factor.
TrussModel Loaded(const TrussModel& sized, const std::vector<Case>& cases,
                  const std::vector<double>& masses) {
  // The copy keeps the geometry, supports and chosen sections. Its own forces are dropped, so they
  // count only if the cases name them, and then with their factor: under 1.35 dead and 1.5 live a
  // node gets 1.35 d + 1.5 l.
  TrussModel m = sized;
  m.forces.clear();
  std::vector<std::array<double, 2>> sum(m.nodes.size(), {0.0, 0.0});
  for (const Case& k : cases) {
    if (k.loads) {
      for (const GivenForce& f : k.loads->forces)
        sum[f.node - 1][f.direction == kDirectionX ? 0 : 1] += k.factor * f.value;
    } else {
      // Taken from the sized model and its masses, so this part of the load changes with every
      // design tried. It goes into the z place of each node's sum.
      for (const GivenForce& f : SelfWeightOf(sized, masses).loads)
        sum[f.node - 1][1] += k.factor * f.value;
    }
  }
  // Turns the sums back into a force list, at most one force for each node and direction, and
  // leaves out those that are exactly zero.
  for (std::size_t i = 0; i < sum.size(); ++i)
    for (const int d : {0, 1})
      if (sum[i][d] != 0)
        m.forces.push_back(
            {static_cast<std::int16_t>(i + 1), d == 0 ? kDirectionX : kDirectionZ, sum[i][d]});
  // The model holds the count beside the list, so it has to be renewed whenever the list is
  // rebuilt.
  m.forceCount = static_cast<std::int16_t>(m.forces.size());
  return m;
}

// The five groups hold members 1 to 21 once each. Another member count in the example model would
// need these lists changed with it.
std::vector<MemberGroup> PrattGroups() {
  return {{{1, 2, 3, 4, 5, 6}, std::nullopt},
          {{7, 8, 9, 10}, std::nullopt},
          {{11, 12}, std::nullopt},
          {{13, 14, 15, 16, 17}, std::nullopt},
          {{18, 19, 20, 21}, 0.9}};
}

// Everything but the loads, which each test adds for itself, so the same groups and check rule
// apply to the sizing and to the tests' own check of it.
SizingParameters Parameters(const TrussModel& model) {
  SizingParameters p;
  p.check.rule = Rule::kEc3C;
  p.check.strength = 235;
  p.check.safety = 1.1;
  const Grouping grouping = GroupMembers(PrattGroups(), static_cast<int>(model.elements.size()));
  EXPECT_TRUE(grouping);
  p.groups = grouping.groups;
  return p;
}

// Spreads a design given by group over the members. With the groups above, the design {2, 0, 1, 0,
// 3} gives members 1 to 6 section 2, members 7 to 10 section 0 and members 18 to 21 section 3.
std::vector<std::size_t> MemberSections(const SizingParameters& p,
                                        const std::vector<std::size_t>& groupSections,
                                        std::size_t members) {
  std::vector<std::size_t> sections(members);
  for (std::size_t g = 0; g < p.groups.size(); ++g)
    for (const int j : p.groups[g].members) sections[j - 1] = groupSections[g];
  return sections;
}

// One mass for each member, in member order, as the self-weight needs it; a section used by
// several members is repeated.
std::vector<double> Masses(const SectionTable& table, const std::vector<std::size_t>& sections) {
  std::vector<double> masses;
  for (const std::size_t s : sections) masses.push_back(table.sections[s].massPerMetre);
  return masses;
}

// The tests' own verdict on a design, reached without SizeMembers: the sections are set once, the
// loads are built anew for each combination, and the first combination with a failing member ends
// it.
bool StrengthPasses(const TrussModel& model, const SectionTable& table,
                    const std::vector<std::size_t>& sections, const SizingParameters& p,
                    const std::vector<std::vector<Case>>& uls) {
  const TrussModel sized = WithSections(model, table, sections);
  for (const std::vector<Case>& c : uls) {
    const AnalysedTruss a = AnalyseInMemory(Loaded(sized, c, Masses(table, sections)));
    EXPECT_TRUE(a) << a.message;
    if (!Summarise(CheckGrouped(a.Input(), p)).AllPass()) return false;
  }
  return true;
}

double LargestDeflection(const TrussModel& model, const SectionTable& table,
                         const std::vector<std::size_t>& sections, const std::vector<Case>& sls) {
  const TrussModel sized = WithSections(model, table, sections);
  const AnalysedTruss a = AnalyseInMemory(Loaded(sized, sls, Masses(table, sections)));
  EXPECT_TRUE(a) << a.message;
  double largest = 0;
  // Displacements may have either sign, so the size is compared. Only uz counts, not the movement
  // in x.
  for (const double uz : a.uz) largest = std::max(largest, std::fabs(uz));
  return largest;
}

TEST(CombinationSizing, TwoUltimateCombinationsWithSelfWeightEqualABruteForce) {
  const TrussModel dead = Example("pratt-bridge.dat");
  const TrussModel atTwo = Example("bridge-point-load-at-2.dat");
  const TrussModel atFour = Example("bridge-point-load-at-4.dat");
  const SectionTable table = Tubes();
  // The live load at midspan, and a heavier axle near a bearing.
  const std::vector<std::vector<Case>> uls = {
      {{1.35, &dead}, {1.5, &atFour}, {1.35, nullptr}},
      {{1.0, &dead}, {2.0, &atTwo}, {1.0, nullptr}},
  };
  SizingParameters p = Parameters(dead);
  p.loads.uls = {Combination("ULS1", CombinationKind::kUltimate, uls[0]),
                 Combination("ULS2", CombinationKind::kUltimate, uls[1])};
  // The sizing is expected to find the same design as the search below, which knows nothing of how
  // it steps from one section to the next.
  const SizingResult r = SizeMembers(dead, table, p, AnalyseInMemory);
  ASSERT_EQ(r.stop, SizingStop::kSettled) << SizingFaultText(r.failure);
  ASSERT_TRUE(r.AllPass());

  // Every design of the five groups, each analysed under both combinations.
  const std::size_t n = table.sections.size(), groups = p.groups.size();
  double best = std::numeric_limits<double>::infinity();
  std::vector<std::size_t> bestDesign;
  std::vector<std::size_t> design(groups, 0);
  // Counts k in base n, where each digit is the section of one group, lowest digit first. With n =
  // 8, k = 83 gives 83 % 8 = 3, then 10 % 8 = 2, then 1, so the design is {3, 2, 1, 0, 0}. In this
  // way each design comes up exactly once.
  for (std::size_t k = 0; k < static_cast<std::size_t>(std::pow(n, groups)); ++k) {
    for (std::size_t g = 0, rest = k; g < groups; ++g, rest /= n) design[g] = rest % n;
    const std::vector<std::size_t> sections = MemberSections(p, design, dead.elements.size());
    const double mass = DesignMass(dead, table, sections);
    // The mass is compared first because it is cheap: a design no lighter than the best so far is
    // passed over without an analysis. Of designs with equal mass the first one found stays.
    if (!(mass < best) || !StrengthPasses(dead, table, sections, p, uls)) continue;
    best = mass;
    bestDesign = design;
  }
  ASSERT_FALSE(bestDesign.empty());
  EXPECT_EQ(r.groupSections, bestDesign);
  // The two masses may be summed in a different order, so they are allowed to differ in the last
  // few bits.
  EXPECT_DOUBLE_EQ(r.mass, best);
  // Each combination governs some group: alone, either gives a lighter
  // design.
  for (std::size_t k = 0; k < 2; ++k) {
    SizingParameters alone = p;
    alone.loads.uls = {p.loads.uls[k]};
    const SizingResult one = SizeMembers(dead, table, alone, AnalyseInMemory);
    EXPECT_LT(one.mass, r.mass) << k;
  }
  // Counts the members governed by ULS2. More than none and fewer than all 21 shows that the
  // check's rows come from both combinations and not from one alone.
  int second = 0;
  for (const MemberCheck& row : r.check) second += row.combination == "ULS2";
  EXPECT_GT(second, 0);
  EXPECT_LT(second, 21);
}

// Without the self-weight the bridge's forces do not depend on its sections:
// the strength design is where the deflection steps start. With the limit
// just met by one step, the step is the group whose next heavier section
// lowers the deflection most per kilogram.
TEST(CombinationSizing, TheDeflectionStepTakesTheMostStiffnessPerKilogram) {
  const TrussModel dead = Example("pratt-bridge.dat");
  const TrussModel live = Example("bridge-point-load-at-4.dat");
  const SectionTable table = Tubes();
  // No self-weight term here, so making one group heavier does not change the loads on the others.
  const std::vector<std::vector<Case>> uls = {{{1.35, &dead}, {1.5, &live}}};
  const std::vector<Case> sls = {{1, &dead}};
  SizingParameters p = Parameters(dead);
  p.loads.uls = {Combination("ULS1", CombinationKind::kUltimate, uls[0])};
  p.loads.sls = {Combination("SLS1", CombinationKind::kServiceability, sls)};
  // Sized while no deflection limit is set, which gives the design from which the steps are tried
  // below.
  const SizingResult strength = SizeMembers(dead, table, p, AnalyseInMemory);
  ASSERT_TRUE(strength.AllPass());
  const std::vector<std::size_t> start = strength.groupSections;
  const auto sections = [&](const std::vector<std::size_t>& design) {
    return MemberSections(p, design, dead.elements.size());
  };
  const double before = LargestDeflection(dead, table, sections(start), sls);
  const double mass = DesignMass(dead, table, sections(start));
  std::optional<std::size_t> best;
  double bestGain = 0, bestDeflection = 0, smallest = before;
  for (std::size_t g = 0; g < start.size(); ++g) {
    // A group already at the heaviest section has no next one to step to.
    if (start[g] + 1 == table.sections.size()) continue;
    std::vector<std::size_t> step = start;
    ++step[g];
    const double d = LargestDeflection(dead, table, sections(step), sls);
    // Deflection saved for each kilogram added. A step that saves 0.5 for 10 kg gains 0.05 and
    // beats one that saves 0.8 for 20 kg, which gains 0.04, though the second leaves less
    // deflection.
    const double gain = (before - d) / (DesignMass(dead, table, sections(step)) - mass);
    smallest = std::min(smallest, d);
    if (!best || gain > bestGain) {
      best = g;
      bestGain = gain;
      bestDeflection = d;
    }
  }
  ASSERT_TRUE(best);
  // The most per kilogram is not simply the most: else this shows nothing.
  ASSERT_GT(bestDeflection, smallest);
  // Set just above what the best step reaches, so that rounding in the sizing's own analysis
  // cannot make that step miss the limit and call for a second one.
  p.loads.maxDeflection = DeflectionLimit{false, bestDeflection * (1 + 1e-9)};
  const SizingResult r = SizeMembers(dead, table, p, AnalyseInMemory);
  ASSERT_TRUE(r.AllPass());
  std::vector<std::size_t> expected = start;
  ++expected[*best];
  EXPECT_EQ(r.groupSections, expected);
}

TEST(CombinationSizing, ADeflectionLimitThatGovernsIsMetAndNoGroupCanBeLighter) {
  const TrussModel dead = Example("pratt-bridge.dat");
  const TrussModel live = Example("bridge-point-load-at-4.dat");
  const SectionTable table = Tubes();
  const std::vector<std::vector<Case>> uls = {{{1.35, &dead}, {1.5, &live}, {1.35, nullptr}}};
  // The deflection is judged under the live load alone, so unlike the strength combination it does
  // not take in the weight of the sections.
  const std::vector<Case> sls = {{1, &live}};
  SizingParameters p = Parameters(dead);
  p.loads.uls = {Combination("ULS1", CombinationKind::kUltimate, uls[0])};
  p.loads.sls = {Combination("SLS1", CombinationKind::kServiceability, sls)};
  const SizingResult strength = SizeMembers(dead, table, p, AnalyseInMemory);
  ASSERT_TRUE(strength.AllPass());
  const double free = LargestDeflection(dead, table, strength.memberSections, sls);

  // Taken from the strength design's own deflection, so it stays out of that design's reach even
  // if the example or the table changes.
  const double limit = 0.6 * free;  // governs: the strength design is beyond it
  p.loads.maxDeflection = DeflectionLimit{false, limit};
  const SizingResult r = SizeMembers(dead, table, p, AnalyseInMemory);
  ASSERT_EQ(r.stop, SizingStop::kSettled) << SizingFaultText(r.failure);
  ASSERT_TRUE(r.AllPass());
  // The limit has to cost mass; an equal mass would mean that it had not governed.
  EXPECT_GT(r.mass, strength.mass);
  ASSERT_EQ(r.deflections.size(), 1u);
  EXPECT_EQ(r.deflections[0].combination, "SLS1");
  EXPECT_TRUE(r.deflections[0].passes);
  EXPECT_EQ(r.deflections[0].limit, limit);
  // Re-analysed here, the design meets the limit and its strength...
  const double kept = LargestDeflection(dead, table, r.memberSections, sls);
  EXPECT_LE(kept, limit);
  // The reported uz keeps its sign, so its size is compared. The tolerance is relative because the
  // loads are summed separately here and by the sizing.
  EXPECT_NEAR(kept, std::fabs(r.deflections[0].uz), 1e-9 * kept);
  EXPECT_TRUE(StrengthPasses(dead, table, r.memberSections, p, uls));
  // ...and no single group lighter keeps both.
  for (std::size_t g = 0; g < p.groups.size(); ++g)
    for (std::size_t s = 0; s < r.groupSections[g]; ++s) {
      // Tries every lighter section of the group, not just the next one down, with the other
      // groups left as they are. This does not rule out a lighter design that changes several
      // groups at once, as the full search above does.
      std::vector<std::size_t> lighter = r.groupSections;
      lighter[g] = s;
      const std::vector<std::size_t> sections = MemberSections(p, lighter, dead.elements.size());
      // The design must fail at least one of the two demands. Strength is worked out only when the
      // deflection is within the limit, which saves analyses.
      EXPECT_FALSE(LargestDeflection(dead, table, sections, sls) <= limit &&
                   StrengthPasses(dead, table, sections, p, uls))
          << "group " << g << " passes at " << table.sections[s].name;
    }
}

}  // namespace
}  // namespace truss::design

namespace truss::design {
namespace {

// An analysis that fails under one combination names it.
TEST(CombinationSizing, AnAnalysisThatFailsNamesItsCombination) {
  const TrussModel dead = Example("pratt-bridge.dat");
  SizingParameters p = Parameters(dead);
  p.loads.uls = {Combination("ULS1", CombinationKind::kUltimate, {{1, &dead}}),
                 Combination("ULS2", CombinationKind::kUltimate, {{3, &dead}})};
  // Refuses a model by the sum of its forces and passes the others on to the real analysis. For
  // ULS2 alone to fail, the dead load must total more than a third of 100000 and no more than
  // 100000; a change to the example beyond that range breaks the test.
  const Analyser failsUnderHeavyLoads = [](const TrussModel& m) {
    double total = 0;
    for (const GivenForce& f : m.forces) total += f.value;
    if (total > 100000) {
      // A result given nothing but a message counts as a failed analysis.
      AnalysedTruss refused;
      refused.message = "Structure may be unstable!";
      return refused;
    }
    return AnalyseInMemory(m);
  };
  const SizingResult r = SizeMembers(dead, Tubes(), p, failsUnderHeavyLoads);
  EXPECT_EQ(r.stop, SizingStop::kAnalysisFailed);
  EXPECT_EQ(r.failure.kind, SizingFault::Kind::kAnalysis);
  EXPECT_EQ(r.failure.combination, "ULS2");
  // The analyser's message is kept word for word, with the combination's name in front of it.
  EXPECT_EQ(SizingFaultText(r.failure), "ULS2: Structure may be unstable!");
  EXPECT_EQ(r.analyses, 1);
}

}  // namespace
}  // namespace truss::design
