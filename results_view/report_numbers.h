// The numbers of the analysis report: five significant digits, correctly
// rounded from the double the report's text reads as.
#pragma once

#include <string>

namespace truss {

inline constexpr int kReportDigits = 5;

// The value rounded to five significant digits, halves to even on the exact
// binary value, without digit grouping: "-707.11", "0.47855", "157000",
// "4800000" (a second moment reads as the model file holds it), and
// "1.2346e+10" beyond the fixed form's reach (below 1e-4 or from 1e10 on).
// Trailing zeros after the point are left out ("500", "0.25"). A value whose
// magnitude is below 1e-9 of columnLargest (the largest magnitude of its
// column) is printed as "0", and so is a zero of either sign.
std::string ReportNumber(double value, double columnLargest);

}  // namespace truss
