// The report Truss.csv read back: the results as the views draw them, its
// numbers as doubles beside their printed text, and the one reader of it.
#pragma once

#include <cstdint>
#include <ctime>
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

// A number as the report prints it: the double its text reads as, and where
// that text stands in ResultsData::report.
struct PrintedNumber {
  double value = 0;
  std::uint32_t at = 0;
  std::uint32_t length = 0;
};
struct PrintedPair {
  PrintedNumber x, z;
};
struct PrintedMember {
  PrintedNumber force, stress;
};

// The numbers that the views keep in single precision, or not at all, as the
// report prints them. Indexed like ResultsData.
struct PrintedResults {
  PrintedNumber e0;
  std::vector<PrintedNumber> loads;        // beside ResultsData::forces
  std::vector<PrintedPair> displacements;  // mm, per node
  std::vector<PrintedMember> members;      // N and N/mm^2, per element
  // "Reaction (or Applied) forces", N per node; empty when the report ends
  // before them or they do not follow the layout (ResultsData::reactionsFault
  // says where).
  std::vector<PrintedPair> reactions;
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

  std::string report;  // the report's text, which the printed numbers point into
  PrintedResults printed;
  // When the report was written (its modification time; 0 for a report read
  // from memory), so that what is made of one analysis twice is the same.
  std::time_t written = 0;
  // Why printed.reactions is empty: a report cut within its reactions still
  // shows in the views.
  ReportFault reactionsFault;

  // The number's text as the report prints it, blanks around it left out.
  std::string_view Text(const PrintedNumber& number) const {
    return std::string_view(report).substr(number.at, number.length);
  }
};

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

// Whether a reader needs the reactions: the views and the member check do
// not; what sums or prints them (the analysis report, a study) does.
enum class Reactions { kOptional, kRequired };

struct [[nodiscard]] ResultsReadResult {
  bool ok = false;
  ReportFault fault;  // when !ok
  explicit operator bool() const { return ok; }
  ResultsData data;
};

// Reads the report line by line. It fails when the report is missing, when it
// has no results sections (an analysis that stopped after the echo), or when a
// line does not hold what its place requires; the fault then names the line.
ResultsReadResult ParseResultsFile(std::string_view content,
                                   Reactions reactions = Reactions::kOptional,
                                   const ModelCapacity& capacity = kWindowsCapacity);
ResultsReadResult ReadResultsFile(const std::string& path,
                                  Reactions reactions = Reactions::kOptional,
                                  const ModelCapacity& capacity = kWindowsCapacity);
// A report of a model within the capacity: the windows' by default, the file
// format's for the programs without windows.
ResultsReadResult ParseResultsFile(std::string_view content, const ModelCapacity& capacity);
ResultsReadResult ReadResultsFile(const std::string& path, const ModelCapacity& capacity);

}  // namespace truss
