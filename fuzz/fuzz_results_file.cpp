// Arbitrary bytes as the report that the results window reads back; a report
// that reads is drawn, listed and written as pictures.
#include <cstdint>
#include <optional>
#include <string_view>

#include "design/check_file.h"
#include "fuzz/results_checks.h"
#include "results_view/report_content.h"
#include "results_view/report_latex.h"

using namespace truss;
using namespace truss::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const ResultsReadResult read = ParseResultsFile(content);
  if (!read.ok) {
    Check(read.fault.kind != ReportFaultKind::kNone, "a failed read without a reason");
    return 0;
  }
  CheckResults(read.data, read.data.reportE0);
  CheckResults(read.data, 200000);

  // The analysis report of it, in both languages and as LaTeX.
  const ResultsReadResult source = ParseResultsFile(content, Reactions::kRequired);
  Check(source.ok || source.fault.kind != ReportFaultKind::kNone,
        "a report refused without a reason");
  Check(source.ok == (read.data.reactionsFault.kind == ReportFaultKind::kNone),
        "the reactions read, yet the report refused for them");
  if (source.ok) {
    for (const ReportLanguage language : {ReportLanguage::Japanese, ReportLanguage::English}) {
      ReportMeta meta{"model.dat", "Fenrik", "0", language, read.data.reportE0};
      const ReportContent report = MakeReportContent(source.data, meta);
      Check(report.nodes.rows.size() == static_cast<std::size_t>(read.data.nodeCount),
            "a node table of another length");
      Check(report.forces.rows.size() == static_cast<std::size_t>(read.data.elementCount),
            "a member table of another length");
      for (const ReportTable* t : {&report.nodes, &report.members, &report.displacements,
                                   &report.forces, &report.reactions})
        for (const auto& row : t->rows) {
          Check(row.size() == t->headings.size(), "a row of another width");
          for (const std::string& cell : row) Check(cell != "-0", "a negative zero printed");
        }
      Check(!MakeReportLatex(report, "a.tex", "b.tex").document.empty(), "no LaTeX report");
    }
  }
  (void)design::ReadCheckCsv(content);
  return 0;
}
