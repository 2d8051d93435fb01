// The fully stressed design loop.
#include "design/sizing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "analysis/model_checks.h"
#include "analysis/run_analysis.h"
#include "analysis/solve.h"
#include "design/load_combination.h"
#include "design/self_weight.h"
#include "model/data_file.h"
#include "model/status_line.h"

namespace truss::design {
namespace {

using Design = std::vector<std::size_t>;  // a section index per group

// What one analysed design came to.
struct Outcome {
  // One per ultimate combination (the one analysis without combinations),
  // then one per serviceability combination.
  std::vector<AnalysedTruss> analyses;
  std::size_t ultimate = 0;  // how many of them are ultimate
  std::vector<MemberCheck> check;
  std::vector<DeflectionRow> deflections;
  double mass = 0;
  bool passes = false;
  std::span<const AnalysedTruss> Ultimate() const { return {analyses.data(), ultimate}; }
  // The largest deflection over its limit; 0 without a limit.
  double DeflectionRatio() const {
    double ratio = 0;
    for (const DeflectionRow& d : deflections) ratio = std::max(ratio, d.Ratio());
    return ratio;
  }
  bool DeflectionsPass() const {
    return std::all_of(deflections.begin(), deflections.end(),
                       [](const DeflectionRow& d) { return d.passes; });
  }
};

double LengthOf(const TrussModel& m, const Element& e) {
  const NodeCoord& l = m.nodes[e.left - 1];
  const NodeCoord& r = m.nodes[e.right - 1];
  return std::sqrt((l.x - r.x) * (l.x - r.x) + (l.z - r.z) * (l.z - r.z));
}

// Members and distinct supports together as many as the degrees of freedom:
// a truss that analyses then has forces from equilibrium alone.
bool StaticallyDeterminate(const TrussModel& m) {
  std::set<std::pair<int, int>> supports;
  for (const FixedDisplacement& f : m.fixed) supports.insert({f.node, f.direction});
  return m.elements.size() + supports.size() == 2 * m.nodes.size();
}

class Sizing {
 public:
  Sizing(const TrussModel& model, const SectionTable& table, const SizingParameters& p,
         const Analyser& analyse)
      : model_(model), table_(table), p_(p), analyse_(analyse) {
    memberGroup_.assign(model.elements.size(), 0);
    for (std::size_t g = 0; g < p.groups.size(); ++g)
      for (const int m : p.groups[g].members) memberGroup_[m - 1] = g;
  }

  SizingResult Run() {
    const std::size_t heaviest = table_.sections.size() - 1;
    Design design(p_.groups.size(), 0);
    Design before = design;
    std::vector<HopelessGroup> hopeless;
    bool resizing = true;
    while (resizing) {
      const Outcome* outcome = Analyse(design, before);
      if (!outcome) return Finish(LightestPassing(before));
      before = design;
      hopeless.clear();
      Design next(design.size());
      for (std::size_t g = 0; g < design.size(); ++g) {
        next[g] = heaviest;
        bool found = false;
        for (std::size_t s = 0; s < table_.sections.size() && !found; ++s)
          if (GroupPasses(*outcome, g, s)) {
            next[g] = s;
            found = true;
          }
        if (!found) hopeless.push_back({g, heaviest, GroupRatio(*outcome, g, heaviest)});
      }
      if (next == design) {
        resizing = false;
      } else if (outcomes_.count(next)) {
        result_.stop = SizingStop::kRepeated;
        result_.hopeless = hopeless;
        return Finish(LightestPassing(design));
      } else {
        design = next;
      }
    }
    result_.hopeless = hopeless;

    // Heavier sections while a deflection is beyond its limit: each step
    // the group that lowers the largest deflection ratio most per kilogram.
    while (!outcomes_.at(design).DeflectionsPass()) {
      const Outcome current = outcomes_.at(design);
      std::optional<std::size_t> best;
      double bestGain = 0;
      for (std::size_t g = 0; g < design.size(); ++g) {
        if (design[g] == heaviest) continue;
        Design trial = design;
        ++trial[g];
        const int before = result_.analyses;
        const Outcome* outcome = Analyse(trial, design);
        deflectionAnalyses_ += result_.analyses - before;
        if (!outcome) return Finish(LightestPassing(design));
        const double lowered = current.DeflectionRatio() - outcome->DeflectionRatio();
        if (!(lowered > 0)) continue;
        const double added = outcome->mass - current.mass;
        const double gain = added > 0 ? lowered / added : std::numeric_limits<double>::infinity();
        if (!best || gain > bestGain) {
          best = g;
          bestGain = gain;
        }
      }
      if (!best) break;  // no heavier section lowers it: kept as it is
      ++design[*best];
    }

    // Lighter sections one group at a time, while the whole design passes.
    // Where the forces cannot depend on the sections (a statically
    // determinate truss without its self-weight), a section that fails under
    // the current forces fails the analysis too and is not analysed.
    const bool fixedForces = !p_.selfWeight && !AnySelf() && StaticallyDeterminate(model_);
    bool changed = outcomes_.at(design).passes;
    while (changed) {
      changed = false;
      for (std::size_t g = 0; g < design.size(); ++g) {
        for (std::size_t s = 0; s < design[g]; ++s) {
          if (fixedForces && !GroupPasses(outcomes_.at(design), g, s)) continue;
          Design trial = design;
          trial[g] = s;
          const Outcome* outcome = Analyse(trial, design);
          if (!outcome) return Finish(LightestPassing(design));
          if (outcome->passes) {
            design = trial;
            changed = true;
            break;
          }
        }
      }
    }
    return Finish(design);
  }

