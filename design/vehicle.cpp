// The vehicle: its axles read from text, its response at a position, and the
// extremes over its crossing from the corners and jumps of the response.
#include "design/vehicle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// Positions closer than this to a path node's are taken as that node's: a
// front axle placed at a node's position plus an offset puts the axle back on
// the node whatever the rounding of the sum.
double Tolerance(const InfluenceLines& lines, const Vehicle& vehicle) {
  return 1e-9 * std::max(1.0, vehicle.Travel(lines.Length()));
}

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

}  // namespace

VehicleParse ParseVehicle(std::string_view text) {
  VehicleParse parse;
  if (text.empty()) return parse;
  int number = 0;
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
  }
  Unreachable();
}

std::vector<double> ResponseAt(const InfluenceLines& lines, const Vehicle& vehicle, double front,
                               Side side) {
  const std::vector<double>& positions = lines.positions;
  const double length = lines.Length();
  const double tolerance = Tolerance(lines, vehicle);
  // Each axle on the path shares its load between the path nodes either side.
  std::vector<double> nodeLoads(positions.size(), 0.0);
  for (const Axle& axle : vehicle.axles) {
    const double s = Snapped(positions, front - axle.offset, tolerance);
    if (!OnPath(s, length, side)) continue;
    const std::size_t j = static_cast<std::size_t>(
        std::lower_bound(positions.begin(), positions.end(), s) - positions.begin());
    if (positions[j] == s || j == 0) {
      nodeLoads[j] += axle.load;
    } else {
      const double t = (s - positions[j - 1]) / (positions[j] - positions[j - 1]);
      nodeLoads[j - 1] += axle.load * (1 - t);
      nodeLoads[j] += axle.load * t;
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

std::vector<Envelope> VehicleEnvelope(const InfluenceLines& lines, const Vehicle& vehicle) {
  const double length = lines.Length();
  const double travel = vehicle.Travel(length);
  const double tolerance = Tolerance(lines, vehicle);

  // The corners: an axle on a path node; the two ends among them.
  std::vector<double> fronts;
  for (const Axle& axle : vehicle.axles)
    for (const double s : lines.positions)
      if (const double front = s + axle.offset; front >= 0 && front <= travel + tolerance)
        fronts.push_back(std::min(front, travel));
  std::sort(fronts.begin(), fronts.end());
  std::vector<double> distinct;
  for (const double front : fronts)
    if (distinct.empty() || front - distinct.back() > tolerance) distinct.push_back(front);

  std::vector<Envelope> envelope;
  bool first = true;
  const auto take = [&](double front, Side side) {
    const std::vector<double> values = ResponseAt(lines, vehicle, front, side);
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
  for (const double front : distinct) {
    // An axle entering (at the start) or leaving (at the end) of the path here.
    bool entering = false, leaving = false;
    for (const Axle& axle : vehicle.axles) {
      const double s = Snapped(lines.positions, front - axle.offset, tolerance);
      entering = entering || s == 0;
      leaving = leaving || s == length;
    }
    // The vehicle starts with its front axle on the first node: nothing before.
    if (entering && front > 0) take(front, Side::kJustBefore);
    take(front, Side::kAt);
    if (leaving) take(front, Side::kJustAfter);
  }
  return envelope;
}

}  // namespace truss::design
