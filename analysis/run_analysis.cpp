// The analysis run: reads the scratch file, echoes it into the report, checks
// and solves the model, and writes the report atomically.
#include "analysis/run_analysis.h"

#include <string>

#include "analysis/free_motion.h"
#include "analysis/model_checks.h"
#include "analysis/report_writer.h"
#include "analysis/solve.h"
#include "model/data_file.h"

namespace truss {
namespace {

// The unbounded reader: the analysis checks the counts itself, after the echo.
ReadLimits ScratchLimits() {
  ReadLimits limits;
  limits.nodeTable = limits.elementTable = limits.recordNodeMax = 32767;
  limits.nodeRows = limits.elementRows = 32767;
  return limits;
}

}  // namespace

void ReportSolve(const SolveOutcome& solved, const TrussModel& model, StatusLine& status) {
  const LuOutcome& decomposition = solved.decomposition;
  if (decomposition && solved.motion) {
    const std::string& sentence = solved.motion->sentence;
    ShowError(status, sentence.empty() ? std::string(kMsgUnstable)
                                       : std::string(kMsgUnstable) + " " + sentence);
  } else if (decomposition) {
    ShowInfo(status, kMsgAnalysisCompleted);
  } else if (decomposition.kind == LuKind::kTooLarge) {
    ShowError(status, TooLargeText(solved.bytesNeeded, solved.bytesAvailable));
  } else if (decomposition.kind == LuKind::kSingularRow) {
    ShowError(status,
              std::string(kMsgSingularRow) + " " + SingularRowSentence(model, decomposition.row));
  } else {
    ShowError(status, kMsgUnstable);
  }
  for (std::size_t i = 0; i < solved.loadsOnFixedPoints.size(); ++i)
    ShowError(status, kMsgLoadOnFixedPoint);
  if (!solved.substitution) ShowError(status, kMsgUnstableSubstitution);
}

std::string TooLargeText(std::size_t bytesNeeded, std::size_t bytesAvailable) {
  // Whole megabytes, the need rounded up and what is free down, so that the
  // need reads larger however close they are.
  return "The model is too large for this machine's memory: its factorisation needs " +
         std::to_string((bytesNeeded + 999999) / 1000000) + " MB, " +
         std::to_string(bytesAvailable / 1000000) + " MB are free.";
}

AnalysisOutcome RunAnalysis(const std::string& scratchPath, const std::string& resultsPath,
                            StatusLine& status, FileSystem& fs, const ModelCapacity& capacity) {
  AnalysisOutcome outcome;
  ShowInfo(status, "");
  Report report;
  WriteHeading(report);

  auto writeReport = [&]() {
    const WriteResult written = WriteFileAtomically(resultsPath, report.Text(), fs);
    if (written)
      outcome.report = report.Text();
    else
      ShowError(status,
                FileFailureLine(FileAction::kWrite, FileNameOf(resultsPath), written.failure));
    return static_cast<bool>(written);
  };

  const ParseResult parsed =
      ParseDataFileAt(scratchPath, ElementRecord::WithSecondMoment, ScratchLimits());
  if (!parsed.ok) {
    // No stale results of an earlier model may remain.
    writeReport();
    ShowError(status, FileFailureLine(FileAction::kRead, FileNameOf(scratchPath), parsed.message));
    return outcome;
  }
  const TrussModel& model = parsed.model;
  outcome.e0 = model.e0;
  WriteEcho(model, report);

  if (const ModelCheck check = ModelFault(model, capacity); !check) {
    writeReport();
    ShowError(status, ModelFaultText(check));
    return outcome;
  }

  const SolveOutcome solved = Solve(model);
  ReportSolve(solved, model, status);
  // Nothing was solved: no results, not even zeros.
  if (solved.decomposition.kind == LuKind::kTooLarge) {
    writeReport();
    return outcome;
  }
  if (!solved.results.AllFinite()) {
    writeReport();
    ShowError(status, kMsgUnstable);
    return outcome;
  }
  WriteResults(model, solved.results, report);
  const bool clean = solved.decomposition && !solved.motion && solved.loadsOnFixedPoints.empty() &&
                     solved.substitution;
  outcome.completed = writeReport() && clean;
  return outcome;
}

}  // namespace truss