 private:
  Design MemberSections(const Design& design) const {
    Design sections(model_.elements.size());
    for (std::size_t j = 0; j < sections.size(); ++j) sections[j] = design[memberGroup_[j]];
    return sections;
  }

  CheckParameters ParametersOf(std::size_t group) const {
    CheckParameters c = p_.check;
    c.groups.clear();
    if (p_.groups[group].k) c.k = *p_.groups[group].k;
    if (p_.groups[group].outOfPlaneLength) c.outOfPlaneLength = *p_.groups[group].outOfPlaneLength;
    return c;
  }

  // The check of member j (1-based) under the analysis' force with section s.
  MemberCheck CheckWith(const AnalysedTruss& a, int j, std::size_t s) const {
    std::vector<Element> elements(a.elements.begin(), a.elements.end());
    const Section& section = table_.sections[s];
    Element& e = elements[j - 1];
    e.area = section.area;
    e.secondMoment = section.secondMoment;
    std::vector<MemberForce> members(a.members.begin(), a.members.end());
    members[j - 1].stress = members[j - 1].force / section.area;
    std::vector<double> outOfPlane(elements.size(), 0.0);
    outOfPlane[j - 1] = section.OutOfPlaneSecondMoment();
    const CheckInput input{a.nodes, elements, a.e0, members, outOfPlane};
    return CheckMember(input, j, ParametersOf(memberGroup_[j - 1]));
  }

  // Whether the group's members pass with section s in every ultimate
  // analysis of the outcome.
  bool GroupPasses(const Outcome& o, std::size_t g, std::size_t s) const {
    for (const AnalysedTruss& a : o.Ultimate())
      for (const int j : p_.groups[g].members)
        if (!CheckWith(a, j, s).passes) return false;
    return true;
  }

  double GroupRatio(const Outcome& o, std::size_t g, std::size_t s) const {
    double ratio = 0;
    for (const AnalysedTruss& a : o.Ultimate())
      for (const int j : p_.groups[g].members) ratio = std::max(ratio, CheckWith(a, j, s).ratio);
    return ratio;
  }

  bool AnySelf() const {
    for (const auto* list : {&p_.loads.uls, &p_.loads.sls})
      for (const LoadCombination& c : *list)
        if (c.SelfFactor() > 0) return true;
    return false;
  }

  // The design's analyses under every combination, in order; false with the
  // failure set for one that did not complete.
  bool AnalyseLoads(const Design& sections, Outcome& outcome) {
    const TrussModel sized = WithSections(model_, table_, sections);
    std::vector<double> masses;
    for (const std::size_t s : sections) masses.push_back(table_.sections[s].massPerMetre);
    if (p_.loads.Single()) {
      const TrussModel analysed =
          p_.selfWeight ? WithAddedLoads(sized, SelfWeightOf(sized, masses).loads) : sized;
      outcome.analyses.push_back(analyse_(analysed));
      outcome.ultimate = 1;
      if (!outcome.analyses.back()) {
        result_.failure = {SizingFault::Kind::kAnalysis,   {}, {}, 0, "",
                           outcome.analyses.back().message};
        return false;
      }
      return true;
    }
    PanelTexts panel(kFileFormatCapacity);
    FillPanels(sized, ElementRecord::WithSecondMoment, panel);
    outcome.ultimate = p_.loads.uls.size();
    for (const auto* list : {&p_.loads.uls, &p_.loads.sls})
      for (const LoadCombination& c : *list) {
        const CombinedModel combined = Combine(panel, c, masses);
        if (!combined) {
          result_.failure = {SizingFault::Kind::kCombination, {}, {}, 0, c.name, combined.refusal};
          return false;
        }
        outcome.analyses.push_back(analyse_(combined.model));
        if (!outcome.analyses.back()) {
          result_.failure = {SizingFault::Kind::kAnalysis,   {}, {}, 0, c.name,
                             outcome.analyses.back().message};
          return false;
        }
      }
    return true;
  }

