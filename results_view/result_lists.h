// The three result lists beside the pictures, and the buckling test that
// marks the stress list.
#pragma once

#include <optional>
#include <string>

#include "results/results_data.h"

namespace truss {

inline constexpr const char* kStressListHeading = " Stress (N/mm^2)";
inline constexpr const char* kAxialForceListHeading = " Axial Force (N)";
inline constexpr const char* kDisplacementListHeading = " z-Displacement (mm)";
inline constexpr const char* kBucklingMark = "(*)";

// A list heading followed by two line breaks.
std::string ListHeading(const char* heading);

// One list line: the item number right-aligned in four columns, five blanks,
// the untrimmed StrForm of the value in single precision, the mark, CR LF.
std::string ListLine(int item, double value, bool marked = false);

// The Euler stress of a pin-ended member in units of the current E0:
// -(kPiApprox^2) YoungRatio E0 SecondMoment / Area / L / L. None for a member
// of zero area or zero length.
std::optional<double> BucklingStress(const ResultsData& data, int element, double e0);

// A member buckles when its stress lies strictly below its buckling stress.
bool Buckles(const ResultsData& data, int element, double e0);

}  // namespace truss
