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
  std::vector<NodeDisplacement> displacements;
  std::vector<MemberResult> members;
};

struct [[nodiscard]] ResultsReadResult {
  bool ok = false;
  // A short sentence for the status line when !ok: "Cannot read Truss.csv:
  // Is a directory" when the file itself could not be read (file says how).
  std::string message;
  FileFailure file;
  explicit operator bool() const { return ok; }
  ResultsData data;
};

// Reads the report line by line. It fails when the report is missing, when it
// has no results sections (an analysis that stopped after the echo), or when a
// line does not hold what its place requires; the reason then names the line.
// fileName is the name used in that reason.
ResultsReadResult ParseResultsFile(std::string_view content,
                                   std::string_view fileName = "Truss.csv");
ResultsReadResult ReadResultsFile(const std::string& path);

}  // namespace truss
