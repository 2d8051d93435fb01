// The rows of summary.csv.
#include "runs/summary.h"

#include <algorithm>

#include "design/check_file.h"
#include "model/csv_text.h"
#include "model/number_forms.h"

namespace truss::runs {
namespace {

std::string Number(double value) { return truss::StrForm(value, truss::Trim::Yes); }

// The result fields of a run with results.
std::vector<std::string> ResultFields(const RunResults& r) {
  std::vector<std::string> fields{std::to_string(r.Indeterminacy())};

  int node = 0;
  for (int i = 1; i <= static_cast<int>(r.displacementMagnitudes.size()); ++i)
    if (node == 0 || r.displacementMagnitudes[i - 1] > r.displacementMagnitudes[node - 1]) node = i;
  fields.push_back(node ? Number(r.displacementMagnitudes[node - 1]) : "");
  fields.push_back(node ? std::to_string(node) : "");

  // The most positive and the most negative stress; none without tension or
  // without compression.
  int tension = 0, compression = 0;
  for (int e = 1; e <= static_cast<int>(r.members.size()); ++e) {
    const double stress = r.members[e - 1].stress.value;
    if (stress > 0 && (tension == 0 || stress > r.members[tension - 1].stress.value)) tension = e;
    if (stress < 0 && (compression == 0 || stress < r.members[compression - 1].stress.value))
      compression = e;
  }
  for (const int member : {tension, compression}) {
    fields.push_back(member ? r.members[member - 1].stress.text : "");
    fields.push_back(member ? std::to_string(member) : "");
  }
  fields.push_back(std::to_string(std::count(r.buckles.begin(), r.buckles.end(), true)));
  fields.push_back(r.e0Text);
  fields.push_back(Number(r.ReactionSum(truss::kDirectionX)));
  fields.push_back(Number(r.ReactionSum(truss::kDirectionZ)));
  return fields;
}

// The columns in order: a column added here is added to every row, which
// leaves it empty when the report has no results.
const std::vector<std::string>& Columns() {
  static const std::vector<std::string> columns{"model",
                                                "status",
                                                "colour",
                                                "indeterminacy",
                                                "largest displacement (mm)",
                                                "at node",
                                                "largest tension stress (N/mm^2)",
                                                "in member",
                                                "largest compression stress (N/mm^2)",
                                                "in member",
                                                "buckling members",
                                                "E0 (N/mm^2)",
                                                "reaction sum x (N)",
                                                "reaction sum z (N)"};
  return columns;
}

}  // namespace

std::string SummaryHeader(bool withCheck) {
  std::vector<std::string> columns = Columns();
  if (withCheck) columns.insert(columns.end(), {"largest ratio", "in member", "members that fail"});
  return truss::CsvRow(columns);
}

std::string SummaryRow(const ModelRun& run, bool withCheck) {
  std::vector<std::string> fields{truss::TextCell(run.file), truss::TextCell(run.status),
                                  truss::TextCell(run.colour)};
  if (run.results) {
    const std::vector<std::string> results = ResultFields(*run.results);
    fields.insert(fields.end(), results.begin(), results.end());
  } else {
    fields.resize(Columns().size());
  }
  if (withCheck) {
    std::size_t largest = 0;
    for (std::size_t e = 1; e < run.ratios.size(); ++e)
      if (run.ratios[e] > run.ratios[largest]) largest = e;
    const bool checked = run.results && !run.ratios.empty();
    fields.push_back(checked ? truss::design::CheckNumber(run.ratios[largest]) : "");
    fields.push_back(checked ? std::to_string(largest + 1) : "");
    // A member can fail below ratio 1, by slenderness: the ratio alone does
    // not say whether the model's members all pass.
    std::string failing;
    for (const int member : run.failing)
      failing += (failing.empty() ? "" : " ") + std::to_string(member);
    fields.push_back(checked ? failing : "");
  }
  return truss::CsvRow(fields);
}

}  // namespace truss::runs
