// The numbers of the analysis report: five significant digits, correctly
// rounded from the double the report's text reads as.
#pragma once

#include <string>
#include <vector>

namespace truss {

inline constexpr int kReportDigits = 5;

// The value rounded to five significant digits, halves to even on the exact
// binary value, without digit grouping: "-707.11", "0.47855", "0.012346",
// but never left of the decimal point: from 1e5 on the whole number rounded
// to units ("238125", "269875" for 269874.6, "4800000": a second moment
// reads as the model file holds it), and "1.2346e-05" below 1e-4 (and the
// exponent form from 1e21 on, where a double holds no units).
// Trailing zeros after the point are left out ("500", "0.25"). A value whose
// magnitude is below 1e-9 of columnLargest (the largest magnitude of its
// column) is printed as "0", and so is a zero of either sign.
std::string ReportNumber(double value, double columnLargest);

// The exact sum of numbers printed by ReportNumber, printed with as many
// decimals as the most precise of them ("500" + "-707.11" is "-207.11"), so
// that a sum in the report is the sum of what its table shows. Texts that
// are no number (the dash of an empty cell) count as nothing. Numbers beyond
// what 128 bits hold exactly (below 1e-30, above 1e18) are summed as doubles
// and the sum printed as ReportNumber prints it against largest.
std::string ReportSum(const std::vector<std::string>& printed, double largest);

}  // namespace truss
