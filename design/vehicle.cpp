// The vehicle: its axles read from text, its response at a position, and the
// extremes over its crossing from the corners and jumps of the response.
#include "design/vehicle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "model/number_reading.h"
#include "model/unreachable.h"

namespace truss::design {
namespace {

// A decimal number in full: an optional sign, digits with an optional point,
// an optional exponent; finite.
std::optional<double> Decimal(std::string_view text) {
  const FullNumber number = ReadFullNumber(text, Signs::kOne);
  if (!number) return std::nullopt;
  return number.value;
}

// Positions closer than this to a path node's are taken as that node's, so
// that an axle put on a node by a sum or difference of offsets stands on it
// whatever the rounding. The scale is the deck's: an axle far behind the
// others must not merge the deck's own positions.
double Tolerance(const InfluenceLines& lines) { return 1e-9 * std::max(1.0, lines.Length()); }

// s moved onto the nearest path node's position when within tolerance.
double Snapped(const std::vector<double>& positions, double s, double tolerance) {
  const auto after = std::lower_bound(positions.begin(), positions.end(), s);
  if (after != positions.end() && *after - s <= tolerance) return *after;
  if (after != positions.begin() && s - *(after - 1) <= tolerance) return *(after - 1);
  return s;
}

bool OnPath(double s, double length, Side side) {
  switch (side) {
    case Side::kJustBefore:  // the axle stood a little nearer the start
      return s > 0 && s <= length;
    case Side::kAt:
      return s >= 0 && s <= length;
    case Side::kJustAfter:
      return s >= 0 && s < length;
  }
  Unreachable();
}

// Every quantity with each axle at its position along the path (already
// snapped), on the given side of that position.
std::vector<double> ResponseWithAxlesAt(const InfluenceLines& lines, const Vehicle& vehicle,
                                        const std::vector<double>& axleAt, Side side) {
  const std::vector<double>& positions = lines.positions;
  const double length = lines.Length();
  // Each axle on the path shares its load between the path nodes either side.
  std::vector<double> nodeLoads(positions.size(), 0.0);
  for (std::size_t i = 0; i < vehicle.axles.size(); ++i) {
    const double s = axleAt[i];
    if (!OnPath(s, length, side)) continue;
    const double load = vehicle.axles[i].load;
    const std::size_t j = static_cast<std::size_t>(
        std::lower_bound(positions.begin(), positions.end(), s) - positions.begin());
    if (positions[j] == s || j == 0) {
      nodeLoads[j] += load;
    } else {
      const double t = (s - positions[j - 1]) / (positions[j] - positions[j - 1]);
      nodeLoads[j - 1] += load * (1 - t);
      nodeLoads[j] += load * t;
    }
  }
  std::vector<double> response;
  response.reserve(lines.quantities.size());
  for (const Quantity& q : lines.quantities) {
    double sum = 0;
    for (std::size_t k = 0; k < nodeLoads.size(); ++k)
      if (nodeLoads[k] != 0) sum += nodeLoads[k] * q.ordinates[k];
    response.push_back(sum);
  }
  return response;
}

}  // namespace

VehicleParse ParseVehicle(std::string_view text) {
  VehicleParse parse;
  if (text.empty()) return parse;
  int number = 0;
  double total = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    ++number;
    const std::size_t at = item.find('@');
    const std::optional<double> load =
        at == std::string_view::npos ? std::nullopt : Decimal(item.substr(0, at));
    const std::optional<double> offset =
        at == std::string_view::npos ? std::nullopt : Decimal(item.substr(at + 1));
    if (!load || !offset) return {VehicleFault::kNotAnAxle, number, {}};
    if (!(*load > 0)) return {VehicleFault::kLoadNotPositive, number, {}};
    if (number == 1 && *offset != 0) return {VehicleFault::kFirstOffsetNotZero, 1, {}};
    if (number > 1 && !(*offset > parse.vehicle.axles.back().offset))
      return {VehicleFault::kOffsetNotIncreasing, number, {}};
    total += *load;
    if (!std::isfinite(total)) return {VehicleFault::kLoadSumNotFinite, number, {}};
    parse.vehicle.axles.push_back({*load, *offset});
  }
  parse.fault = VehicleFault::kNone;
  return parse;
}

