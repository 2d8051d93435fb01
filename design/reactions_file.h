// reactions.csv: per combination, each supported direction's reaction from
// the analysis, the share of the self-weight that falls straight into it
// (the members' halves at a node fixed in z, which no analysis carries), and
// their sum. Every force is the support's force on the truss, z down, as
// Truss.csv prints it: a bearing holding the truss up has a negative z.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/analysed_truss.h"
#include "design/self_weight.h"

namespace truss::design {

inline constexpr const char* kReactionsFileName = "reactions.csv";

struct ReactionRow {
  std::string combination;  // empty for a single analysis
  int node = 0;
  char direction = 'z';   // 'x' or 'z'
  double analysis = 0;    // N, from the report
  double selfWeight = 0;  // N
  double total = 0;       // N
};

// A row per supported direction in node order, x before z. shares are the
// weights (N, downward) going into supports fixed in z.
std::vector<ReactionRow> ReactionsOf(const std::string& combination, const AnalysedTruss& analysis,
                                     std::span<const SupportShare> shares);

std::string ReactionsCsv(std::span<const ReactionRow> rows);
struct [[nodiscard]] ReactionsFileRead {
  bool ok = false;
  std::size_t line = 0;  // the first line that is wrong, when !ok
  explicit operator bool() const { return ok; }
  std::vector<ReactionRow> rows;
};
ReactionsFileRead ReadReactionsCsv(std::string_view text);

}  // namespace truss::design
