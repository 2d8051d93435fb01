// The member check: each rule against hand-computed allowable stresses, the
// edge cases of its rows, and agreement with the buckling marks of the
// results on the examples and on random variants of them.
#include "design/member_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/run_analysis.h"
#include "design/analysed_truss.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/status_line.h"
#include "results/results_data.h"
#include "results_view/result_lists.h"
#include "support/temp_dir.h"

namespace truss::design {
namespace {

// Serves both as an expected result (the slenderness and ratio of a strut that has no second
// moment) and as an input: an infinite strength is refused, while an infinite largest slenderness
// is accepted and means no limit.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One member from node 1 at the origin to node 2 at (length, 0), A = 100,
// I = 10000 (radius of gyration 10), E = 200000.
struct OneMember {
  std::vector<NodeCoord> nodes;
  std::vector<Element> elements;
  std::vector<MemberForce> forces;

  OneMember(double length, double force, double secondMoment = 10000) {
    nodes = {{0, 0}, {length, 0}};
    elements = {{1, 2, 1.0, 100, secondMoment}};
    forces = {{force, force / 100}};
  }
  CheckInput Input() const { return {nodes, elements, 200000, forces, {}}; }
};

// The defaults are the F = 235 and NU = 1.1 behind the hand-computed figures; changing either
// invalidates the literal allowables in the tests below. K and the largest slenderness keep the
// defaults of CheckParameters unless a test sets them.
CheckParameters Parameters(Rule rule, double strength = 235, double safety = 1.1) {
  CheckParameters p;
  p.rule = rule;
  p.strength = strength;
  p.safety = safety;
  return p;
}

TEST(MemberCheckRules, CompressedMemberAllowableByRuleAndSlenderness) {
  // F = 235, NU = 1.1: the yield-based allowable is 213.636... (156.666...
  // for aij). Slenderness 8 and 30 lie either side of lambda-bar 0.2 (0.087,
  // 0.327), 30 and 150 either side of aij's limit slenderness 118.3.
  struct Case {
    Rule rule;
    double length;
    double allowable;
    Governs governs;
  };
  // The expected governing limit follows from the allowable: where it equals 235 / 1.1 the yield
  // limit rules and the row says kCompression, otherwise kBuckling. For Euler at L = 1500, pi^2 *
  // 200000 / 150^2 = 87.73, and divided by 1.1 that is 79.75; at L = 300 the Euler stress is about
  // 2193, far above 235, so yield governs. The aij rule is already below its 156.67 at slenderness
  // 8, hence kBuckling even there.
  const Case cases[] = {
      {Rule::kEuler, 80, 213.63636363636363, Governs::kCompression},
      {Rule::kEuler, 300, 213.63636363636363, Governs::kCompression},
      {Rule::kEuler, 1500, 79.7543813550973, Governs::kBuckling},
      {Rule::kEc3A0, 80, 213.63636363636363, Governs::kCompression},
      {Rule::kEc3A0, 300, 209.755981373779, Governs::kBuckling},
      {Rule::kEc3A0, 1500, 72.15737056004376, Governs::kBuckling},
      {Rule::kEc3A, 80, 213.63636363636363, Governs::kCompression},
      {Rule::kEc3A, 300, 207.44513005514642, Governs::kBuckling},
      {Rule::kEc3A, 1500, 68.41790899734951, Governs::kBuckling},
      {Rule::kEc3B, 300, 203.80820926578858, Governs::kBuckling},
      {Rule::kEc3B, 1500, 63.33738590684633, Governs::kBuckling},
      {Rule::kEc3C, 80, 213.63636363636363, Governs::kCompression},
      {Rule::kEc3C, 300, 199.78313999783936, Governs::kBuckling},
      {Rule::kEc3C, 1500, 58.55539346323712, Governs::kBuckling},
      {Rule::kEc3D, 300, 192.96195350705136, Governs::kBuckling},
      {Rule::kEc3D, 1500, 51.847795444408426, Governs::kBuckling},
      {Rule::kAij, 80, 156.06308574676228, Governs::kBuckling},
      {Rule::kAij, 300, 148.39782616892566, Governs::kBuckling},
      {Rule::kAij, 1500, 40.50193333149692, Governs::kBuckling},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RuleName(c.rule)) + " at L = " + std::to_string(c.length));
    // The stress is 10 in magnitude, below the smallest allowable in the table (40.5), so each row
    // passes and the ratio is simply 10 / allowable.
    const OneMember strut(c.length, -1000);
    const MemberCheck row = CheckMember(strut.Input(), 1, Parameters(c.rule));
    EXPECT_NEAR(row.allowable, c.allowable, 1e-12 * c.allowable);
    EXPECT_DOUBLE_EQ(row.slenderness, c.length / 10);
    EXPECT_DOUBLE_EQ(row.ratio, 10 / c.allowable);
    EXPECT_EQ(row.governs, c.governs);
    EXPECT_TRUE(row.passes);
    EXPECT_DOUBLE_EQ(row.length, c.length);
  }
}

