// How a run of a command ended, the worst last.
#pragma once

namespace truss::runs {

// Its number is the exit status the command gives for it, and what a shard
// of a study records of its models: the values are kept.
enum class RunEnd : int { kDone = 0, kFailed = 1, kUnreadableInput = 2 };

// The worse of two ends.
constexpr RunEnd Worse(RunEnd a, RunEnd b) {
  return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

constexpr int ExitStatus(RunEnd end) { return static_cast<int>(end); }

}  // namespace truss::runs
