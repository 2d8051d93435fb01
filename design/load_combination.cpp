// Load combinations: their text, their cases and their factored sum.
#include "design/load_combination.h"

#include <algorithm>
#include <cmath>

#include "model/action_rows.h"
#include "model/analysed_model.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss::design {
namespace {

std::string Value(double v) { return NumberText(v); }

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The loads of the panels by node row, as combine reads each box.
std::vector<std::array<double, 2>> LoadsByRow(const PanelTexts& panel) {
  std::vector<std::array<double, 2>> loads(static_cast<std::size_t>(panel.NodeRowsHeld()));
  for (int row = 1; row <= panel.NodeRowsHeld(); ++row)
    loads[static_cast<std::size_t>(row - 1)] = {TextValue(panel.Text(row, NodeText::LoadX)),
                                                TextValue(panel.Text(row, NodeText::LoadZ))};
  return loads;
}

// The panels as a saved file of them reads back into the panels.
bool PanelsAsSaved(const PanelTexts& panel, PanelTexts& saved, std::string& refusal) {
  const AnalysedModelRead read = AnalysedModelOf(panel);
  if (!read) {
    refusal = read.message;
    return false;
  }
  FillPanels(read.model, ElementRecord::WithSecondMoment, saved);
  return true;
}

}  // namespace

CombinationParse ParseCombination(std::string_view text) {
  CombinationParse parse;
  const std::vector<std::string_view> words = Words(text);
  bool self = false, anyCase = false;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const FullNumber factor = ReadFullNumber(words[i], Signs::kNone);
    if (!factor || !(factor.value > 0) || !std::isfinite(factor.value)) {
      parse.fault = CombinationFault::kFactor;
      parse.token = std::string(words[i]);
      return parse;
    }
    if (i + 1 >= words.size()) {
      parse.fault = CombinationFault::kNoSubject;
      parse.token = std::string(words[i]);
      return parse;
    }
    CombinationTerm term{factor.value, std::string(words[i + 1]), false};
    if (words[i + 1] == "self") {
      if (self) {
        parse.fault = CombinationFault::kSelfTwice;
        parse.token = "self";
        return parse;
      }
      self = true;
      term.self = true;
      term.path.clear();
    } else {
      anyCase = true;
    }
    parse.terms.push_back(std::move(term));
  }
  if (!anyCase) {
    parse.fault = CombinationFault::kNoCase;
    parse.terms.clear();
  }
  return parse;
}

std::string CombinationFaultReason(const CombinationParse& parse) {
  switch (parse.fault) {
    case CombinationFault::kNone:
      return "";
    case CombinationFault::kNoCase:
      return "names no load case";
    case CombinationFault::kFactor:
      return "the factor \"" + parse.token + "\" is not a positive finite number";
    case CombinationFault::kNoSubject:
      return "the factor " + parse.token + " is not followed by a case or self";
    case CombinationFault::kSelfTwice:
      return "names self twice";
  }
  return "";
}

