// Fully stressed design: each group of members takes the lightest section of
// a table under which its members pass the member check.
//
// Every group starts at the lightest section. Each analysis gives forces
// under which every group takes the lightest section that all its members
// pass (the heaviest when none does), until no group changes. Then each
// group in turn tries every lighter section, lightest first, re-analysing,
// and keeps the first under which every member still passes, until no group
// can take a lighter section. A design that comes back in the first phase
// (an indeterminate truss can go round in a cycle), or the analyses allowed
// running out, stops the sizing with the lightest passing design seen (the
// last one if none passed).
//
// Under load combinations every design is analysed under each of them: the
// members are sized to pass in every ultimate one. With a deflection limit,
// after the resizing, while a serviceability combination's deflection is
// beyond it, the group whose next heavier section lowers the largest
// deflection ratio most per kilogram added takes that section (each
// candidate analysed); the lighter sections are then tried keeping every
// check, the deflections' included.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis/model_checks.h"
#include "design/analysed_truss.h"
#include "design/combination_check.h"
#include "design/member_check.h"
#include "design/member_groups.h"
#include "design/section_table.h"
#include "model/truss_model.h"

namespace truss::design {

// Runs one analysis of the model.
using Analyser = std::function<AnalysedTruss(const TrussModel& model)>;

// An analysis in memory: the model's checks, then the solve, with forces
// and stresses as the solve gives them (not rounded to a report's digits).
// The message is the first fault, the solver's complaint or the loads on
// supports, as the status line would show it.
[[nodiscard]] AnalysedTruss AnalyseInMemory(const TrussModel& model);

struct SizingParameters {
  // A group's own k and out-of-plane length replace check's for its members.
  CheckParameters check;
  // As GroupMembers makes them (every member once, ordered by first member);
  // SizeMembers completes other lists so (an empty one: each member alone).
  std::vector<MemberGroup> groups;
  // The current sections' weights (SelfWeightOf with the sections' masses)
  // added to the model's loads in every analysis; for the one analysis
  // without combinations only.
  bool selfWeight = false;
  // The combinations, each applied to the sized truss (self with the
  // sections' masses), and the deflection limit (mm: value, not of span).
  DesignLoads loads;
};

// Why the sizing ended.
enum class SizingStop {
  kSettled,         // no group changes and none can take a lighter section
  kRepeated,        // a design came back while the groups were being resized
  kLimit,           // AnalysisLimit analyses were used
  kAnalysisFailed,  // an analysis did not complete: SizingResult::failure says why
};

// The analyses a sizing of that many groups may use: 100 + 4 x groups, the
// deflection steps' own not counted.
int AnalysisLimit(std::size_t groupCount);

// One analysis of the sizing.
struct SizingStep {
  int analysis = 0;  // 1-based
  double mass = 0;   // kg, of the design analysed
  double largestRatio = 0;
  std::vector<int> failing;          // members that fail
  std::vector<std::size_t> changed;  // groups whose section differs from the design before
};

// A group that fails even at the table's heaviest section.
struct HopelessGroup {
  std::size_t group = 0;    // index into the groups
  std::size_t section = 0;  // the heaviest section, which it keeps
  double ratio = 0;         // the largest ratio of its members there
};

// Why a sizing stopped without a design, or an analysis of it did not
// complete; each program words it with SizingFaultText.
struct SizingFault {
  enum class Kind {
    kNone,
    kModel,        // a model no analysis takes: model says why
    kNoSections,   // the section table holds no sections
    kGroup,        // groups that do not fit the model: group and member say how
    kCombination,  // a combination's loads could not be made: reason says why
    kAnalysis,     // an analysis did not complete: reason is the analysis' own message
  } kind = Kind::kNone;
  ModelCheck model;
  GroupFault group = GroupFault::kNone;
  int member = 0;
  std::string combination;  // kCombination, kAnalysis: its name; empty for the one analysis
  std::string reason;
  explicit operator bool() const { return kind != Kind::kNone; }
};
// "Member 3 is in two groups.", "ULS2: The truss can move: ...", the model's
// fault as analyze says it, the analysis' status line message.
std::string SizingFaultText(const SizingFault& fault);

struct [[nodiscard]] SizingResult {
  SizingStop stop = SizingStop::kSettled;
  int analyses = 0;
  SizingFault failure;                      // for kAnalysisFailed
  std::vector<std::size_t> groupSections;   // a section index per group
  std::vector<std::size_t> memberSections;  // a section index per member
  // The model with each member's A and I from its section; its loads are the
  // model's own (the self-weight is added only for the analyses).
  TrussModel model;
  // The kept design's analysis (with the self-weight when asked; the first
  // combination's under combinations) and check, the check's rows named by
  // section and, under combinations, by the combination that governs. Empty
  // for a first analysis that failed.
  AnalysedTruss analysis;
  std::vector<MemberCheck> check;
  // With a deflection limit: a row per serviceability combination (the one
  // analysis without combinations).
  std::vector<DeflectionRow> deflections;
  std::vector<SizingStep> history;
  // Groups that fail at the heaviest section in the last resizing, in order;
  // none when the design kept passes.
  std::vector<HopelessGroup> hopeless;
  double mass = 0;  // kg: sum of mass per metre x L / 1000
  double largestRatio = 0;
  // Every member passes, and every deflection.
  bool AllPass() const;
};

// Sizes the members of the model from the table with the analyser. A model
// that ModelFault refuses, or an empty table, is not analysed: kAnalysisFailed
// with the fault's text, no sections and no check.
[[nodiscard]] SizingResult SizeMembers(const TrussModel& model, const SectionTable& table,
                                       const SizingParameters& parameters, const Analyser& analyse);

// The model with member j's area and second moment from
// table.sections[memberSections[j - 1]].
TrussModel WithSections(const TrussModel& model, const SectionTable& table,
                        const std::vector<std::size_t>& memberSections);

// Sum over the members of the section's mass per metre x L / 1000, in kg.
double DesignMass(const TrussModel& model, const SectionTable& table,
                  const std::vector<std::size_t>& memberSections);

// Each member's section's second moment out of the plane.
std::vector<double> OutOfPlaneSecondMoments(const SectionTable& table,
                                            const std::vector<std::size_t>& memberSections);

// CheckMembers with each member's effective length factor and out-of-plane
// length from its group (parameters.check's where the group has none).
std::vector<MemberCheck> CheckGrouped(const CheckInput& input, const SizingParameters& parameters);

}  // namespace truss::design
