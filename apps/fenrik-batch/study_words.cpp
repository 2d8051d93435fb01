// A study's and a merge's runs, worded as fenrik-batch says them.
#include <string>

#include "apps/fenrik-batch/printable_text.h"
#include "apps/fenrik-batch/study.h"

namespace fenrik::batch {
namespace {

using truss::runs::ModelRun;
using truss::runs::RunEnd;
using truss::runs::StudyFault;
using truss::runs::StudyOutcome;

std::string ShardName(std::size_t k, std::size_t n) {
  return "shard " + std::to_string(k) + "/" + std::to_string(n);
}

std::string ProgressLine(std::size_t done, std::size_t total, std::size_t failed) {
  return std::to_string(done) + "/" + std::to_string(total) + " models, " + std::to_string(failed) +
         " did not complete";
}

// Each run's faults as soon as all before it are done, under a progress line
// while err is a terminal.
class StudyLines : public truss::runs::StudyWatcher {
 public:
  StudyLines(std::ostream& err, bool progress) : err_(err), progress_(progress) {}
  void Ended(const std::vector<ModelRun>& runs, std::size_t from, std::size_t to,
             std::size_t failed) override {
    bool wrote = false;
    for (std::size_t i = from; i < to; ++i) {
      if (runs[i].faults.empty()) continue;
      if (progress_) err_ << "\r\033[K";
      for (const StudyFault& fault : runs[i].faults) err_ << StudyFaultText(fault);
      wrote = true;
    }
    if (progress_) err_ << '\r' << ProgressLine(to, runs.size(), failed) << "\033[K";
    if (wrote || progress_) err_.flush();
  }

 private:
  std::ostream& err_;
  bool progress_;
};

// The outcome's own faults on err, what there is of the envelope on out.
int Worded(const StudyOutcome& outcome, std::ostream& out, std::ostream& err) {
  for (const StudyFault& fault : outcome.faults) err << StudyFaultText(fault);
  if (outcome.ran) {
    if (!outcome.whyNoEnvelope.empty())
      out << outcome.whyNoEnvelope << '\n';
    else if (outcome.envelopeModels == 1)
      out << "envelope.csv: the extremes of the one model.\n";
    else
      out << "envelope.csv: the " << outcome.envelopeModels
          << " models share nodes, members and supports.\n";
  }
  out.flush();
  return truss::runs::ExitStatus(outcome.end);
}

}  // namespace

std::string StudyFaultText(const StudyFault& fault) {
  using Kind = StudyFault::Kind;
  const std::string path = Printable(fault.path);
  std::string line;
  switch (fault.kind) {
    case Kind::kModelUnreadable:
      line = truss::FileFailureText(truss::FileAction::kRead, path, fault.reason);
      break;
    case Kind::kModelFolderRefused:
    case Kind::kRootRefused:
      line = "cannot use " + path + ": " + fault.reason + ".";
      break;
    case Kind::kModelStopped:
      line = path + ": " + fault.reason;
      break;
    case Kind::kNotWritten:
      line = truss::FileFailureText(truss::FileAction::kWrite, path, fault.failure);
      break;
    case Kind::kRootNotMade:
      line = "cannot make " + path + ": " + fault.reason + ".";
      break;
    case Kind::kRootBusy:
      line = "Another study is using " + path + ".";
      break;
    case Kind::kNoShard:
      line = truss::FileFailureText(truss::FileAction::kRead, path, fault.failure) + " (" +
             Printable(fault.other) + " is no shard of a study: study --shard K/N writes it)";
      break;
    case Kind::kShardChanged:
      line = path + " does not read as a shard's (it was changed or cut short).";
      break;
    case Kind::kSummaryNotShards:
      line = path + " is not the summary its shard wrote.";
      break;
    case Kind::kSummaryUnreadable:
      line = "cannot read " + path + ": " + fault.reason + ".";
      break;
    case Kind::kShardsOfOtherStudies:
      line = path + " (" + ShardName(fault.shard, fault.shards) + ") and " +
             Printable(fault.other) + " (" + ShardName(fault.otherShard, fault.otherShards) +
             ") are not shards of one study: their lists or checks differ.";
      break;
    case Kind::kShardTwice:
      line = ShardName(fault.shard, fault.shards) + " is given twice: " + path + " and " +
             Printable(fault.other) + ".";
      break;
    case Kind::kShardMissing:
      line = ShardName(fault.shard, fault.shards) + " is missing.";
      break;
  }
  switch (fault.kind) {
    case Kind::kNoShard:
    case Kind::kShardChanged:
    case Kind::kSummaryNotShards:
    case Kind::kSummaryUnreadable:
    case Kind::kShardsOfOtherStudies:
    case Kind::kShardTwice:
    case Kind::kShardMissing:
      line += " Nothing is merged.";
      break;
    default:
      break;
  }
  return "fenrik-batch: " + line + "\n";
}

int Study(const StudyOptions& options, std::ostream& out, std::ostream& err,
          const std::optional<truss::design::CheckParameters>& check) {
  StudyLines lines(err, options.progress);
  const StudyOutcome outcome = truss::runs::RunStudy(options, lines, check);
  if (outcome.ran && options.progress) err << '\n';
  return Worded(outcome, out, err);
}

int MergeShards(const std::string& outRoot, const std::vector<std::string>& shardRoots,
                std::ostream& out, std::ostream& err) {
  return Worded(truss::runs::MergeShards(outRoot, shardRoots), out, err);
}

}  // namespace fenrik::batch
