// The sizing's analyses as fenrik-batch analyze makes them: each model
// through the panels, the scratch file and the report in one folder, the
// check reading the member forces as the report prints them. The member
// check window and fenrik-batch size both size through it, so that they
// come to the same sections.
#pragma once

#include <optional>
#include <string>

#include "design/analysed_truss.h"
#include "model/panel_texts.h"
#include "model/truss_model.h"
#include "results/results_data.h"

namespace truss::design {

class FolderAnalyser {
 public:
  // dir must exist; its Truss_x.$$$ and Truss.csv are replaced at each call.
  explicit FolderAnalyser(std::string dir) : dir_(std::move(dir)) {}

  AnalysedTruss operator()(const TrussModel& model);

  // The report of the last analysis that completed, and its panels.
  const std::optional<ResultsData>& Report() const { return report_; }
  const PanelTexts& Panel() const { return panel_; }

 private:
  std::string dir_;
  PanelTexts panel_{kFileFormatCapacity};
  std::optional<ResultsData> report_;
};

}  // namespace truss::design
