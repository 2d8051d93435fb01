// The serviceability check of deflections: the largest |z displacement| of
// an analysis against a limit in mm or a fraction of the span, and
// deflection.csv, a row per serviceability combination.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/analysed_truss.h"
#include "model/truss_model.h"

namespace truss::design {

inline constexpr const char* kDeflectionFileName = "deflection.csv";

// A limit as given: millimetres, or span/N.
struct DeflectionLimit {
  bool ofSpan = false;
  double value = 0;  // mm, or N of span/N
};
// "25", "span/300"; none for anything else, a value not positive and finite
// included.
[[nodiscard]] std::optional<DeflectionLimit> ParseDeflectionLimit(std::string_view text);

// The span: the distance between the outermost nodes fixed in z (the least
// and the greatest x, the first of equals); none with fewer than two such
// nodes or when they coincide.
[[nodiscard]] std::optional<double> SupportSpan(std::span<const NodeCoord> nodes,
                                                std::span<const FixedDisplacement> fixed);
// The limit in mm for the model; none when it is span/N and the model has no
// span.
[[nodiscard]] std::optional<double> LimitMillimetres(const DeflectionLimit& limit,
                                                     std::span<const NodeCoord> nodes,
                                                     std::span<const FixedDisplacement> fixed);

// One combination's largest deflection.
struct DeflectionRow {
  std::string combination;  // the folder's name; empty for a single analysis
  int node = 0;             // the first node of the largest |uz|
  double uz = 0;            // mm, +z down
  double limit = 0;         // mm
  bool passes = true;       // |uz| <= limit
  double Ratio() const { return limit > 0 ? std::abs(uz) / limit : 0; }
};
DeflectionRow LargestDeflection(std::string combination, std::span<const double> uz, double limit);

// combination,node,uz (mm),limit (mm),passes; numbers as check.csv writes them.
std::string DeflectionCsv(std::span<const DeflectionRow> rows);
struct [[nodiscard]] DeflectionFileRead {
  bool ok = false;
  std::size_t line = 0;  // the first line that is wrong, when !ok
  explicit operator bool() const { return ok; }
  std::vector<DeflectionRow> rows;
};
DeflectionFileRead ReadDeflectionCsv(std::string_view text);

// "Deflection within the limit: largest 12.3 mm at node 4 in SLS1 (limit
// 60 mm)." or "Deflection beyond the limit in SLS1: 95.1 mm at node 4 (limit
// 60 mm)." (each failing combination, "; " apart).
std::string DeflectionLine(std::span<const DeflectionRow> rows);

}  // namespace truss::design
