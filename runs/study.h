// A study: many models analysed as analyze does each, side by side on worker
// threads, each into a folder of its own under one root, with a summary and,
// for load cases of one truss, an envelope; and the merge of a study run in
// shards. What happens comes back as values (the runs, faults, the envelope's
// verdict) for the program to word.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/member_check.h"
#include "runs/model_run.h"
#include "runs/run_end.h"
#include "runs/study_fault.h"

namespace truss::runs {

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
  // The watcher hears of every model's end (for a progress line), not only
  // of those with faults and the last.
  bool progress = false;
  // Only this slice, with OUTROOT/shard.txt for the merge.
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

// Told of the models' ends in the order of the list, from one thread at a
// time, while the study runs.
class StudyWatcher {
 public:
  virtual ~StudyWatcher() = default;
  // runs[from, to) have ended, and all before them; failed of the first to
  // did not complete.
  virtual void Ended(const std::vector<ModelRun>& runs, std::size_t from, std::size_t to,
                     std::size_t failed) = 0;
};

// What a study or a merge ended with, beyond its models' runs.
struct [[nodiscard]] StudyOutcome {
  RunEnd end = RunEnd::kDone;
  bool ran = false;  // the root was had: the models ran (or the shards were joined)
  // The root's refusal, or the study's files that were not written.
  std::vector<StudyFault> faults;
  // When the study's files were written: envelope.csv's models, or why
  // there is no envelope.csv (a sentence).
  std::size_t envelopeModels = 0;
  std::string whyNoEnvelope;
};

// Analyses every model into OUTROOT/NNNN-NAME as Analyze does, then writes
// OUTROOT/summary.csv and either OUTROOT/envelope.csv or the reason there is
// none. Ends kUnreadableInput when a model file could not be read, else
// kFailed when some model did not complete successfully, the root was
// refused or a study file could not be written. The files depend on the
// models only, not on the number of threads. With check, each model's folder
// also gets its check.csv, summary.csv the largest ratio and its member, and
// envelope.csv each member's largest ratio over the models.
StudyOutcome RunStudy(const StudyOptions& options, StudyWatcher& watcher,
                      const std::optional<design::CheckParameters>& check = std::nullopt);

// Joins the shards of one study (shard.txt and summary.csv in each root, in
// any order) into OUTROOT's summary.csv and envelope.csv, as one study of the
// whole list writes them. Every shard 1/N .. N/N once, of one list and check,
// or nothing is written (kUnreadableInput with the refusal). Else the end the
// whole study had, or kFailed when OUTROOT was refused or a file could not
// be written.
StudyOutcome MergeShards(const std::string& outRoot, const std::vector<std::string>& shardRoots);

}  // namespace truss::runs