std::string TrussDifference(const PanelTexts& a, const PanelTexts& b, Sections sections) {
  const int nodes = NodeRowsInUse(a), elements = ElementRowsInUse(a);
  if (NodeRowsInUse(b) != nodes)
    return std::to_string(NodeRowsInUse(b)) + " nodes, not " + std::to_string(nodes);
  if (ElementRowsInUse(b) != elements)
    return std::to_string(ElementRowsInUse(b)) + " members, not " + std::to_string(elements);
  if (a.E0Value() != b.E0Value()) return "E0 " + Value(b.E0Value()) + ", not " + Value(a.E0Value());
  const std::pair<NodeText, const char*> coordinates[] = {{NodeText::X, "x"}, {NodeText::Z, "z"}};
  const std::pair<NodeFlag, const char*> flags[] = {{NodeFlag::FixX, "x"}, {NodeFlag::FixZ, "z"}};
  for (int row = 1; row <= nodes; ++row) {
    const std::string node = "node " + std::to_string(row) + " ";
    for (const auto& [which, name] : coordinates) {
      const double va = TextValue(a.Text(row, which)), vb = TextValue(b.Text(row, which));
      if (va != vb) return node + name + " " + Value(vb) + ", not " + Value(va);
    }
    for (const auto& [which, name] : flags)
      if (a.Flag(row, which) != b.Flag(row, which))
        return node + (b.Flag(row, which) ? "fixed" : "free") + " in " + name + ", not " +
               (a.Flag(row, which) ? "fixed" : "free");
  }
  const std::pair<ElementText, const char*> texts[] = {{ElementText::Left, "left node"},
                                                       {ElementText::Right, "right node"},
                                                       {ElementText::Area, "area"},
                                                       {ElementText::SecondMoment, "second moment"},
                                                       {ElementText::YoungRatio, "E/E0"}};
  for (int row = 1; row <= elements; ++row)
    for (const auto& [which, name] : texts) {
      if (sections == Sections::kIgnored &&
          (which == ElementText::Area || which == ElementText::SecondMoment))
        continue;
      const double va = TextValue(a.Text(row, which)), vb = TextValue(b.Text(row, which));
      if (va != vb)
        return "member " + std::to_string(row) + " " + name + " " + Value(vb) + ", not " +
               Value(va);
    }
  // Springs and inclined rollers make another truss, which no factor turns
  // into a's.
  const Actions actionsA = ReadActionRows(a.ActionRows()).actions;
  const Actions actionsB = ReadActionRows(b.ActionRows()).actions;
  if (actionsA.springs != actionsB.springs) return "its springs differ";
  if (actionsA.inclines != actionsB.inclines) return "its inclined rollers differ";
  return {};
}

FactoredActions FactorActions(const Actions& truss, std::span<const ActionCase> cases) {
  FactoredActions out;
  Actions& sum = out.actions;
  sum.springs = truss.springs;
  sum.inclines = truss.inclines;
  for (const ActionCase& c : cases) {
    const double f = c.factor;
    for (const Settlement& s : c.actions->settlements) {
      auto at = std::find_if(sum.settlements.begin(), sum.settlements.end(), [&](const auto& t) {
        return t.node == s.node && t.direction == s.direction;
      });
      if (at == sum.settlements.end()) at = sum.settlements.insert(at, {s.node, s.direction, 0});
      at->value += f * s.value;
    }
    for (const TemperatureChange& t : c.actions->temperatures) {
      auto at = std::find_if(sum.temperatures.begin(), sum.temperatures.end(),
                             [&](const auto& u) { return u.element == t.element; });
      if (at == sum.temperatures.end()) {
        at = sum.temperatures.insert(at, {t.element, 0, t.expansion});
      } else if (at->Expansion() != t.Expansion()) {
        out.refusal = "member " + std::to_string(t.element) +
                      " is heated with another expansion coefficient, " + Value(t.Expansion()) +
                      ", not " + Value(at->Expansion());
        return out;
      }
      at->change += f * t.change;
    }
    for (const Misfit& m : c.actions->misfits) {
      auto at = std::find_if(sum.misfits.begin(), sum.misfits.end(),
                             [&](const auto& n) { return n.element == m.element; });
      if (at == sum.misfits.end()) at = sum.misfits.insert(at, {m.element, 0});
      at->excess += f * m.excess;
    }
  }
  std::erase_if(sum.settlements, [](const auto& s) { return s.value == 0; });
  std::erase_if(sum.temperatures, [](const auto& t) { return t.change == 0; });
  std::erase_if(sum.misfits, [](const auto& m) { return m.excess == 0; });
  const bool finite = std::all_of(sum.settlements.begin(), sum.settlements.end(),
                                  [](const auto& s) { return std::isfinite(s.value); }) &&
                      std::all_of(sum.temperatures.begin(), sum.temperatures.end(),
                                  [](const auto& t) { return std::isfinite(t.change); }) &&
                      std::all_of(sum.misfits.begin(), sum.misfits.end(),
                                  [](const auto& m) { return std::isfinite(m.excess); });
  if (!finite) out.refusal = "a factored action is too large";
  return out;
}

double LoadCombination::SelfFactor() const {
  for (const Term& t : terms)
    if (t.self) return t.factor;
  return 0;
}

LoadCombination::Term CaseTerm(double factor, const PanelTexts& panel) {
  return {factor, false, LoadsByRow(panel), ReadActionRows(panel.ActionRows()).actions, {}};
}

