// What a study or a merge of shards could not do, as a value: the program
// words it.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "model/file_failure.h"

namespace truss::runs {

struct StudyFault {
  enum class Kind {
    kModelUnreadable,     // path: the model file; reason: the reader's
    kModelFolderRefused,  // path: ROOT/NNNN-NAME; reason: why it cannot be used
    kModelStopped,        // path: the model file; reason: what stopped it (out of memory)
    kNotWritten,          // path: the file; failure
    kRootRefused,         // path: the root; reason: why it cannot be used
    kRootNotMade,         // path: the root; reason: the system's
    kRootBusy,            // path: the root, which another study holds
    // A merge's refusals, with nothing merged:
    kNoShard,               // path: ROOT/shard.txt, other: ROOT; failure
    kShardChanged,          // path: ROOT/shard.txt, which does not read as a shard's
    kSummaryNotShards,      // path: ROOT/summary.csv, not the size its shard.txt says
    kSummaryUnreadable,     // path: ROOT/summary.csv; reason
    kShardsOfOtherStudies,  // path, shard and other, otherShard: the two roots
    kShardTwice,            // shard, given as path and as other
    kShardMissing,          // shard
  };
  Kind kind = Kind::kModelUnreadable;
  std::string path, other;
  std::string reason;
  FileFailure failure;
  std::size_t shard = 0, shards = 0;            // K of N
  std::size_t otherShard = 0, otherShards = 0;  // K' of N'

  static StudyFault Because(Kind kind, std::string path, std::string reason = {}) {
    StudyFault fault;
    fault.kind = kind;
    fault.path = std::move(path);
    fault.reason = std::move(reason);
    return fault;
  }
  static StudyFault Failed(Kind kind, std::string path, FileFailure failure) {
    StudyFault fault = Because(kind, std::move(path));
    fault.failure = failure;
    return fault;
  }
  // Of shard K of N (and of K' of N').
  StudyFault& Of(std::size_t k, std::size_t n, std::size_t otherK = 0, std::size_t otherN = 0) {
    shard = k;
    shards = n;
    otherShard = otherK;
    otherShards = otherN;
    return *this;
  }
};

}  // namespace truss::runs
