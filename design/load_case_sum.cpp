#include "design/load_case_sum.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/load_combination.h"
#include "model/action_rows.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss::design {

CaseSum SumLoadCases(std::span<const LoadCaseFile> cases) {
  CaseSum sum;
  std::vector<std::unique_ptr<PanelTexts>> panels;
  std::vector<Actions> actions;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    panels.push_back(std::make_unique<PanelTexts>(kFileFormatCapacity));
    const DataFileReadResult read = ReadDataFile(cases[k].path, *panels.back());
    if (!read) {
      sum.fault = CaseSumFault::kUnreadable;
      sum.caseIndex = k;
      sum.reason = read.message;
      return sum;
    }
    actions.push_back(ReadActionRows(panels.back()->ActionRows()).actions);
    if (k == 0) continue;
    std::string difference = TrussDifference(*panels.front(), *panels.back());
    if (!difference.empty()) {
      sum.fault = CaseSumFault::kNotACase;
      sum.caseIndex = k;
      sum.reason = std::move(difference);
      return sum;
    }
  }
  PanelTexts& combined = *panels.front();
  int rows = 0;  // beyond every case's rows held, no case has a load
  for (const auto& p : panels) rows = std::max(rows, p->NodeRowsHeld());
  for (int row = 1; row <= rows; ++row)
    for (const NodeText which : {NodeText::LoadX, NodeText::LoadZ}) {
      double total = 0;
      for (std::size_t k = 0; k < cases.size(); ++k)
        total += cases[k].factor * TextValue(panels[k]->Text(row, which));
      if (!std::isfinite(total)) {
        sum.fault = CaseSumFault::kLoadTooLarge;
        sum.node = row;
        sum.direction = which;
        return sum;
      }
      // The file holds loads in single precision: a sum that is 0 there is
      // no load, and gets no load record, as a box holding 0.
      combined.SetText(row, which, static_cast<float>(total) == 0 ? "0" : NumberText(total));
    }
  std::vector<ActionCase> actionCases;
  for (std::size_t k = 0; k < cases.size(); ++k)
    actionCases.push_back({cases[k].factor, &actions[k]});
  const FactoredActions factored = FactorActions(actions.front(), actionCases);
  if (!factored) {
    sum.fault = CaseSumFault::kActionRefused;
    sum.reason = factored.refusal;
    return sum;
  }
  combined.SetActionRows(ActionRowsOf(factored.actions));
  sum.panels = std::move(panels.front());
  return sum;
}

}  // namespace truss::design
