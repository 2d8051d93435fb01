/*
 * Runs one analysis from the command line: a model file is read into panel texts, the panels are
 * analysed into the output folder, and the messages are printed as they come. The exit code rests
 * on the last message alone, so a success message followed by an error counts as a failure.
 */
#include "apps/batch_commands.h"

#include <filesystem>
#include <system_error>

#include "analysis/lu_solver.h"
#include "analysis/run_analysis.h"
#include "model/data_file.h"
#include "model/panel_texts.h"
#include "model/status_line.h"

namespace fenrik::batch {
namespace {

// Prints every message as it arrives and remembers the last one.
class PrintingStatusLine : public truss::StatusLine {
 public:
  explicit PrintingStatusLine(std::ostream& out) : out_(out) {}
  void Show(truss::Colour colour, std::string_view text) override {
    out_ << (colour == truss::kRed ? "red: " : "black: ") << text << '\n';
    last_ = std::string(text);
  }
  void Beep() override {}
  const std::string& Last() const { return last_; }

 private:
  std::ostream& out_;
  std::string last_;
};

}  // namespace

int Analyze(const std::string& modelPath, const std::string& outDir, std::ostream& out,
            std::ostream& err) {
  truss::PanelTexts panel;
  const truss::DataFileReadResult read = truss::ReadDataFile(modelPath, panel);
  if (!read) {
    err << "fenrik-batch: " << modelPath << ": " << read.reason << '\n';
    return kUnreadableInput;
  }
  // The error is dropped here, and the analysis goes ahead whether or not the folder could be
  // made.
  std::error_code ignored;
  std::filesystem::create_directories(outDir, ignored);
  const std::string dir = outDir.empty() ? "." : outDir;
  PrintingStatusLine status(out);
  truss::AnalyzePanels(panel, dir + "/Truss_x.$$$", dir + "/Truss.csv", status);
  out.flush();
  // Compares the text itself; if no message was shown, Last() is empty and the result is kFailed.
  return status.Last() == truss::kMsgAnalysisCompleted ? kDone : kFailed;
}

}  // namespace fenrik::batch