std::string VehicleFaultText(const VehicleParse& parse) {
  const std::string axle = "axle " + std::to_string(parse.axle) + ": ";
  switch (parse.fault) {
    case VehicleFault::kNone:
      return {};
    case VehicleFault::kEmpty:
      return "no axle given";
    case VehicleFault::kNotAnAxle:
      return axle + "not LOAD@OFFSET, two decimal numbers";
    case VehicleFault::kLoadNotPositive:
      return axle + "the load is not positive";
    case VehicleFault::kFirstOffsetNotZero:
      return axle + "the front axle's offset is not 0";
    case VehicleFault::kOffsetNotIncreasing:
      return axle + "not behind the axle before it";
    case VehicleFault::kLoadSumNotFinite:
      return axle + "the loads up to it add up to more than a number holds";
  }
  Unreachable();
}

std::vector<double> ResponseAt(const InfluenceLines& lines, const Vehicle& vehicle, double front,
                               Side side) {
  const double tolerance = Tolerance(lines);
  std::vector<double> axleAt;
  for (const Axle& axle : vehicle.axles)
    axleAt.push_back(Snapped(lines.positions, front - axle.offset, tolerance));
  return ResponseWithAxlesAt(lines, vehicle, axleAt, side);
}

std::vector<Envelope> VehicleEnvelope(const InfluenceLines& lines, const Vehicle& vehicle) {
  const std::vector<double>& positions = lines.positions;
  const double length = lines.Length();
  const double tolerance = Tolerance(lines);

  // The corners: axle k on path node j, the two ends among them. While the
  // front's position keeps the deck's digits the axles stand where ResponseAt
  // puts them (the front's position less their offsets), so that the value
  // stated is the response at the position stated. Farther along the travel
  // the front has lost those digits: the axles stand at the node's position
  // plus the difference of the offsets, which is exact or rounded on the
  // deck's scale whenever both axles are near the deck.
  const double keepsDigits = tolerance / (4 * std::numeric_limits<double>::epsilon());
  struct Corner {
    std::size_t axle = 0, node = 0;
    double front = 0;  // the front axle's position, as far as a double holds it
  };
  std::vector<Corner> corners;
  for (std::size_t k = 0; k < vehicle.axles.size(); ++k)
    for (std::size_t j = 0; j < positions.size(); ++j)
      corners.push_back({k, j, positions[j] + vehicle.axles[k].offset});
  std::stable_sort(corners.begin(), corners.end(),
                   [](const Corner& a, const Corner& b) { return a.front < b.front; });

  std::vector<Envelope> envelope;
  bool first = true;
  const auto take = [&](const std::vector<double>& axleAt, double front, Side side) {
    const std::vector<double> values = ResponseWithAxlesAt(lines, vehicle, axleAt, side);
    if (first) {
      envelope.assign(values.size(), {});
      for (std::size_t q = 0; q < values.size(); ++q)
        envelope[q] = {{values[q], front, side}, {values[q], front, side}};
      first = false;
      return;
    }
    for (std::size_t q = 0; q < values.size(); ++q) {
      if (values[q] > envelope[q].largest.value) envelope[q].largest = {values[q], front, side};
      if (values[q] < envelope[q].smallest.value) envelope[q].smallest = {values[q], front, side};
    }
  };
  std::vector<double> axleAt(vehicle.axles.size());
  for (const Corner& corner : corners) {
    const double offset = vehicle.axles[corner.axle].offset;
    // An axle entering (at the start) or leaving (at the end) of the path here.
    bool entering = false, leaving = false;
    for (std::size_t i = 0; i < vehicle.axles.size(); ++i) {
      const double s = corner.front <= keepsDigits
                           ? corner.front - vehicle.axles[i].offset
                           : positions[corner.node] + (offset - vehicle.axles[i].offset);
      axleAt[i] = i == corner.axle ? positions[corner.node] : Snapped(positions, s, tolerance);
      entering = entering || axleAt[i] == 0;
      leaving = leaving || axleAt[i] == length;
    }
    // The vehicle starts with its front axle on the first node: nothing before.
    const bool start = corner.axle == 0 && corner.node == 0;
    if (entering && !start) take(axleAt, corner.front, Side::kJustBefore);
    take(axleAt, corner.front, Side::kAt);
    if (leaving) take(axleAt, corner.front, Side::kJustAfter);
  }
  return envelope;
}

}  // namespace truss::design
