// A design checked under its combinations: every member against every
// ultimate combination, one row per member for the combination that governs
// it, and the deflections of the serviceability ones.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/deflection_check.h"
#include "design/load_combination.h"
#include "design/member_check.h"

namespace truss::design {

// What a design is analysed and checked under. With no ultimate combination
// the model's own loads (with the self-weight when asked) are the one
// analysis, which the deflection limit applies to as well.
struct DesignLoads {
  std::vector<LoadCombination> uls, sls;
  std::optional<DeflectionLimit> maxDeflection;
  bool Single() const { return uls.empty(); }
};

// Per member the row of the combination that governs it: a failing row
// before a passing one, then the largest ratio, ties to the first
// combination; each row's combination named. checks[k] belongs to names[k].
std::vector<MemberCheck> GoverningRows(std::span<const std::vector<MemberCheck>> checks,
                                       std::span<const std::string> names);

}  // namespace truss::design
