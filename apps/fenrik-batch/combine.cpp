// The combine command: case comparison and the factored sum of the loads.
#include "apps/fenrik-batch/combine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/load_combination.h"
#include "model/action_rows.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/panel_texts.h"

namespace fenrik::batch {
namespace {

using truss::NodeText;
using truss::PanelTexts;
using truss::TextValue;

std::string Value(double v) { return truss::NumberText(v); }

// The first way b's supports on springs or inclines differ from a's: they
// make another truss, which no factor turns into a's.
std::string SupportDifference(const truss::Actions& a, const truss::Actions& b) {
  if (a.springs != b.springs) return "its springs differ";
  if (a.inclines != b.inclines) return "its inclined rollers differ";
  return {};
}

// The cases' settlements, temperature changes and misfits, each times its
// case's factor and summed by node direction or member, with the first
// case's springs and inclines; a sum of 0 is no action, as a load of 0 is
// no load. A member heated in two cases with different coefficients is
// refused (its message), since one line cannot hold both.
struct FactoredActions {
  truss::Actions actions;
  std::string refusal;
};
FactoredActions FactorActions(const std::vector<truss::Actions>& cases,
                              const std::vector<LoadCase>& factors) {
  FactoredActions out;
  truss::Actions& sum = out.actions;
  sum.springs = cases.front().springs;
  sum.inclines = cases.front().inclines;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const double f = factors[k].factor;
    for (const truss::Settlement& s : cases[k].settlements) {
      auto at = std::find_if(sum.settlements.begin(), sum.settlements.end(), [&](const auto& t) {
        return t.node == s.node && t.direction == s.direction;
      });
      if (at == sum.settlements.end()) at = sum.settlements.insert(at, {s.node, s.direction, 0});
      at->value += f * s.value;
    }
    for (const truss::TemperatureChange& t : cases[k].temperatures) {
      auto at = std::find_if(sum.temperatures.begin(), sum.temperatures.end(),
                             [&](const auto& u) { return u.element == t.element; });
      if (at == sum.temperatures.end()) {
        at = sum.temperatures.insert(at, {t.element, 0, t.expansion});
      } else if (at->Expansion() != t.Expansion()) {
        out.refusal = "member " + std::to_string(t.element) +
                      " is heated with another expansion "
                      "coefficient, " +
                      Value(t.Expansion()) + ", not " + Value(at->Expansion());
        return out;
      }
      at->change += f * t.change;
    }
    for (const truss::Misfit& m : cases[k].misfits) {
      auto at = std::find_if(sum.misfits.begin(), sum.misfits.end(),
                             [&](const auto& n) { return n.element == m.element; });
      if (at == sum.misfits.end()) at = sum.misfits.insert(at, {m.element, 0});
      at->excess += f * m.excess;
    }
  }
  std::erase_if(sum.settlements, [](const auto& s) { return s.value == 0; });
  std::erase_if(sum.temperatures, [](const auto& t) { return t.change == 0; });
  std::erase_if(sum.misfits, [](const auto& m) { return m.excess == 0; });
  return out;
}

}  // namespace

int Combine(const std::string& newPath, const std::vector<LoadCase>& cases, bool force,
            std::ostream& err) {
  std::vector<std::unique_ptr<PanelTexts>> panels;
  std::vector<truss::Actions> actions;
  for (const LoadCase& c : cases) {
    panels.push_back(std::make_unique<PanelTexts>(truss::kFileFormatCapacity));
    const truss::DataFileReadResult read = truss::ReadDataFile(c.path, *panels.back());
    if (!read) {
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kRead, Printable(c.path), read.message)
          << '\n';
      return kUnreadableInput;
    }
    actions.push_back(truss::ReadActionRows(panels.back()->ActionRows()).actions);
    if (panels.size() == 1) continue;
    std::string difference = truss::design::TrussDifference(*panels.front(), *panels.back());
    if (difference.empty()) difference = SupportDifference(actions.front(), actions.back());
    if (!difference.empty()) {
      err << "fenrik-batch: " << Printable(c.path) << " is not a load case of "
          << Printable(cases.front().path) << ": " << difference << '\n';
      return kUnreadableInput;
    }
  }
  PanelTexts& combined = *panels.front();
  int rows = 0;  // beyond every case's rows held, no case has a load
  for (const auto& p : panels) rows = std::max(rows, p->NodeRowsHeld());
  for (int row = 1; row <= rows; ++row)
    for (const NodeText which : {NodeText::LoadX, NodeText::LoadZ}) {
      double sum = 0;
      for (std::size_t k = 0; k < cases.size(); ++k)
        sum += cases[k].factor * TextValue(panels[k]->Text(row, which));
      if (!std::isfinite(sum)) {
        err << "fenrik-batch: " << Printable(newPath) << ": Node " << row << ": load "
            << (which == NodeText::LoadX ? "x" : "z") << " is too large.\n";
        return kFailed;
      }
      // The file holds loads in single precision: a sum that is 0 there is
      // no load, and gets no load record, as a box holding 0.
      combined.SetText(row, which, static_cast<float>(sum) == 0 ? "0" : truss::NumberText(sum));
    }
  const FactoredActions factored = FactorActions(actions, cases);
  if (!factored.refusal.empty()) {
    err << "fenrik-batch: " << Printable(newPath) << ": " << factored.refusal << '\n';
    return kFailed;
  }
  const truss::Actions& a = factored.actions;
  const bool finite = std::all_of(a.settlements.begin(), a.settlements.end(),
                                  [](const auto& s) { return std::isfinite(s.value); }) &&
                      std::all_of(a.temperatures.begin(), a.temperatures.end(),
                                  [](const auto& t) { return std::isfinite(t.change); }) &&
                      std::all_of(a.misfits.begin(), a.misfits.end(),
                                  [](const auto& m) { return std::isfinite(m.excess); });
  if (!finite) {
    err << "fenrik-batch: " << Printable(newPath) << ": a factored action is too large.\n";
    return kFailed;
  }
  combined.SetActionRows(truss::ActionRowsOf(factored.actions));
  return SaveModel(newPath, combined, force, err);
}

}  // namespace fenrik::batch