// Lengths 80 and 1500 give slenderness 8 and 150, which changes the allowable of a strut
// considerably but must leave a tie's untouched under each rule.
TEST(MemberCheckRules, TieTakesTheYieldBasedAllowableWhateverItsSlenderness) {
  for (const Rule rule : kRules) {
    for (const double length : {80.0, 1500.0}) {
      SCOPED_TRACE(RuleName(rule));
      const OneMember tie(length, 2350);
      const MemberCheck row = CheckMember(tie.Input(), 1, Parameters(rule));
      // The aij rule divides by its own 1.5 and ignores NU, giving 156.67 where the others give
      // 213.64. The tie's stress is 2350 / 100 = 23.5.
      const double allowable = rule == Rule::kAij ? 235 / 1.5 : 235 / 1.1;
      EXPECT_DOUBLE_EQ(row.allowable, allowable);
      EXPECT_DOUBLE_EQ(row.ratio, 23.5 / allowable);
      EXPECT_EQ(row.governs, Governs::kTension);
    }
  }
}

TEST(MemberCheckRules, EffectiveLengthFactorScalesTheBucklingLength) {
  const OneMember longStrut(3000, -1000);
  CheckParameters p = Parameters(Rule::kEc3B);
  p.k = 0.5;
  // Out of the plane the member's own length unless a shorter one is given.
  const MemberCheck own = CheckMember(longStrut.Input(), 1, p);
  EXPECT_DOUBLE_EQ(own.slenderness, 150);
  EXPECT_DOUBLE_EQ(own.outOfPlaneSlenderness, 300);
  EXPECT_EQ(own.governs, Governs::kBucklingOutOfPlane);
  p.outOfPlaneLength = 1500;
  const MemberCheck row = CheckMember(longStrut.Input(), 1, p);
  EXPECT_DOUBLE_EQ(row.slenderness, 150);
  EXPECT_NEAR(row.allowable, 63.33738590684633, 1e-12 * 63.3);
  EXPECT_EQ(row.governs, Governs::kBuckling);  // equal slenderness: the truss's plane
  EXPECT_DOUBLE_EQ(row.length, 3000);
  EXPECT_EQ(row.k, 0.5);
  EXPECT_EQ(row.outOfPlaneLength, 1500);
}

