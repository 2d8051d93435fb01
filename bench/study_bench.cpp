// Speed of fenrik-batch study on the full-capacity model: models a second
// at 1, 2, 4 and 8 worker threads, with the study's files in memory
// (/dev/shm) and on the disc of the temporary directory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "apps/fenrik-batch/study.h"

namespace {

constexpr const char* kModel = FENRIK_EXAMPLES_DIR "/warren-full-capacity.dat";
constexpr int kModels = 500;

std::string ScratchDirectory(const std::filesystem::path& parent) {
  std::string pattern = (parent / "fenrik-bench-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  return made ? made : "";
}

// One iteration is a whole study of kModels copies of the model, into the
// folders an earlier study made (every file is replaced, as when a study is
// run again).
void StudyIn(benchmark::State& state, const char* parent) {
  const std::string root = ScratchDirectory(parent);
  if (root.empty()) {
    state.SkipWithError("cannot make the study's folder");
    return;
  }
  const fenrik::batch::StudyOptions options{root, std::vector<std::string>(kModels, kModel),
                                            static_cast<int>(state.range(0)), false};
  std::ostringstream out, err;
  if (fenrik::batch::Study(options, out, err) != 0) state.SkipWithError(err.str().c_str());
  for (auto _ : state) {
    out.str("");
    fenrik::batch::Study(options, out, err);
  }
  state.SetItemsProcessed(state.iterations() * kModels);
  std::filesystem::remove_all(root);
}
// 1, 2, 4 and 8 worker threads, in wall time (the threads' time is the point).
void Threads(benchmark::internal::Benchmark* b) {
  for (const int threads : {1, 2, 4, 8}) b->Arg(threads);
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void BM_Study_Memory(benchmark::State& state) { StudyIn(state, "/dev/shm"); }
BENCHMARK(BM_Study_Memory)->Apply(Threads);

void BM_Study_TempDirectory(benchmark::State& state) {
  StudyIn(state, std::filesystem::temp_directory_path().c_str());
}
BENCHMARK(BM_Study_TempDirectory)->Apply(Threads);

}  // namespace
