// The lines of the three result lists and the buckling test.
#include "results_view/result_lists.h"

#include <cmath>

#include "model/number_forms.h"
#include "results_view/plot_geometry.h"

namespace truss {

// Formats the text lines of the result lists and decides which members get the buckling mark.
// Buckles compares a member's stress with the limit from BucklingStress; its answer can serve as
// ListLine's marked argument.
std::string ListHeading(const char* heading) { return std::string(heading) + "\r\n\r\n"; }

std::string ListLine(int item, double value, bool marked) {
  // The item right-aligned in four columns; a longer one keeps its last four.
  const FormText text = StrFormText(static_cast<std::int16_t>(item), Trim::Yes);
  const std::string_view number = text;
  std::string line;
  line.reserve(32);
  if (number.size() < 4) line.append(4 - number.size(), ' ');
  // Item 7 becomes "   7", while 12345 would show as "2345".
  line += number.substr(number.size() > 4 ? number.size() - 4 : 0);
  line += "     ";
  line += StrFormText(ToSingle(value));
  if (marked) line += kBucklingMark;
  line += "\r\n";
  return line;
}

std::optional<double> BucklingStress(const ResultsData& data, int element, double e0) {
  // Element and node numbers count from 1, the vectors from 0.
  const Element& e = data.elements[element - 1];
  const NodeCoord& l = data.nodes[e.left - 1];
  const NodeCoord& r = data.nodes[e.right - 1];
  const double length = std::sqrt((l.x - r.x) * (l.x - r.x) + (l.z - r.z) * (l.z - r.z));
  if (e.area == 0 || length == 0) return std::nullopt;
  // Negative because compression is negative, so the limit compares directly with memberStress.
  return -(kPiApprox * kPiApprox) * e.youngRatio * e0 * e.secondMoment / e.area / length / length;
}

bool Buckles(const ResultsData& data, int element, double e0) {
  const std::optional<double> critical = BucklingStress(data, element, e0);
  // With a limit of -50, a stress of -60 buckles and -50 does not; without a limit the answer is
  // false.
  return critical && data.members[element - 1].memberStress < *critical;
}

}  // namespace truss
