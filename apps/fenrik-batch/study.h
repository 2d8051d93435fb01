// A study: many models analysed as analyze does each, side by side on worker
// threads, with a summary and, for load cases of one truss, an envelope.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/member_check.h"

namespace fenrik::batch {

// The most worker threads a study runs: the signal handling keeps a mark
// for 64 temporary files being written at once, one a thread.
inline constexpr int kMostStudyThreads = 64;

struct StudyOptions {
  std::string outRoot;
  std::vector<std::string> models;
  int threads = 1;
  bool progress = false;  // a progress line on err, rewritten in place
};

// The folder of each model under the root: its position in the list (four
// digits, more when needed), a dash, its file name without ".dat" ("model"
// for a name that would be empty, "." or "..").
std::vector<std::string> ModelFolderNames(const std::vector<std::string>& models);

// Analyses every model into OUTROOT/NNNN-NAME as Analyze does, then writes
// OUTROOT/summary.csv and either OUTROOT/envelope.csv or, on out, the reason
// there is none. What analyze prints on standard error comes on err in the
// order of the models. Exit status: 2 when a model file could not be read,
// else 1 when some model did not complete successfully or a study file could
// not be written, else 0. The files depend on the models only, not on the
// number of threads. With check (--strength), each model's folder also gets
// its check.csv, summary.csv the largest ratio and its member, and
// envelope.csv each member's largest ratio over the models.
int Study(const StudyOptions& options, std::ostream& out, std::ostream& err,
          const std::optional<truss::design::CheckParameters>& check = std::nullopt);

}  // namespace fenrik::batch
