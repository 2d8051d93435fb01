// A report cut off anywhere, mid-line and mid-number included, as a full disc
// or an interrupted copy leaves it: the reader either refuses it or reads
// exactly what the whole report holds. It never takes a cut number for a
// value.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analysis/run_analysis.h"
#include "model/status_line.h"
#include "results/results_data.h"
#include "support/temp_dir.h"

namespace truss::testing {
namespace {

// Every value the reader keeps, in full precision.
std::string Describe(const ResultsData& d) {
  std::string s;
  char buffer[128];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(buffer, sizeof buffer, format, values...);
    s += buffer;
  };
  add("%d nodes %d elements E0 %.17g\n", d.nodeCount, d.elementCount, d.reportE0);
  for (const NodeCoord& n : d.nodes) add("node %.17g %.17g\n", n.x, n.z);
  for (const Element& e : d.elements)
    add("element %d %d %.17g %.17g %.17g\n", e.left, e.right, e.area, e.secondMoment, e.youngRatio);
  for (const FixedDisplacement& f : d.fixed) add("fixed %d %d\n", f.node, f.direction);
  for (const ResultLoad& f : d.forces) add("load %d %d %.9g\n", f.node, f.direction, f.value);
  for (const NodeDisplacement& u : d.displacements) add("displacement %.9g %.9g\n", u.ux, u.uz);
  for (const MemberResult& m : d.members) add("member %.17g %.17g\n", m.axialForce, m.memberStress);
  return s;
}

std::string Report(const std::string& model) {
  TempDir dir;
  RecordingStatusLine status;
  static_cast<void>(
      RunAnalysis(std::string(FENRIK_EXAMPLES_DIR) + "/" + model, dir.File("Truss.csv"), status));
  EXPECT_EQ(status.Text(), "Analysis completed successfully.");
  return ReadFile(dir.File("Truss.csv"));
}

TEST(ResultsCut, EveryCutIsRefusedOrReadsTheWholeReport) {
  for (const std::string model : {"triangle.dat", "pratt-bridge.dat"}) {
    SCOPED_TRACE(model);
    const std::string report = Report(model);
    const ResultsReadResult whole = ParseResultsFile(report);
    ASSERT_TRUE(whole) << ReportFaultReason(whole.fault);
    const std::string expected = Describe(whole.data);
    int accepted = 0;
    for (std::size_t size = 0; size < report.size(); ++size) {
      const ResultsReadResult cut = ParseResultsFile(std::string_view(report).substr(0, size));
      if (!cut) {
        EXPECT_NE(cut.fault.kind, ReportFaultKind::kNone) << size;
        continue;
      }
      ++accepted;
      ASSERT_EQ(Describe(cut.data), expected) << "a report cut after " << size << " of "
                                              << report.size() << " bytes reads other values";
    }
    // The reactions are not needed: a report cut among them still reads.
    EXPECT_GT(accepted, 0);
  }
}

}  // namespace
}  // namespace truss::testing
