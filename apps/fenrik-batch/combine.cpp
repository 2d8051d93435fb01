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
  std::vector<truss::design::ActionCase> actionCases;
  for (std::size_t k = 0; k < cases.size(); ++k)
    actionCases.push_back({cases[k].factor, &actions[k]});
  const truss::design::FactoredActions factored =
      truss::design::FactorActions(actions.front(), actionCases);
  if (!factored) {
    err << "fenrik-batch: " << Printable(newPath) << ": " << factored.refusal << '\n';
    return kFailed;
  }
  combined.SetActionRows(truss::ActionRowsOf(factored.actions));
  return SaveModel(newPath, combined, force, err);
}

}  // namespace fenrik::batch
