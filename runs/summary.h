// The summary of a study: one row per model, for spreadsheets.
#pragma once

#include <string>
#include <vector>

#include "runs/model_run.h"

namespace truss::runs {

// summary.csv is its header row, then one row per run in order: the model
// file, the last status message and its colour, then the result fields
// (empty without results): the degree of static indeterminacy, the largest
// displacement magnitude and its node, the largest tension and compression
// stresses and their members, the number of members that buckle with the
// echoed E0 and that E0, the sums of the reactions in x and z. Numbers in the
// report's form; ties go to the lowest node or member. CSV with CR LF.
// withCheck adds the columns "largest ratio" and "in member": the member
// check's largest ratio (the first member of it), empty without results.
std::string SummaryHeader(bool withCheck = false);
std::string SummaryRow(const ModelRun& run, bool withCheck = false);

}  // namespace truss::runs