// Each rule's factors against values worked by hand from the formulas
// (F = 235, E = 200000, A = 100, I = 10000: r = 10; pi as the program takes
// it, 3.1415927): ties, a stocky and a slender strut, and both planes.
TEST(MemberCheckRules, FactorsOfEachRuleAgainstHandValues) {
  struct Case {
    const char* what;
    CheckParameters p;
    double length, force;
    double allowable;
    Governs governs;
    double relative;  // lambda-bar of the governing plane; 0: not asserted
    const char* factors;
  };
  const auto with = [](Rule rule, std::optional<double> g0, std::optional<double> g1,
                       double safety = 1, Term term = Term::kLong) {
    CheckParameters p = Parameters(rule, 235, safety);
    p.gammaM0 = g0;
    p.gammaM1 = g1;
    p.term = term;
    return p;
  };
  const Case cases[] = {
      // A tie takes F / gamma-M0, a strut the smaller of that and chi F / gamma-M1.
      {"ec3-b tie", with(Rule::kEc3B, 1.0, 1.1), 1500, 1000, 235, Governs::kTension, 0,
       "gamma-m0 1; gamma-m1 1.1"},
      {"ec3-b stocky", with(Rule::kEc3B, 1.0, 1.1), 80, -1000, 213.63636363636363,
       Governs::kBuckling, 0.08728890413325756, "gamma-m0 1; gamma-m1 1.1"},
      {"ec3-b slender", with(Rule::kEc3B, 1.0, 1.1), 1500, -1000, 63.337385906846315,
       Governs::kBuckling, 1.6366669524985793, "gamma-m0 1; gamma-m1 1.1"},
      {"ec3-c tie", with(Rule::kEc3C, 1.05, 1.2), 1500, 1000, 235 / 1.05, Governs::kTension, 0,
       "gamma-m0 1.05; gamma-m1 1.2"},
      {"ec3-c stocky", with(Rule::kEc3C, 1.05, 1.2), 80, -1000, 195.83333333333334,
       Governs::kBuckling, 0, "gamma-m0 1.05; gamma-m1 1.2"},
      {"ec3-c slender", with(Rule::kEc3C, 1.05, 1.2), 1500, -1000, 53.67577734130069,
       Governs::kBuckling, 0, "gamma-m0 1.05; gamma-m1 1.2"},
      // One gamma given: the other is 1.
      {"ec3-c gamma-m1 only", with(Rule::kEc3C, std::nullopt, 1.2), 80, -1000, 195.83333333333334,
       Governs::kBuckling, 0, "gamma-m0 1; gamma-m1 1.2"},
      {"ec3-c gamma-m0 only", with(Rule::kEc3C, 1.05, std::nullopt), 80, -1000, 235 / 1.05,
       Governs::kCompression, 0, "gamma-m0 1.05; gamma-m1 1"},
      // NU with an ec3 rule stands for both gammas, as before.
      {"ec3-b safety", with(Rule::kEc3B, std::nullopt, std::nullopt, 1.1), 1500, -1000,
       63.33738590684633, Governs::kBuckling, 0, "safety 1.1"},
      {"ec3-b no factor", with(Rule::kEc3B, std::nullopt, std::nullopt), 1500, 1000, 235,
       Governs::kTension, 0, "gamma-m0 1; gamma-m1 1"},
      // aij: the short term 1.5 x the long, in tension and compression alike;
      // 50 and 200 either side of its limit slenderness 118.3.
      {"aij long tie", with(Rule::kAij, std::nullopt, std::nullopt), 500, 1000, 235 / 1.5,
       Governs::kTension, 0, "long term"},
      {"aij short tie", with(Rule::kAij, std::nullopt, std::nullopt, 1, Term::kShort), 500, 1000,
       235, Governs::kTension, 0, "short term"},
      {"aij long stocky", with(Rule::kAij, std::nullopt, std::nullopt), 500, -1000,
       134.77859957639077, Governs::kBuckling, 0, "long term"},
      {"aij short stocky", with(Rule::kAij, std::nullopt, std::nullopt, 1, Term::kShort), 500,
       -1000, 202.16789936458616, Governs::kBuckling, 0, "short term"},
      {"aij long slender", with(Rule::kAij, std::nullopt, std::nullopt), 2000, -1000,
       22.78233749896701, Governs::kBuckling, 0, "long term"},
      {"aij short slender", with(Rule::kAij, std::nullopt, std::nullopt, 1, Term::kShort), 2000,
       -1000, 34.173506248450515, Governs::kBuckling, 0, "short term"},
      {"euler safety", with(Rule::kEuler, std::nullopt, std::nullopt, 1.5), 1500, 1000, 235 / 1.5,
       Governs::kTension, 0, "safety 1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MemberCheck row = CheckMember(OneMember(c.length, c.force).Input(), 1, c.p);
    EXPECT_NEAR(row.allowable, c.allowable, 1e-12 * c.allowable);
    EXPECT_EQ(row.governs, c.governs);
    EXPECT_EQ(row.factors, c.factors);
    EXPECT_NEAR(row.reductionFactor, c.allowable / CrossSectionAllowable(c.p), 1e-15);
    if (c.relative > 0) {
      EXPECT_NEAR(row.relativeSlenderness, c.relative, 1e-14 * c.relative);
    }
  }

  // Both planes: I = 10000 in the plane (K L = 2000: 200), 40000 out of it
  // (r = 20). LOUT 5000 gives 250 and governs; LOUT 3000 gives 150 and the
  // truss's plane does.
  const OneMember strut(2000, -1000);
  const std::vector<double> outOfPlane = {40000};
  CheckInput input = strut.Input();
  input.outOfPlaneSecondMoments = outOfPlane;
  const struct {
    Rule rule;
    double lout;
    double slenderness;
    double allowable;
    Governs governs;
  } planes[] = {
      {Rule::kEc3C, 5000, 250, 26.59146036292848, Governs::kBucklingOutOfPlane},
      {Rule::kEc3C, 3000, 150, 39.626430925620255, Governs::kBuckling},
      {Rule::kEuler, 5000, 250, 31.58273501661853, Governs::kBucklingOutOfPlane},
      {Rule::kAij, 5000, 250, 14.580695999338886, Governs::kBucklingOutOfPlane},
  };
  for (const auto& c : planes) {
    SCOPED_TRACE(std::string(RuleName(c.rule)) + " LOUT " + std::to_string(c.lout));
    CheckParameters p = Parameters(c.rule, 235, 1);
    p.outOfPlaneLength = c.lout;
    const MemberCheck row = CheckMember(input, 1, p);
    EXPECT_DOUBLE_EQ(row.slenderness, 200);
    EXPECT_DOUBLE_EQ(row.outOfPlaneSlenderness, c.slenderness);
    EXPECT_NEAR(row.allowable, c.allowable, 1e-12 * c.allowable);
    EXPECT_EQ(row.governs, c.governs);
  }
}

TEST(MemberCheckRules, GroupsGiveTheirMembersKAndOutOfPlaneLength) {
  // Three members in a row along x, each 1000 long, all compressed.
  const std::vector<NodeCoord> nodes = {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}};
  const std::vector<Element> elements = {
      {1, 2, 1.0, 100, 10000}, {2, 3, 1.0, 100, 10000}, {3, 4, 1.0, 100, 10000}};
  const std::vector<MemberForce> forces = {{-1000, -10}, {-1000, -10}, {-1000, -10}};
  const CheckInput input{nodes, elements, 200000, forces, {}};
  CheckParameters p = Parameters(Rule::kEuler, 235, 1);
  p.k = 0.8;
  p.groups = {{{2, 3}, 1.5, 500.0}, {{9}, 3.0, std::nullopt}};  // 9: none of these members
  const std::vector<MemberCheck> rows = CheckMembers(input, p);
  EXPECT_DOUBLE_EQ(rows[0].slenderness, 80);
  EXPECT_DOUBLE_EQ(rows[0].outOfPlaneSlenderness, 100);
  EXPECT_EQ(rows[0].governs, Governs::kBucklingOutOfPlane);
  for (const int j : {1, 2}) {
    EXPECT_DOUBLE_EQ(rows[j].slenderness, 150);
    EXPECT_DOUBLE_EQ(rows[j].outOfPlaneSlenderness, 50);
    EXPECT_EQ(rows[j].governs, Governs::kBuckling);
    EXPECT_EQ(rows[j].k, 1.5);
  }
}

