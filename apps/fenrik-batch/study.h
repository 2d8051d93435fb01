// A study: many models analysed as analyze does each, side by side on worker
// threads, with a summary and, for load cases of one truss, an envelope.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "design/member_check.h"

namespace fenrik::batch {

// The most worker threads a study runs: the signal handling keeps a mark
// for 64 temporary files being written at once, one a thread.
inline constexpr int kMostStudyThreads = 64;

// The K-th of N slices of a study's list (1 <= K <= N): its models, numbered
// and named as in the whole study, and nothing of the others.
struct Shard {
  std::size_t index = 1;  // K
  std::size_t count = 1;  // N
};

// The models of the list of total that shard K/N runs: [first, end), the
// K-th of N runs as equal as can be, in order.
std::pair<std::size_t, std::size_t> ShardRange(std::size_t total, const Shard& shard);

struct StudyOptions {
  std::string outRoot;
  std::vector<std::string> models;  // the whole list, also for a shard
  int threads = 1;
  bool progress = false;  // a progress line on err, rewritten in place
  // Only this slice, with OUTROOT/shard.txt for fenrik-batch merge.
  std::optional<Shard> shard = std::nullopt;
};

// What a shard writes beside its summary for the merge: the slice, the list
// it was cut from, the shard's exit status, its summary's size and its
// envelope's state.
inline constexpr const char* kShardFileName = "shard.txt";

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

// Joins the shards of one study (shard.txt and summary.csv in each root,
// in any order) into OUTROOT's summary.csv and envelope.csv, as one study of
// the whole list writes them, and says on out what the study says of its
// envelope. Every shard 1/N .. N/N once, of one list and check, or nothing is
// written (kUnreadableInput with the reason on err). Else the exit status the
// whole study would have had, or kFailed when a file could not be written.
int MergeShards(const std::string& outRoot, const std::vector<std::string>& shardRoots,
                std::ostream& out, std::ostream& err);

}  // namespace fenrik::batch
