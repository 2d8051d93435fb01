// The results of the last analysis as the results window reads them back from
// the report, and the reader itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_failure.h"
#include "model/truss_model.h"

namespace truss {

inline constexpr const char* kMsgNoAnalysis = "No analysis has been run yet.";
inline constexpr const char* kMsgAnalysisIncomplete = "The last analysis did not complete.";

// A load as the results view keeps it: the value in single precision.
struct ResultLoad {
  std::int16_t node = 0;
  std::int16_t direction = kDirectionZ;
  float value = 0;
};

struct NodeDisplacement {
  float ux = 0;  // mm
  float uz = 0;
};

struct MemberResult {
  double axialForce = 0;    // N, positive in tension
  double memberStress = 0;  // N/mm^2
};

// Node i is nodes[i - 1], element i is elements[i - 1]: a line's position in
// its section decides what it belongs to. The per-node and per-element vectors
// hold exactly nodeCount and elementCount entries.
struct ResultsData {
  std::int16_t nodeCount = 0;     // 0..27
  std::int16_t elementCount = 0;  // 0..51
  // The modulus the report echoes. The buckling test uses the program's
  // current E0 instead; this one serves callers without a running program.
  double reportE0 = 0;
  std::vector<NodeCoord> nodes;
  std::vector<Element> elements;         // nodes in 1..nodeCount
  std::vector<FixedDisplacement> fixed;  // direction 1 or 2
  std::vector<ResultLoad> forces;        // direction 1 or 2
  Actions actions;                       // as echoed; a temperature's coefficient always given
  std::vector<NodeDisplacement> displacements;
  std::vector<MemberResult> members;
};

// Why the report could not be read, for each program to word (ReportFaultText,
// ReportFaultLine).
enum class ReportFaultKind {
  kNone,
  kNoReport,    // no report: no analysis has been run
  kIncomplete,  // the echo without results: the analysis refused its model
  kEndsEarly,   // the report ends before line `line`
  kLayout,      // line `line` does not hold what its place requires
  kFile,        // the file itself could not be read (`file` says how)
};

struct ReportFault {
  ReportFaultKind kind = ReportFaultKind::kNone;
  std::size_t line = 0;  // 1-based, for kEndsEarly and kLayout
  FileFailure file;      // for kFile
  bool operator==(const ReportFault&) const = default;
};

inline ReportFault ReportLineFault(ReportFaultKind kind, std::size_t line) {
  return {kind, line, {}};
}

// The reason alone: "the file ends early (line 39)", "the file does not
// follow its layout (line 30)", "the last analysis did not complete", or the
// file failure's.
std::string ReportFaultReason(const ReportFault& fault);
// For a line that starts with the program's name, the report named as the
// caller names it: "cannot read out/Truss.csv: the file ends early (line 39)."
std::string ReportFaultText(const ReportFault& fault, std::string_view name);
// For the status line: "No analysis has been run yet.", "The last analysis did
// not complete.", else "Cannot read Truss.csv: ..." with the reason.
std::string ReportFaultLine(const ReportFault& fault, std::string_view name);

struct [[nodiscard]] ResultsReadResult {
  bool ok = false;
  ReportFault fault;  // when !ok
  explicit operator bool() const { return ok; }
  ResultsData data;
};

// Reads the report line by line. It fails when the report is missing, when it
// has no results sections (an analysis that stopped after the echo), or when a
// line does not hold what its place requires; the fault then names the line.
ResultsReadResult ParseResultsFile(std::string_view content);
ResultsReadResult ReadResultsFile(const std::string& path);

}  // namespace truss
