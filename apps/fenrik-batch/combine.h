// Load combinations: a model with the loads of several load cases of one
// truss, each times its factor, written as the panels would save it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "design/load_case_sum.h"

namespace fenrik::batch {

using LoadCase = truss::design::LoadCaseFile;

// Sums the cases (SumLoadCases: cases whose nodes, members, supports or E0
// differ from the first are refused with the first difference) and writes
// newPath through the data file writer, whose refusals apply. An existing
// non-empty newPath is replaced only with force. Exit status as Convert's (differing cases count as
// unreadable).
int Combine(const std::string& newPath, const std::vector<LoadCase>& cases, bool force,
            std::ostream& err);

}  // namespace fenrik::batch
