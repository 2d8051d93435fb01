// The full-capacity Warren truss's modes of vibration (54 free directions
// less its supports) and its critical load factor, inside the process: the
// lumped mass or the geometric stiffness, the solve object's stiffness and
// the dense generalised eigenproblem.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/solve.h"
#include "design/buckling.h"
#include "design/modes.h"
#include "model/data_file.h"

namespace {

namespace design = truss::design;

truss::TrussModel WarrenModel() {
  truss::PanelTexts panel;
  if (!truss::ReadDataFile(FENRIK_EXAMPLES_DIR "/warren-full-capacity.dat", panel)) return {};
  return truss::ParseDataFile(truss::FormatDataFile(panel).content,
                              truss::ElementRecord::WithSecondMoment, {})
      .model;
}

void BM_Modes(benchmark::State& state) {
  const truss::TrussModel model = WarrenModel();
  for (auto _ : state) {
    const design::ModesOutcome outcome = design::ComputeModes(model, {});
    if (!outcome) state.SkipWithError("no modes");
    benchmark::DoNotOptimize(outcome.modes.data());
  }
}
BENCHMARK(BM_Modes)->Unit(benchmark::kMicrosecond);

void BM_Buckling(benchmark::State& state) {
  const truss::TrussModel model = WarrenModel();
  const truss::SolveOutcome solved = truss::Solve(model);
  std::vector<double> forces;
  for (const auto& m : solved.results.members) forces.push_back(m.force);
  for (auto _ : state) {
    const design::BucklingOutcome outcome = design::ComputeBuckling(model, forces, {});
    if (!outcome) state.SkipWithError("no factor");
    benchmark::DoNotOptimize(outcome.modes.data());
  }
}
BENCHMARK(BM_Buckling)->Unit(benchmark::kMicrosecond);

}  // namespace
