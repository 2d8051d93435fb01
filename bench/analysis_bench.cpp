// Speed of the analysis on a full-capacity model: 27 nodes, 51 members, 27
// supports and 27 loads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/assembly.h"
#include "analysis/lu_solver.h"
#include "analysis/run_analysis.h"
#include "model/data_file.h"

namespace {

constexpr const char* kModel = FENRIK_EXAMPLES_DIR "/warren-full-capacity.dat";

class SilentStatusLine : public truss::StatusLine {
 public:
  void Show(truss::Colour, std::string_view) override {}
  void Beep() override {}
};

std::string ScratchDirectory(const std::filesystem::path& parent) {
  std::string pattern = (parent / "fenrik-bench-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  return made ? made : "";
}

// Read the scratch file, assemble, solve, write the report. Replacing the
// report by rename costs far more on a journalling disc (ext4 starts writing
// the new file back at once) than in memory, so both are measured.
void RunAnalysisIn(benchmark::State& state, const std::filesystem::path& parent) {
  const std::string dir = ScratchDirectory(parent);
  truss::PanelTexts panel;
  if (dir.empty() || !truss::ReadDataFile(kModel, panel) ||
      !truss::WriteDataFile(dir + "/Truss_x.$$$", panel)) {
    state.SkipWithError("cannot prepare the model");
    return;
  }
  SilentStatusLine status;
  for (auto _ : state)
    static_cast<void>(truss::RunAnalysis(dir + "/Truss_x.$$$", dir + "/Truss.csv", status));
  std::filesystem::remove_all(dir);
}
void BM_RunAnalysis_TempDirectory(benchmark::State& state) {
  RunAnalysisIn(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_RunAnalysis_TempDirectory)->Unit(benchmark::kMicrosecond);

void BM_RunAnalysis_Memory(benchmark::State& state) { RunAnalysisIn(state, "/dev/shm"); }
BENCHMARK(BM_RunAnalysis_Memory)->Unit(benchmark::kMicrosecond);

// LuDecompose and LuSubstitute of the supported 54 x 54 system.
void BM_Solver(benchmark::State& state) {
  const truss::ParseResult parsed =
      truss::ParseDataFileAt(kModel, truss::ElementRecord::WithSecondMoment, truss::ReadLimits{});
  if (!parsed.ok) {
    state.SkipWithError("cannot read the model");
    return;
  }
  truss::Matrix k = truss::AssembleStiffness(parsed.model);
  truss::ApplySupports(k, parsed.model);
  const int n = k.Size();
  for (auto _ : state) {
    truss::Matrix a = k;
    truss::Vector<double> b(n);
    truss::PivotRecord pivots(n);
    benchmark::DoNotOptimize(truss::LuDecompose(a, b, pivots, n));
    for (int i = 1; i <= n; ++i) b(i) = i % 3 == 0 ? 1000.0 : 0.0;
    benchmark::DoNotOptimize(truss::LuSubstitute(a, b, pivots, n));
    benchmark::DoNotOptimize(b(1));
  }
}
BENCHMARK(BM_Solver)->Unit(benchmark::kMicrosecond);

}  // namespace
