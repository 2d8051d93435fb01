// The envelope of a study whose models are load cases of one truss.
#pragma once

#include <string>
#include <vector>

#include "apps/fenrik-batch/model_run.h"

namespace fenrik::batch {

// Empty when every run has results and all have the nodes, members and
// supports of the first; else one sentence saying why not, naming the first
// model and the first thing that differs.
std::string WhyNoEnvelope(const std::vector<ModelRun>& runs);

// Two tables, CSV with CR LF, an empty line between them. Per member: the
// largest tension force and its stress with the model (folder name) that
// gives it, the same for compression (empty where no model gives one), and
// "yes" when some model marks the member as buckling. Per node: the largest
// displacement magnitude and its model. Ties go to the model listed first.
// Needs runs for which WhyNoEnvelope is empty.
std::string EnvelopeCsv(const std::vector<ModelRun>& runs);

}  // namespace fenrik::batch
