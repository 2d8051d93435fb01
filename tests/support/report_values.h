// The numbers of a report's result sections, read as a spreadsheet would.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss::testing {

struct ReportValues {
  std::vector<std::pair<double, double>> displacements;  // per node: x, z
  std::vector<std::pair<double, double>> members;        // per element: N, stress
  std::vector<std::pair<double, double>> reactions;      // per node: x, z
  bool hasResults = false;
};

inline std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline ReportValues ParseReport(const std::string& text) {
  ReportValues values;
  std::vector<std::pair<double, double>>* section = nullptr;
  bool header = false;
  for (const std::string& line : ReportLines(text)) {
    if (line == "Displacements:")
      section = &values.displacements, header = true, values.hasResults = true;
    else if (line == "Tension/Stress")
      section = &values.members, header = true;
    else if (line == "Reaction (or Applied) forces:")
      section = &values.reactions, header = true;
    else if (header)
      header = false;  // the column heading
    else if (line.empty())
      section = nullptr;
    else if (section) {
      std::vector<std::string> fields;
      std::stringstream s(line);
      for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
      section->push_back({TextValue(fields.at(1)), TextValue(fields.at(2))});
    }
  }
  return values;
}

}  // namespace truss::testing
