// The envelope of a study of load cases, against the cases' own reports.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combine.h"
#include "apps/fenrik-batch/study.h"
#include "results_view/result_lists.h"
#include "support/report_values.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

std::vector<std::vector<std::string>> CsvLines(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : truss::testing::ReportLines(text)) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

TEST(Envelope, HoldsTheExtremesOfTheLoadCasesReports) {
  TempDir dir;
  std::vector<std::string> models{FENRIK_EXAMPLES_DIR "/bridge-dead-load.dat"};
  for (int node = 2; node <= 6; ++node)
    models.push_back(FENRIK_EXAMPLES_DIR "/bridge-point-load-at-" + std::to_string(node) + ".dat");
  std::ostringstream out, err;
  ASSERT_EQ(Study({dir.Path(), models, 3, false}, out, err), kDone) << err.str();
  EXPECT_EQ(out.str(), "envelope.csv: the 6 models share nodes, members and supports.\n");

  const std::vector<std::string> folders = ModelFolderNames(models);
  std::vector<truss::testing::ReportValues> reports;
  std::vector<truss::ResultsData> data;
  for (const std::string& folder : folders) {
    const std::string report = dir.File(folder + "/Truss.csv");
    reports.push_back(truss::testing::ParseReport(ReadFile(report)));
    data.push_back(truss::ReadResultsFile(report).data);
  }
  const auto rows = CsvLines(ReadFile(dir.File("envelope.csv")));
  const std::size_t members = reports[0].members.size(), nodes = reports[0].displacements.size();
  ASSERT_EQ(rows.size(), 1 + members + 1 + 1 + nodes);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"member", "largest tension (N)", "stress (N/mm^2)",
                                               "model", "largest compression (N)",
                                               "stress (N/mm^2)", "model", "buckling"}));
  bool someTension = false, someCompression = false, someBuckling = false;
  for (std::size_t e = 0; e < members; ++e) {
    SCOPED_TRACE("member " + std::to_string(e + 1));
    const std::vector<std::string>& row = rows[1 + e];
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[0], std::to_string(e + 1));
    int tension = -1, compression = -1;
    bool buckles = false;
    for (std::size_t m = 0; m < reports.size(); ++m) {
      const double force = reports[m].members[e].first;
      if (force > 0 && (tension < 0 || force > reports[tension].members[e].first)) tension = m;
      if (force < 0 && (compression < 0 || force < reports[compression].members[e].first))
        compression = m;
      buckles = buckles || truss::Buckles(data[m], e + 1, data[m].reportE0);
    }
    auto expect = [&](int m, std::size_t at) {
      if (m < 0) {
        EXPECT_EQ(row[at] + row[at + 1] + row[at + 2], "");
        return;
      }
      EXPECT_EQ(truss::TextValue(row[at]), reports[m].members[e].first);
      EXPECT_EQ(truss::TextValue(row[at + 1]), reports[m].members[e].second);
      EXPECT_EQ(row[at + 2], folders[m]);
    };
    expect(tension, 1);
    expect(compression, 4);
    EXPECT_EQ(row[7], buckles ? "yes" : "no");
    someTension = someTension || tension > 0;
    someCompression = someCompression || compression > 0;
    someBuckling = someBuckling || buckles;
  }
  // Not every extreme comes from the dead load; the check sees both outcomes.
  EXPECT_TRUE(someTension && someCompression);
  EXPECT_FALSE(someBuckling);

  EXPECT_TRUE(rows[1 + members].empty() || rows[1 + members] == std::vector<std::string>{""});
  EXPECT_EQ(rows[2 + members],
            (std::vector<std::string>{"node", "largest displacement (mm)", "model"}));
  for (std::size_t n = 0; n < nodes; ++n) {
    SCOPED_TRACE("node " + std::to_string(n + 1));
    const std::vector<std::string>& row = rows[3 + members + n];
    std::size_t largest = 0;
    std::vector<double> magnitude;
    for (const auto& r : reports)
      magnitude.push_back(std::hypot(r.displacements[n].first, r.displacements[n].second));
    for (std::size_t m = 1; m < reports.size(); ++m)
      if (magnitude[m] > magnitude[largest]) largest = m;
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NEAR(truss::TextValue(row[1]), magnitude[largest], 1e-12 * magnitude[largest]);
    EXPECT_EQ(row[2], folders[largest]);
  }
}

