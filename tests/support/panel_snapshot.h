// Every text, flag and value of the panels as one comparable string.
#pragma once

#include <sstream>
#include <string>

#include "model/panel_texts.h"

namespace truss::testing {

inline std::string Snapshot(const PanelTexts& p) {
  std::ostringstream s;
  s.precision(17);
  s << "E0 " << p.E0Text() << " = " << p.E0Value() << "; ind " << p.IndeterminacyText() << "\n";
  for (int r = 1; r <= kMaxNodes; ++r) {
    const NodeRow& n = p.Node(r);
    s << "N" << r << " [" << n.x << "][" << n.z << "] " << n.fixX << n.fixZ << " [" << n.loadX
      << "][" << n.loadZ << "]\n";
  }
  for (int r = 1; r <= kMaxElements; ++r) {
    const ElementRow& e = p.ElementAt(r);
    s << "E" << r << " [" << e.left << "][" << e.right << "][" << e.area << "][" << e.secondMoment
      << "][" << e.youngRatio << "]\n";
  }
  return s.str();
}

}  // namespace truss::testing
