// Results for the results-view tests: real reports read back, and small
// hand-made models.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/run_analysis.h"
#include "results/results_data.h"
#include "support/temp_dir.h"

namespace truss::testing {

inline ResultsData ReadReport(const std::string& path) {
  ResultsReadResult r = ReadResultsFile(path);
  EXPECT_TRUE(r) << ReportFaultText(r.fault, path);
  return r.data;
}

inline ResultsData TriangleResults() {
  return ReadReport(FENRIK_FIXTURES_DIR "/triangle-report.csv");
}

// Analyses an example model and reads its report back.
inline ResultsData AnalysedExample(const std::string& name) {
  TempDir dir;
  RecordingStatusLine status;
  static_cast<void>(
      RunAnalysis(std::string(FENRIK_EXAMPLES_DIR) + "/" + name, dir.File("Truss.csv"), status));
  return ReadReport(dir.File("Truss.csv"));
}

// A model with the given nodes and members (area 10, second moment 3.333,
// E/E0 1), no supports or loads, and zero results.
inline ResultsData Model(const std::vector<NodeCoord>& nodes,
                         const std::vector<std::pair<int, int>>& members = {}) {
  ResultsData d;
  d.nodeCount = static_cast<std::int16_t>(nodes.size());
  d.elementCount = static_cast<std::int16_t>(members.size());
  d.reportE0 = 200000;
  d.nodes = nodes;
  d.displacements.resize(nodes.size());
  for (const auto& [left, right] : members) {
    Element e;
    e.left = static_cast<std::int16_t>(left);
    e.right = static_cast<std::int16_t>(right);
    e.area = 10;
    e.secondMoment = 3.333;
    e.youngRatio = 1;
    d.elements.push_back(e);
  }
  d.members.resize(members.size());
  return d;
}

}  // namespace truss::testing