CombinationRead ReadCombination(std::string name, CombinationKind kind,
                                std::span<const CombinationTerm> terms, const PanelTexts& model) {
  CombinationRead read;
  read.combination.name = std::move(name);
  read.combination.kind = kind;
  for (const CombinationTerm& t : terms) {
    LoadCombination::Term term{t.factor, t.self, {}, {}, t.path};
    if (!t.self) {
      PanelTexts panel(kFileFormatCapacity);
      const DataFileReadResult file = ReadDataFile(t.path, panel);
      if (!file) {
        read.kind = CombinationRead::Kind::kUnreadable;
        read.path = t.path;
        read.reason = file.message;
        return read;
      }
      if (std::string difference = TrussDifference(model, panel, Sections::kIgnored);
          !difference.empty()) {
        read.kind = CombinationRead::Kind::kNotACase;
        read.path = t.path;
        read.reason = std::move(difference);
        return read;
      }
      term.loads = LoadsByRow(panel);
      term.actions = ReadActionRows(panel.ActionRows()).actions;
    }
    read.combination.terms.push_back(std::move(term));
  }
  return read;
}

CombinedModel Combine(const PanelTexts& truss, const LoadCombination& combination,
                      std::span<const double> massPerMetre) {
  CombinedModel out;
  const AnalysedModelRead read = AnalysedModelOf(truss);
  if (!read) {
    out.refusal = read.message;
    return out;
  }
  const TrussModel* model = &read.model;
  // The self-weight as a case file of it reads back, as `self-weight` writes
  // the case that combine would add.
  std::vector<std::array<double, 2>> selfLoads;
  if (const double g = combination.SelfFactor(); g > 0) {
    const SelfWeight weight = SelfWeightOf(*model, massPerMetre);
    if (!weight.Finite()) {
      out.refusal = UnboundedWeightText(weight);
      return out;
    }
    PanelTexts selfCase(kFileFormatCapacity), saved(kFileFormatCapacity);
    FillPanels(SelfWeightCase(*model, weight), ElementRecord::WithSecondMoment, selfCase);
    if (!PanelsAsSaved(selfCase, saved, out.refusal)) return out;
    selfLoads = LoadsByRow(saved);
    for (const SupportShare& share : weight.supports)
      out.supportShares.push_back({share.node, g * share.force});
  }
  PanelTexts combined(kFileFormatCapacity);
  FillPanels(*model, ElementRecord::WithSecondMoment, combined);
  std::size_t rows = static_cast<std::size_t>(combined.NodeRowsHeld());
  for (const LoadCombination::Term& t : combination.terms)
    rows = std::max(rows, t.self ? selfLoads.size() : t.loads.size());
  for (std::size_t row = 1; row <= rows; ++row)
    for (const std::size_t which : {0u, 1u}) {
      double sum = 0;
      for (const LoadCombination::Term& t : combination.terms) {
        const std::vector<std::array<double, 2>>& loads = t.self ? selfLoads : t.loads;
        sum += t.factor * (row <= loads.size() ? loads[row - 1][which] : 0.0);
      }
      const NodeText box = which == 0 ? NodeText::LoadX : NodeText::LoadZ;
      if (!std::isfinite(sum)) {
        out.refusal =
            "Node " + std::to_string(row) + ": load " + (which == 0 ? "x" : "z") + " is too large.";
        return out;
      }
      // The file holds loads in single precision: a sum that is 0 there is
      // no load, and gets no load record, as a box holding 0.
      combined.SetText(static_cast<int>(row), box,
                       static_cast<float>(sum) == 0 ? "0" : NumberText(sum));
    }
  // The actions of the cases, factored with their loads; self has none.
  std::vector<ActionCase> actionCases;
  for (const LoadCombination::Term& t : combination.terms)
    if (!t.self) actionCases.push_back({t.factor, &t.actions});
  const FactoredActions actions = FactorActions(model->actions, actionCases);
  if (!actions) {
    out.refusal = actions.refusal + ".";
    return out;
  }
  combined.SetActionRows(ActionRowsOf(actions.actions));
  AnalysedModelRead analysed = AnalysedModelOf(combined);
  if (!analysed) {
    out.refusal = analysed.message;
    return out;
  }
  out.model = std::move(analysed.model);
  out.ok = true;
  return out;
}

}  // namespace truss::design
