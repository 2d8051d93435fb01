// One model of a study once its run has ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/fenrik-batch/run_results.h"

namespace fenrik::batch {

struct ModelRun {
  std::string file;                   // as given
  std::string folder;                 // NNNN-NAME under the study's root
  int code = 0;                       // the exit status analyze gives the model
  std::string status;                 // the last status line message
  std::string colour;                 // "black" or "red"
  std::string errors;                 // what analyze prints on standard error
  std::optional<RunResults> results;  // when the report has results, until the study took them
  std::string summaryRow;             // its row of summary.csv
  // The member check's ratio per member, with the study's check and results.
  std::vector<double> ratios;
  std::vector<int> failing;  // the members that fail it, in order
};

}  // namespace fenrik::batch
