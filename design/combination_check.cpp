// The governing combination of each member.
#include "design/combination_check.h"

namespace truss::design {

std::vector<MemberCheck> GoverningRows(std::span<const std::vector<MemberCheck>> checks,
                                       std::span<const std::string> names) {
  std::vector<MemberCheck> rows;
  if (checks.empty()) return rows;
  for (std::size_t j = 0; j < checks[0].size(); ++j) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < checks.size(); ++k) {
      const MemberCheck& a = checks[best][j];
      const MemberCheck& b = checks[k][j];
      if (a.passes != b.passes ? !b.passes : b.ratio > a.ratio) best = k;
    }
    rows.push_back(checks[best][j]);
    rows.back().combination = names[best];
  }
  return rows;
}

}  // namespace truss::design
