// One model of a study once its run has ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runs/run_end.h"
#include "runs/run_results.h"
#include "runs/study_fault.h"

namespace truss::runs {

struct ModelRun {
  std::string file;                   // as given
  std::string folder;                 // NNNN-NAME under the study's root
  RunEnd end = RunEnd::kDone;         // as analyze ends for the model
  std::string status;                 // the last status line message
  std::string colour;                 // "black" or "red"
  std::vector<StudyFault> faults;     // what analyze would say on standard error
  std::optional<RunResults> results;  // when the report has results, until the study took them
  std::string summaryRow;             // its row of summary.csv
  // The member check's ratio per member, with the study's check and results.
  std::vector<double> ratios;
  std::vector<int> failing;  // the members that fail it, in order
};

}  // namespace truss::runs