TEST(MemberCheckRows, ZeroForceZeroSecondMomentAndFailures) {
  struct Case {
    const char* what;
    double length, force, secondMoment;
    double ratio;
    Governs governs;
    bool passes;
  };
  // Ratios are stress over allowable: the failing strut has 100 / 79.75 = 1.25 and the failing tie
  // 300 / 213.64 = 1.40. Without a second moment the radius of gyration is 0, so the strut's
  // slenderness is infinite and nothing is left of its allowable; a tie does not buckle and still
  // passes.
  const Case cases[] = {
      {"no force", 1500, 0, 10000, 0, Governs::kNone, true},
      {"strut without second moment", 1500, -1000, 0, kInf, Governs::kBuckling, false},
      {"tie without second moment", 1500, 1000, 0, 10 / (235 / 1.1), Governs::kTension, true},
      {"strut beyond its allowable", 1500, -10000, 10000, 100 / 79.7543813550973,
       Governs::kBuckling, false},
      {"tie beyond its allowable", 80, 30000, 10000, 300 / (235 / 1.1), Governs::kTension, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OneMember member(c.length, c.force, c.secondMoment);
    const MemberCheck row = CheckMember(member.Input(), 1, Parameters(Rule::kEuler));
    // Infinity needs an exact comparison, since the difference of two infinities is NaN and a
    // nearness test would fail. For the idle member the tolerance works out as 0, so its ratio
    // must be exactly 0.
    if (std::isinf(c.ratio))
      EXPECT_EQ(row.ratio, c.ratio);
    else
      EXPECT_NEAR(row.ratio, c.ratio, 1e-12 * c.ratio);
    EXPECT_EQ(row.governs, c.governs);
    EXPECT_EQ(row.passes, c.passes);
    // The infinite slenderness is reported for the tie as well, even though it plays no part in
    // its result.
    if (c.secondMoment == 0) {
      EXPECT_EQ(row.slenderness, kInf);
    }
  }
}

TEST(MemberCheckRows, SlendernessLimitsOfMembersNotInTensionAndOfTies) {
  CheckParameters p = Parameters(Rule::kEuler);
  p.maxSlenderness = 120;
  const MemberCheck slender = CheckMember(OneMember(1500, -1000).Input(), 1, p);
  EXPECT_EQ(slender.governs, Governs::kSlenderness);
  EXPECT_FALSE(slender.passes);
  EXPECT_LT(slender.ratio, 1);
  const MemberCheck stocky = CheckMember(OneMember(1000, -1000).Input(), 1, p);
  EXPECT_TRUE(stocky.passes);
  const MemberCheck tie = CheckMember(OneMember(1500, 1000).Input(), 1, p);
  EXPECT_EQ(tie.governs, Governs::kTension);
  EXPECT_TRUE(tie.passes);
  // A zero-force member is compressed by the next load: the struts' limit.
  const MemberCheck idle = CheckMember(OneMember(1500, 0).Input(), 1, p);
  EXPECT_EQ(idle.governs, Governs::kSlenderness);
  EXPECT_FALSE(idle.passes);
  EXPECT_EQ(idle.ratio, 0);
  // The ties' own limit, on the larger of the two slendernesses.
  p.maxSlendernessTension = 300;
  EXPECT_TRUE(CheckMember(OneMember(3000, 1000).Input(), 1, p).passes);
  const MemberCheck longTie = CheckMember(OneMember(3500, 1000).Input(), 1, p);
  EXPECT_EQ(longTie.governs, Governs::kSlenderness);
  EXPECT_FALSE(longTie.passes);
  p.outOfPlaneLength = 3500;
  const MemberCheck braced = CheckMember(OneMember(3000, 1000).Input(), 1, p);
  EXPECT_EQ(braced.governs, Governs::kSlenderness);
  EXPECT_TRUE(CheckMember(OneMember(3000, -1).Input(), 1, Parameters(Rule::kEuler)).passes);
}

TEST(MemberCheckNames, RulesAndParameterFaults) {
  for (const Rule rule : kRules) EXPECT_EQ(RuleNamed(RuleName(rule)), rule);
  EXPECT_FALSE(RuleNamed("EC3-A"));
  EXPECT_FALSE(RuleNamed(""));
  EXPECT_EQ(FaultOf(Parameters(Rule::kAij)), ParameterFault::kNone);
  EXPECT_EQ(FaultOf(Parameters(Rule::kEuler, 0)), ParameterFault::kStrength);
  EXPECT_EQ(FaultOf(Parameters(Rule::kEuler, kInf)), ParameterFault::kStrength);
  EXPECT_EQ(FaultOf(Parameters(Rule::kEuler, 235, -1)), ParameterFault::kSafety);
  CheckParameters p = Parameters(Rule::kEuler);
  p.k = std::nan("");
  EXPECT_EQ(FaultOf(p), ParameterFault::kK);
  p.k = 1;
  p.maxSlenderness = 0;
  EXPECT_EQ(FaultOf(p), ParameterFault::kMaxSlenderness);
  p.maxSlenderness = kInf;
  EXPECT_EQ(FaultOf(p), ParameterFault::kNone);
  const std::pair<void (*)(CheckParameters&), ParameterFault> faults[] = {
      {[](CheckParameters& q) { q.gammaM0 = 0; }, ParameterFault::kGammaM0},
      {[](CheckParameters& q) { q.gammaM1 = kInf; }, ParameterFault::kGammaM1},
      {[](CheckParameters& q) { q.outOfPlaneLength = -1; }, ParameterFault::kOutOfPlaneLength},
      {[](CheckParameters& q) {
         q.groups = {{{1}, std::nullopt, 0.0}};
       },
       ParameterFault::kOutOfPlaneLength},
      {[](CheckParameters& q) {
         q.groups = {{{1}, std::nan(""), std::nullopt}};
       },
       ParameterFault::kK},
      {[](CheckParameters& q) { q.maxSlendernessTension = 0; },
       ParameterFault::kMaxSlendernessTension},
  };
  for (const auto& [spoil, fault] : faults) {
    CheckParameters q = Parameters(Rule::kEc3A);
    spoil(q);
    EXPECT_EQ(FaultOf(q), fault);
  }
}

TEST(MemberCheckSummary, FailingMembersAndTheFirstLargestRatio) {
  std::vector<MemberCheck> rows(4);
  const double ratios[] = {0.5, 1.25, 0.9, 1.25};
  // Member 3 fails with a ratio of 0.9, which shows that the summary collects failures from passes
  // and not from the ratio. Members 2 and 4 tie at 1.25, and the earlier one must be named.
  const bool passes[] = {true, false, false, false};  // member 3 too slender
  for (int j = 0; j < 4; ++j) {
    rows[j].member = j + 1;
    rows[j].ratio = ratios[j];
    rows[j].passes = passes[j];
    rows[j].governs = Governs::kBuckling;
  }
  const CheckSummary s = Summarise(rows);
  EXPECT_EQ(s.memberCount, 4);
  EXPECT_EQ(s.failing, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(s.largestRatio, 1.25);
  EXPECT_EQ(s.largestMember, 2);
  EXPECT_FALSE(s.AllPass());
  // With no rows nothing fails, so an empty check counts as passing.
  EXPECT_TRUE(Summarise({}).AllPass());
}

// The check with Euler's rule, K = 1, NU = 1 and a strength above every
// Euler stress against the marks of the stress list, on the report of the
// model given as a data file text. Returns how many members were marked.
int ExpectRatiosAgreeWithMarks(const std::string& modelText, const std::string& what) {
  SCOPED_TRACE(what);
  testing::TempDir dir;
  testing::WriteFile(dir.File("model.dat"), modelText);
  RecordingStatusLine status;
  const AnalysisOutcome outcome = RunAnalysis(dir.File("model.dat"), dir.File("Truss.csv"), status);
  if (!outcome.report) {
    ADD_FAILURE() << status.Text();
    return 0;
  }
  const ResultsReadResult read = ParseResultsFile(*outcome.report);
  if (!read) return 0;  // a model without results has no marks
  const ResultsData& data = read.data;
  const AnalysedTruss analysed = AnalysisOfReport(data, data.reportE0);
  const std::vector<MemberCheck> rows =
      CheckMembers(analysed.Input(), Parameters(Rule::kEuler, 1e12, 1));
  EXPECT_EQ(rows.size(), data.elements.size());
  // A completed analysis is in balance at every free direction.
  const std::optional<Imbalance> imbalance = FindImbalance(analysed);
  EXPECT_FALSE(imbalance) << "node " << imbalance->node << " residual " << imbalance->residual;
  int markedCount = 0;
  for (std::size_t j = 1; j <= rows.size(); ++j) {
    const bool marked = Buckles(data, static_cast<int>(j), data.reportE0);
    markedCount += marked;
    EXPECT_EQ(rows[j - 1].ratio > 1, marked) << "member " << j << " ratio " << rows[j - 1].ratio;
    EXPECT_EQ(rows[j - 1].passes, !marked) << "member " << j;
  }
  return markedCount;
}

// Searching backwards from position 0 can match only at the start of the name, so this skips files
// whose names begin with old-format. The order of the list is unspecified, as it is for any
// directory iteration.
std::vector<std::filesystem::path> ExampleModels() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(FENRIK_EXAMPLES_DIR))
    if (entry.path().extension() == ".dat" &&
        entry.path().filename().string().rfind("old-format", 0) != 0)
      files.push_back(entry.path());
  return files;
}

