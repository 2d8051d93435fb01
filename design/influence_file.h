// influence.csv and vehicle.csv: the influence table and a vehicle's extremes
// as spreadsheets read them (RFC 4180, CR LF, numbers as the report writes
// them), and their reading back for the plots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/influence.h"
#include "design/vehicle.h"

namespace truss::design {

inline constexpr const char* kInfluenceFileName = "influence.csv";
inline constexpr const char* kVehicleFileName = "vehicle.csv";

// "member 8 force", "node 1 z reaction", "node 4 z displacement".
std::string QuantityName(const Quantity& q);
// "N" or "mm".
const char* QuantityUnit(const Quantity& q);

// A header "quantity," and one column per path node ("node 2 (s=3000)"),
// then a row per quantity ("member 8 force (N per N)").
std::string InfluenceCsv(const InfluenceLines& lines);

// "quantity,largest,front axle at (mm),smallest,front axle at (mm)", a row
// per quantity ("member 8 force (N)"), members only those listed (all when
// members is empty); after an empty line the vehicle's axles, for drawing it.
std::string VehicleCsv(const InfluenceLines& lines, const Vehicle& vehicle,
                       const std::vector<Envelope>& envelope, const std::vector<int>& members);

struct [[nodiscard]] InfluenceRead {
  bool ok = false;
  std::string message;  // "line 3: ...", when !ok
  explicit operator bool() const { return ok; }
  InfluenceLines lines;  // path, positions and quantities as written
};
InfluenceRead ReadInfluenceCsv(std::string_view text);

struct VehicleRow {
  std::string quantity;  // as written, "member 8 force (N)"
  double largest = 0, largestAt = 0, smallest = 0, smallestAt = 0;
};
struct [[nodiscard]] VehicleRead {
  bool ok = false;
  std::string message;  // "line 3: ...", when !ok
  explicit operator bool() const { return ok; }
  std::vector<VehicleRow> rows;
  Vehicle vehicle;
};
VehicleRead ReadVehicleCsv(std::string_view text);

}  // namespace truss::design
