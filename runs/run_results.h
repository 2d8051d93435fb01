// The results of one completed run as its report holds them: the numbers in
// the report's own text beside their values, for summaries and envelopes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/results_data.h"

namespace truss::runs {

// A number of the report: its text without the blanks around it, and its value.
struct ReportNumber {
  std::string text;
  double value = 0;
};

struct NodeValues {
  ReportNumber x, z;
};

struct MemberValues {
  ReportNumber force, stress;
};

struct RunResults {
  truss::ResultsData data;  // as the results window reads the report
  std::string e0Text;       // the echoed modulus
  std::vector<NodeValues> displacements;
  std::vector<MemberValues> members;
  std::vector<NodeValues> reactions;           // reaction (or applied) forces per node
  std::vector<double> displacementMagnitudes;  // sqrt(ux^2 + uz^2) per node
  std::vector<bool> buckles;                   // per member, with the echoed E0

  int Indeterminacy() const;
  // Sums over the supported degrees of freedom (springs' and inclined
  // rollers' included), each counted once.
  double ReactionSum(std::int16_t direction) const;
};

// The results of a report as the one reader read it; none when its
// reactions did not read.
std::optional<RunResults> RunResultsOf(truss::ResultsData data);

}  // namespace truss::runs