TEST(MemberCheckMarks, RatioAboveOneExactlyForTheMarkedMembersOfTheExamples) {
  const auto files = ExampleModels();
  // Guards against a pass with nothing tested, should the examples directory be empty or wrong;
  // the count of marked members at the end does the same for examples in which nothing buckles.
  ASSERT_GE(files.size(), 5u);
  int marked = 0;
  for (const auto& file : files)
    marked += ExpectRatiosAgreeWithMarks(testing::ReadFile(file), file);
  EXPECT_GT(marked, 0);
}

// The balance holds within 1e-6 of the largest member force or load,
// whichever is larger: two collinear members meeting at a free node, whose
// forces differ by the leftover there (no load on it), and a load at a
// support, which the balance leaves out but whose size sets the scale.
TEST(MemberCheckBalance, ALeftoverBeyondAMillionthOfTheLargestForceOrLoadIsRefused) {
  const struct {
    double leftover;  // N, the right member's force less the left one's
    double heldLoad;  // N, at node 1 in z, which is supported
    bool refused;
  } cases[] = {
      {0, 0, false},     {0.5, 0, false},  // 0.5e-6 of the force, with no load at all
      {2, 0, true},                        // 2e-6 of the force
      {100, 0, true},                      // 1e-4 of the force
      {100, 1e9, false},                   // 1e-4 of the force, 1e-7 of the largest load
      {2000, 1e9, true},                   // 2e-6 of the largest load
      {-2, 0, true},                       // the other way round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftover);
    AnalysedTruss analysed;
    analysed.ok = true;
    analysed.nodes = {{0, 0}, {1000, 0}, {2000, 0}};
    analysed.elements = {{1, 2, 1, 100, 1000}, {2, 3, 1, 100, 1000}};
    analysed.e0 = 205000;
    analysed.members = {{1e6, 1e4}, {1e6 + c.leftover, 1e4}};
    analysed.fixed = {
        {1, kDirectionX}, {1, kDirectionZ}, {3, kDirectionX}, {3, kDirectionZ}, {2, kDirectionZ}};
    if (c.heldLoad != 0) analysed.loads = {{1, kDirectionZ, c.heldLoad}};
    const std::optional<Imbalance> imbalance = FindImbalance(analysed);
    EXPECT_EQ(imbalance.has_value(), c.refused);
    if (imbalance) {
      EXPECT_EQ(imbalance->node, 2);
      EXPECT_EQ(imbalance->direction, kDirectionX);
      EXPECT_EQ(imbalance->residual, c.leftover);
    }
  }
}