  // The governing check over the ultimate analyses, and the deflections.
  void CheckOutcome(Outcome& o) const {
    if (p_.loads.Single()) {
      o.check = CheckGrouped(o.analyses[0].Input(), p_);
      if (p_.loads.maxDeflection)
        o.deflections.push_back(
            LargestDeflection("", o.analyses[0].uz, p_.loads.maxDeflection->value));
      return;
    }
    std::vector<std::vector<MemberCheck>> checks;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < o.ultimate; ++k) {
      checks.push_back(CheckGrouped(o.analyses[k].Input(), p_));
      names.push_back(p_.loads.uls[k].name);
    }
    o.check = GoverningRows(checks, names);
    if (p_.loads.maxDeflection)
      for (std::size_t k = 0; k < p_.loads.sls.size(); ++k)
        o.deflections.push_back(LargestDeflection(
            p_.loads.sls[k].name, o.analyses[o.ultimate + k].uz, p_.loads.maxDeflection->value));
  }

  // The design's outcome, analysed once; none when the analysis failed or no
  // analysis is left (the stop and failure are then set).
  const Outcome* Analyse(const Design& design, const Design& before) {
    if (const auto known = outcomes_.find(design); known != outcomes_.end()) return &known->second;
    if (result_.analyses - deflectionAnalyses_ >= AnalysisLimit(design.size())) {
      result_.stop = SizingStop::kLimit;
      return nullptr;
    }
    const Design sections = MemberSections(design);
    Outcome outcome;
    ++result_.analyses;
    if (!AnalyseLoads(sections, outcome)) {
      result_.stop = SizingStop::kAnalysisFailed;
      return nullptr;
    }
    for (AnalysedTruss& a : outcome.analyses)
      a.outOfPlaneSecondMoments = OutOfPlaneSecondMoments(table_, sections);
    CheckOutcome(outcome);
    outcome.mass = DesignMass(model_, table_, sections);
    const CheckSummary summary = Summarise(outcome.check);
    outcome.passes = summary.AllPass() && outcome.DeflectionsPass();
    SizingStep step;
    step.analysis = result_.analyses;
    step.mass = outcome.mass;
    step.largestRatio = summary.largestRatio;
    step.failing = summary.failing;
    if (result_.analyses > 1)
      for (std::size_t g = 0; g < design.size(); ++g)
        if (design[g] != before[g]) step.changed.push_back(g);
    result_.history.push_back(std::move(step));
    return &outcomes_.emplace(design, std::move(outcome)).first->second;
  }

  // The lightest design that passed, else the given one.
  Design LightestPassing(const Design& fallback) const {
    const Design* best = nullptr;
    double mass = 0;
    for (const auto& [design, outcome] : outcomes_)
      if (outcome.passes && (!best || outcome.mass < mass)) {
        best = &design;
        mass = outcome.mass;
      }
    return best ? *best : fallback;
  }

  SizingResult Finish(const Design& design) {
    result_.groupSections = design;
    result_.memberSections = MemberSections(design);
    result_.model = WithSections(model_, table_, result_.memberSections);
    result_.mass = DesignMass(model_, table_, result_.memberSections);
    if (const auto known = outcomes_.find(design); known != outcomes_.end()) {
      result_.analysis = known->second.analyses.front();
      result_.check = known->second.check;
      result_.deflections = known->second.deflections;
      for (MemberCheck& row : result_.check)
        row.section = table_.sections[result_.memberSections[row.member - 1]].name;
      result_.largestRatio = Summarise(result_.check).largestRatio;
      // A design kept from earlier that passes has no group beyond the table.
      if (known->second.passes) result_.hopeless.clear();
    }
    return std::move(result_);
  }

  const TrussModel& model_;
  const SectionTable& table_;
  const SizingParameters& p_;
  const Analyser& analyse_;
  std::vector<std::size_t> memberGroup_;
  std::map<Design, Outcome> outcomes_;
  SizingResult result_;
  // The deflection steps' analyses, which the analysis limit leaves out: they
  // end by themselves, each step taking a heavier section.
  int deflectionAnalyses_ = 0;
};

}  // namespace

std::string SizingFaultText(const SizingFault& fault) {
  const std::string where = fault.combination.empty() ? "" : fault.combination + ": ";
  switch (fault.kind) {
    case SizingFault::Kind::kNone:
      return "";
    case SizingFault::Kind::kModel:
      return ModelFaultText(fault.model);
    case SizingFault::Kind::kNoSections:
      return "The section table holds no sections.";
    case SizingFault::Kind::kGroup:
      return "Member " + std::to_string(fault.member) +
             (fault.group == GroupFault::kTwice ? " is in two groups." : " is not in the model.");
    case SizingFault::Kind::kCombination:
    case SizingFault::Kind::kAnalysis:
      return where + fault.reason;
  }
  return "";
}

