// The three-node triangle: nodes (0,0), (1000,0), (500,-500), members 1-2,
// 2-3, 3-1, node 1 fixed in x and z, node 2 in z, a z load of 1000 at node 3.
#pragma once

#include "model/panel_texts.h"

namespace truss::testing {

inline void TypeTriangle(PanelTexts& panel) {
  const char* x[] = {"0", "1000", "500"};
  const char* z[] = {"0", "0", "-500"};
  for (int row = 1; row <= 3; ++row) {
    panel.SetText(row, NodeText::X, x[row - 1]);
    panel.SetText(row, NodeText::Z, z[row - 1]);
  }
  const char* left[] = {"1", "2", "3"};
  const char* right[] = {"2", "3", "1"};
  for (int row = 1; row <= 3; ++row) {
    panel.SetText(row, ElementText::Left, left[row - 1]);
    panel.SetText(row, ElementText::Right, right[row - 1]);
  }
  panel.SetFlag(1, NodeFlag::FixX, true);
  panel.SetFlag(1, NodeFlag::FixZ, true);
  panel.SetFlag(2, NodeFlag::FixZ, true);
  panel.SetText(3, NodeText::LoadZ, "1000");
}

inline constexpr const char* kTriangleDataFile =
    "Data (N mm)\r\n"
    "    3    3       200000\r\n"
    "         0         0\r\n"
    "      1000         0\r\n"
    "       500      -500\r\n"
    "    1    2   1.       10.     3.333\r\n"
    "    2    3   1.       10.     3.333\r\n"
    "    3    1   1.       10.     3.333\r\n"
    " 3 \r\n"
    " 1  1 \r\n"
    " 1  2 \r\n"
    " 2  2 \r\n"
    " 1 \r\n"
    " 3  2  1000 \r\n"
    "end\r\n";

}  // namespace truss::testing
