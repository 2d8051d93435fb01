// Influence lines of the full-capacity Warren truss's bottom chord (nodes
// 1..14, a unit load along the chord: they are supported in z, so a load in z
// would go straight into the supports), from one factorisation, against as
// many separate analyze processes, one 1 N load each; and a vehicle of ten
// axles over the chord.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "design/influence.h"
#include "design/influence_file.h"
#include "design/vehicle.h"
#include "model/data_file.h"
#include "model/number_forms.h"

extern char** environ;

namespace {

namespace design = truss::design;

constexpr const char* kModel = FENRIK_EXAMPLES_DIR "/warren-full-capacity.dat";
const std::vector<int> kBottomChord{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

std::string ScratchDirectory() {
  std::string pattern = "/dev/shm/fenrik-bench-XXXXXX";
  const char* made = ::mkdtemp(pattern.data());
  return made ? made : "";
}

// Runs a program to its end, its output discarded; false unless it exits 0.
bool RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

truss::TrussModel WarrenModel() {
  truss::PanelTexts panel;
  if (!truss::ReadDataFile(kModel, panel)) return {};
  return truss::ParseDataFile(truss::FormatDataFile(panel).content,
                              truss::ElementRecord::WithSecondMoment, {})
      .model;
}

// The file read as analyze reads it, the lines of all 14 nodes, the table.
void BM_InfluenceLines_InProcess(benchmark::State& state) {
  for (auto _ : state) {
    const design::InfluenceOutcome outcome =
        design::ComputeInfluence(WarrenModel(), kBottomChord, truss::kDirectionX);
    if (!outcome) {
      state.SkipWithError("the lines failed");
      return;
    }
    benchmark::DoNotOptimize(design::InfluenceCsv(outcome.lines));
  }
}
BENCHMARK(BM_InfluenceLines_InProcess)->Unit(benchmark::kMicrosecond);

// The whole command: one fenrik-batch influence process.
void BM_InfluenceCommand_Process(benchmark::State& state) {
  const std::string dir = ScratchDirectory();
  const std::vector<std::string> args{
      FENRIK_BATCH,  "influence", kModel, dir, "--path", "1,2,3,4,5,6,7,8,9,10,11,12,13,14",
      "--direction", "x"};
  for (auto _ : state)
    if (!RunProcess(args)) {
      state.SkipWithError("fenrik-batch influence failed");
      break;
    }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InfluenceCommand_Process)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same ordinates the old way: 14 models, each the truss with one 1 N load
// at a bottom node, each analysed by a fenrik-batch analyze process.
void BM_AnalyzeProcesses_OnePerNode(benchmark::State& state) {
  const std::string dir = ScratchDirectory();
  truss::TrussModel model = WarrenModel();
  std::vector<std::string> files;
  for (const int node : kBottomChord) {
    model.forces = {{static_cast<std::int16_t>(node), truss::kDirectionX, 1.0}};
    model.forceCount = 1;
    truss::PanelTexts panel;
    truss::FillPanels(model, truss::ElementRecord::WithSecondMoment, panel);
    files.push_back(dir + "/unit-at-" + std::to_string(node) + ".dat");
    if (!truss::WriteDataFile(files.back(), panel)) {
      state.SkipWithError("cannot write the models");
      return;
    }
  }
  for (auto _ : state)
    for (std::size_t k = 0; k < files.size(); ++k)
      if (!RunProcess({FENRIK_BATCH, "analyze", files[k], dir + "/out-" + std::to_string(k)})) {
        state.SkipWithError("fenrik-batch analyze failed");
        break;
      }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyzeProcesses_OnePerNode)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Ten axles of 50 to 140 kN, 1.2 m to 1.5 m apart, over the 26 m chord:
// every corner and jump position evaluated. Its CPU time is held under 5 ms.
void BM_Vehicle10Axles(benchmark::State& state) {
  const design::InfluenceOutcome outcome =
      design::ComputeInfluence(WarrenModel(), kBottomChord, truss::kDirectionX);
  std::string text;
  double offset = 0;
  for (int axle = 0; axle < 10; ++axle) {
    if (axle > 0) text += ",";
    text += truss::StrForm(50000.0 + 10000 * axle, truss::Trim::Yes) + "@" +
            truss::StrForm(offset, truss::Trim::Yes);
    offset += axle % 2 == 0 ? 1200 : 1500;
  }
  const design::VehicleParse vehicle = design::ParseVehicle(text);
  if (!outcome || !vehicle) {
    state.SkipWithError("cannot prepare the vehicle");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(design::VehicleEnvelope(outcome.lines, vehicle.vehicle));
}
BENCHMARK(BM_Vehicle10Axles)->Unit(benchmark::kMicrosecond);

}  // namespace