bool SizingResult::AllPass() const {
  return !check.empty() && std::all_of(check.begin(), check.end(), [](const MemberCheck& row) {
    return row.passes;
  }) && std::all_of(deflections.begin(), deflections.end(), [](const DeflectionRow& d) {
    return d.passes;
  });
}

int AnalysisLimit(std::size_t groupCount) { return 100 + 4 * static_cast<int>(groupCount); }

AnalysedTruss AnalyseInMemory(const TrussModel& model) {
  AnalysedTruss a;
  if (const ModelCheck check = ModelFault(model, kFileFormatCapacity); !check) {
    a.message = ModelFaultText(check);
    return a;
  }
  const SolveOutcome solved = Solve(model);
  RecordingStatusLine status;
  ReportSolve(solved, model, status);
  const bool clean = solved.decomposition && !solved.motion && solved.loadsOnFixedPoints.empty() &&
                     solved.substitution && solved.results.AllFinite();
  if (!clean) {
    a.message = status.Text().empty() ? std::string(kMsgUnstable) : status.Text();
    return a;
  }
  a.nodes = model.nodes;
  a.elements = model.elements;
  a.e0 = model.e0;
  a.fixed = model.fixed;
  a.loads = model.forces;
  a.springForces = SpringForces(model.actions.springs, solved.results.displacement);
  a.inclines = model.actions.inclines;
  for (const MemberForceResult& f : solved.results.members)
    a.members.push_back({f.force, f.stress});
  for (std::size_t i = 0; 2 * i + 1 < solved.results.displacement.size(); ++i)
    a.uz.push_back(solved.results.displacement[2 * i + 1]);
  for (std::size_t i = 0; 2 * i + 1 < solved.results.reaction.size(); ++i)
    a.reactions.push_back({solved.results.reaction[2 * i], solved.results.reaction[2 * i + 1]});
  a.ok = true;
  return a;
}

SizingResult SizeMembers(const TrussModel& model, const SectionTable& table,
                         const SizingParameters& parameters, const Analyser& analyse) {
  // A model no analysis takes has no lengths to weigh either.
  if (const ModelCheck fault = ModelFault(model, kFileFormatCapacity);
      !fault || table.sections.empty()) {
    SizingResult refused;
    refused.stop = SizingStop::kAnalysisFailed;
    refused.failure.kind = !fault ? SizingFault::Kind::kModel : SizingFault::Kind::kNoSections;
    refused.failure.model = fault;
    refused.model = model;
    return refused;
  }
  // Every member in one group: the groups as given when they are complete,
  // else completed (members not named alone).
  const Grouping grouping =
      GroupMembers(parameters.groups, static_cast<int>(model.elements.size()));
  if (!grouping) {
    SizingResult refused;
    refused.stop = SizingStop::kAnalysisFailed;
    refused.failure.kind = SizingFault::Kind::kGroup;
    refused.failure.group = grouping.fault;
    refused.failure.member = grouping.member;
    refused.model = model;
    return refused;
  }
  SizingParameters complete = parameters;
  complete.groups = grouping.groups;
  return Sizing(model, table, complete, analyse).Run();
}

TrussModel WithSections(const TrussModel& model, const SectionTable& table,
                        const std::vector<std::size_t>& memberSections) {
  TrussModel m = model;
  for (std::size_t j = 0; j < m.elements.size(); ++j) {
    m.elements[j].area = table.sections[memberSections[j]].area;
    m.elements[j].secondMoment = table.sections[memberSections[j]].secondMoment;
  }
  return m;
}

double DesignMass(const TrussModel& model, const SectionTable& table,
                  const std::vector<std::size_t>& memberSections) {
  double mass = 0;
  for (std::size_t j = 0; j < model.elements.size(); ++j)
    mass +=
        table.sections[memberSections[j]].massPerMetre * LengthOf(model, model.elements[j]) / 1000;
  return mass;
}

std::vector<double> OutOfPlaneSecondMoments(const SectionTable& table,
                                            const std::vector<std::size_t>& memberSections) {
  std::vector<double> moments;
  moments.reserve(memberSections.size());
  for (const std::size_t s : memberSections)
    moments.push_back(table.sections[s].OutOfPlaneSecondMoment());
  return moments;
}

std::vector<MemberCheck> CheckGrouped(const CheckInput& input, const SizingParameters& p) {
  CheckParameters c = p.check;
  c.groups = p.groups;
  return CheckMembers(input, c);
}

}  // namespace truss::design