// The report of an analysis that found the truss unstable holds forces that
// do not balance its loads; no check may pass them.
TEST(MemberCheckBalance, AnUnstableAnalysisIsOutOfBalanceWhereItsLoadMoves) {
  const struct {
    const char* supports;  // the support records of the triangle
    const char* loads;
    int node;  // the first direction out of balance, 0 for none
    std::int16_t direction;
  } cases[] = {
      // Free to move in x, loaded in x at node 3.
      {" 2 \r\n 1  2 \r\n 2  2 \r\n", " 1 \r\n 3  1  1000 \r\n", 1, kDirectionX},
      // The same mechanism loaded in z only: the solve of a singular matrix
      // leaves forces of 0 that nothing holds the load with.
      {" 2 \r\n 1  2 \r\n 2  2 \r\n", " 1 \r\n 3  2  1000 \r\n", 3, kDirectionZ},
      // The triangle as it stands, in balance.
      {" 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n", " 1 \r\n 3  2  1000 \r\n", 0, kDirectionX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loads);
    testing::TempDir dir;
    testing::WriteFile(dir.File("model.dat"),
                       std::string("Data (N mm)\r\n    3    3       200000\r\n"
                                   "         0         0\r\n      1000         0\r\n"
                                   "       500      -500\r\n"
                                   "    1    2   1.       10.     3.333\r\n"
                                   "    2    3   1.       10.     3.333\r\n"
                                   "    3    1   1.       10.     3.333\r\n") +
                           c.supports + c.loads + "end\r\n");
    RecordingStatusLine status;
    const AnalysisOutcome outcome =
        RunAnalysis(dir.File("model.dat"), dir.File("Truss.csv"), status);
    ASSERT_TRUE(outcome.report) << status.Text();
    const ResultsReadResult read = ParseResultsFile(*outcome.report);
    ASSERT_TRUE(read);
    const std::optional<Imbalance> imbalance =
        FindImbalance(AnalysisOfReport(read.data, read.data.reportE0));
    if (c.node == 0) {
      EXPECT_FALSE(imbalance);
    } else {
      ASSERT_TRUE(imbalance);
      EXPECT_EQ(imbalance->node, c.node);
      EXPECT_EQ(imbalance->direction, c.direction);
    }
  }
}

