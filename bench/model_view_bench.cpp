// One redraw of the model view for a full-capacity model (27 nodes, 51
// members, 27 supports, 27 loads): the panels read, the problems found, the
// list filled and the picture painted. Offscreen Qt.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "model/data_file.h"
#include "model/panel_texts.h"
#include "results_window/model_view_window.h"

namespace {

constexpr const char* kModel = FENRIK_EXAMPLES_DIR "/warren-full-capacity.dat";

void BM_ModelViewRedraw(benchmark::State& state) {
  truss::PanelTexts panel;
  if (!truss::ReadDataFile(kModel, panel)) {
    state.SkipWithError("cannot read the model");
    return;
  }
  results_window::ModelViewWindow view(panel);
  view.SetGeometry({0, 0, 640, 560});
  view.Show();
  QCoreApplication::processEvents();

  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    view.RefreshNow();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    milliseconds.push_back(took.count() * 1000);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const std::size_t n = milliseconds.size();
  if (n > 0) {
    state.counters["median_ms"] =
        n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    state.counters["max_ms"] = milliseconds.back();
  }
  // 1: the model has none, and the list says so.
  state.counters["listed_lines"] = static_cast<double>(view.ListedLines().size());
}
BENCHMARK(BM_ModelViewRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