TEST(Envelope, OtherSupportsMeanNoEnvelopeAndTheEarlierOneGoes) {
  TempDir dir;
  std::string moved = truss::testing::kTriangleDataFile;
  moved.replace(moved.find(" 2  2 \r\n"), 8, " 3  2 \r\n");
  WriteFile(dir.File("moved.dat"), moved);
  const std::string triangle = FENRIK_EXAMPLES_DIR "/triangle.dat";
  std::ostringstream out, err;
  ASSERT_EQ(Study({dir.File("s"), {triangle, triangle}, 2, false}, out, err), kDone);
  // Members 2 and 3 of the triangle buckle under its load.
  const auto rows = CsvLines(ReadFile(dir.File("s/envelope.csv")));
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[1].back() + rows[2].back() + rows[3].back(), "noyesyes");
  // Equal results: every extreme is the first model's.
  for (const std::size_t row : {1, 2, 3}) {
    const std::string& tensionModel = rows[row][3];
    const std::string& compressionModel = rows[row][6];
    EXPECT_EQ(tensionModel + compressionModel, "0001-triangle") << "member " << row;
  }
  for (const std::size_t row : {6, 7, 8}) EXPECT_EQ(rows[row][2], "0001-triangle");

  out.str("");
  EXPECT_EQ(Study({dir.File("s"), {triangle, dir.File("moved.dat")}, 2, false}, out, err), kFailed);
  EXPECT_EQ(out.str(), "No envelope: 0002-moved differs from 0001-triangle in support 3.\n");
  EXPECT_FALSE(truss::testing::Exists(dir.File("s/envelope.csv")));

  // A model without results is named before an earlier one that differs.
  out.str("");
  EXPECT_EQ(
      Study({dir.File("s"), {triangle, dir.File("moved.dat"), dir.File("missing.dat")}, 2, false},
            out, err),
      kUnreadableInput);
  EXPECT_EQ(out.str(), "No envelope: 0003-missing has no results.\n");
}

// A mark once made stays: a later model whose members do not buckle keeps
// the earlier model's yes.
TEST(Envelope, ABucklingMarkOutlivesALaterModelThatDoesNotBuckle) {
  TempDir dir;
  const std::string triangle = FENRIK_EXAMPLES_DIR "/triangle.dat";
  std::ostringstream err;
  ASSERT_EQ(Combine(dir.File("light.dat"), {{0.001, triangle}}, false, err), kDone) << err.str();
  std::ostringstream out;
  ASSERT_EQ(Study({dir.File("s"), {triangle, dir.File("light.dat")}, 1, false}, out, err), kDone);
  ASSERT_EQ(ReadFile(dir.File("s/0002-light/Truss.csv")).find("(*)"), std::string::npos);
  const auto rows = CsvLines(ReadFile(dir.File("s/envelope.csv")));
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1].back() + rows[2].back() + rows[3].back(), "noyesyes");
}

// Each thing the same-truss test compares, changed alone in a copy.
TEST(Envelope, EveryDifferenceOfTheTrussIsNamed) {
  TempDir dir;
  const std::string triangle = FENRIK_EXAMPLES_DIR "/triangle.dat";
  const struct {
    const char* name;
    const char* from;
    const char* to;
    const char* where;
  } cases[] = {
      {"z", "       500      -500", "       500      -600", "node 3"},
      {"x", "       500      -500", "       501      -500", "node 3"},
      {"young", "    2    3   1.       10.", "    2    3   2.       10.", "member 2"},
      {"area", "    2    3   1.       10.", "    2    3   1.       11.", "member 2"},
      {"moment", "    3    1   1.       10.     3.333", "    3    1   1.       10.     4.",
       "member 3"},
      {"ends", "    2    3   1.", "    3    2   1.", "member 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string model = truss::testing::kTriangleDataFile;
    ASSERT_NE(model.find(c.from), std::string::npos);
    model.replace(model.find(c.from), std::string(c.from).size(), c.to);
    WriteFile(dir.File(std::string(c.name) + ".dat"), model);
    std::ostringstream out, err;
    Study({dir.File(c.name), {triangle, dir.File(std::string(c.name) + ".dat")}, 1, false}, out,
          err);
    EXPECT_EQ(out.str(), std::string("No envelope: 0002-") + c.name +
                             " differs from 0001-triangle in " + c.where + ".\n");
  }
}

}  // namespace
}  // namespace fenrik::batch
