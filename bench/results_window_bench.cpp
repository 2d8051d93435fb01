// Time from a click on Post-Process to the results window on the screen, for
// a full-capacity model (27 nodes, 51 members): the command, Form2's whole
// load (report read, lists, three pictures drawn, both picture files
// written) and one pass of the event loop that shows it. Offscreen Qt.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/run_analysis.h"
#include "apps/fenrik/fenrik_commands.h"
#include "panels/input_panels.h"
#include "toolkit/qt_access.h"

namespace {

constexpr const char* kModel = FENRIK_EXAMPLES_DIR "/warren-full-capacity.dat";

// RunAnalysis needs a status line to report to; this one drops the messages and beeps of the
// untimed preparation.
class SilentStatusLine : public truss::StatusLine {
 public:
  void Show(truss::Colour, std::string_view) override {}
  void Beep() override {}
};

// A plain processEvents leaves deleteLater requests pending when no event loop is running, so they
// are sent by name. The first pass lets handlers post such requests; the last delivers what the
// deletions themselves posted.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void BM_PostProcessToShown(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fenrik-bench-XXXXXX").string();
  // mkdtemp writes the name it made over the X's, so pattern holds the real folder afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make the program directory");
    return;
  }
  const std::string program = pattern;
  SilentStatusLine status;
  static_cast<void>(truss::RunAnalysis(kModel, program + "/Truss.csv", status));

  // Shared between the panel options and this function, which needs it to reach Form2 after each
  // click.
  auto command = std::make_shared<panels::FenrikCommands>();
  panels::InputPanelOptions options = panels::FenrikPanelOptions(command);
  options.programDirectory = program;
  auto panels = std::make_unique<panels::InputPanels>(std::move(options));
  auto* postProcess =
      qobject_cast<QAbstractButton*>(toolkit::WidgetOf(*panels->Form1Controls().command3));
  // Events left over from building the panels are handled here, so that the first timed click does
  // not pay for them.
  Settle();

  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // click() runs the connected handler before it returns; the pass of the event loop after it
    // brings the window up.
    postProcess->click();
    QCoreApplication::processEvents();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Checked after the clock has stopped. On failure the loop is left, but the clean-up below
    // still runs.
    results_window::ResultsWindow* form2 = command->Form2();
    if (form2 == nullptr || !form2->Window().IsVisible()) {
      state.SkipWithError("the results window did not open");
      break;
    }
    // UseManualTime makes this the iteration's only time, in seconds, so the closing and settling
    // below go uncounted.
    state.SetIterationTime(took.count());
    milliseconds.push_back(took.count() * 1000);
    toolkit::WidgetOf(form2->Window())->close();
    Settle();
  }
  // A failure in the first iteration leaves no samples, and back() needs one.
  if (!milliseconds.empty()) {
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    // Five samples give the one at index 2; four give the mean of those at 1 and 2.
    state.counters["median_ms"] =
        n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    state.counters["max_ms"] = milliseconds.back();
  }
  // The panels go before their folder does, and their deferred deletions run while the
  // QApplication still exists.
  panels.reset();
  Settle();
  std::filesystem::remove_all(program);
}
BENCHMARK(BM_PostProcessToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // The platform is picked when QApplication is constructed, so the variable must be set before; a
  // value from the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
