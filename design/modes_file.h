// modes.csv and buckling.csv: the modes of vibration and of buckling with
// their shapes, as spreadsheets read them (CR LF, numbers as the report
// writes them), and their reading back for the pictures and the report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/buckling.h"
#include "design/modes.h"

namespace truss::design {

inline constexpr const char* kModesFileName = "modes.csv";
inline constexpr const char* kBucklingFileName = "buckling.csv";

// "mode,frequency (Hz),period (s),effective mass x (%),effective mass z (%)",
// then "node 1 x (mm),node 1 z (mm)" and so on for every node; a row per mode.
std::string ModesCsv(const std::vector<Mode>& modes, int nodeCount);
// "mode,alpha", then the shape's columns; a row per positive factor.
std::string BucklingCsv(const std::vector<BucklingMode>& modes, int nodeCount);

struct [[nodiscard]] ModesRead {
  bool ok = false;
  std::string message;  // "line 3: ...", when !ok
  explicit operator bool() const { return ok; }
  int nodeCount = 0;
  std::vector<Mode> modes;
};
ModesRead ReadModesCsv(std::string_view text);

struct [[nodiscard]] BucklingRead {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
  int nodeCount = 0;
  std::vector<BucklingMode> modes;
};
BucklingRead ReadBucklingCsv(std::string_view text);

}  // namespace truss::design