TEST(MemberCheckMarks, RatioAboveOneExactlyForTheMarkedMembersOfRandomVariants) {
  // The examples with random areas, second moments and moduli spread over
  // orders of magnitude, so that some members buckle and some do not, and
  // the stresses fall close to their Euler stresses now and then.
  std::mt19937_64 rng(20261220);
  // The draws follow one seeded sequence, so an extra draw or a different order of draws changes
  // every later variant.
  const auto files = ExampleModels();
  int marked = 0, unmarked = 0;
  for (int variant = 0; variant < 60; ++variant) {
    const auto& file = files[variant % files.size()];
    const ParseResult parsed =
        ParseDataFileAt(file.string(), ElementRecord::WithSecondMoment, ReadLimits());
    ASSERT_TRUE(parsed) << file;
    TrussModel m = parsed.model;
    // Draws the exponent evenly, so each order of magnitude is equally likely: spread(1, 4) runs
    // from 10 to 10000 and spread(-0.5, 0.5) from about 0.32 to 3.2. Passing through NumberText
    // and back keeps only what the text form of the number can hold.
    auto spread = [&](double lo, double hi) {
      return TextValue(NumberText(std::pow(10.0, std::uniform_real_distribution<>(lo, hi)(rng))));
    };
    for (Element& e : m.elements) {
      e.area = spread(1, 4);
      e.secondMoment = spread(0, 7);
      e.youngRatio = spread(-0.5, 0.5);
    }
    // The changed model goes through the panels to data file text, so the shared helper can
    // analyse it from a file just as it does the untouched examples.
    PanelTexts panel;
    FillPanels(m, ElementRecord::WithSecondMoment, panel);
    const DataFileText text = FormatDataFile(panel);
    ASSERT_TRUE(text) << DataRefusalText(text.refusal);
    const int count = ExpectRatiosAgreeWithMarks(
        text.content, file.string() + " variant " + std::to_string(variant));
    marked += count;
    unmarked += static_cast<int>(m.elements.size()) - count;
  }
  // Agreement alone would also hold if nothing buckled or everything did; these two floors make
  // sure both outcomes were really exercised.
  EXPECT_GT(marked, 100);
  EXPECT_GT(unmarked, 100);
}

}  // namespace
}  // namespace truss::design
