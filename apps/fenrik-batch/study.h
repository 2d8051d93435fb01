// fenrik-batch's study and merge: the core's runs worded on standard output
// and standard error.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/member_check.h"
#include "runs/study.h"

namespace fenrik::batch {

using truss::runs::kMostStudyThreads;
using truss::runs::kShardFileName;
using truss::runs::ModelFolderNames;
using truss::runs::Shard;
using truss::runs::ShardRange;
using truss::runs::StudyOptions;

// Runs the study (truss::runs::RunStudy): what analyze prints on standard
// error comes on err in the order of the models (with a progress line
// rewritten in place when options.progress), the study's own faults after
// them, and on out what there is of the envelope. Returns the exit status.
int Study(const StudyOptions& options, std::ostream& out, std::ostream& err,
          const std::optional<truss::design::CheckParameters>& check = std::nullopt);

// Merges the shards (truss::runs::MergeShards), worded as Study words a
// study; the exit status.
int MergeShards(const std::string& outRoot, const std::vector<std::string>& shardRoots,
                std::ostream& out, std::ostream& err);

// One line of standard error for a fault of a study or a merge, with its
// newline: "fenrik-batch: cannot use ROOT/0001-a: a symbolic link.\n".
std::string StudyFaultText(const truss::runs::StudyFault& fault);

}  // namespace fenrik::batch
