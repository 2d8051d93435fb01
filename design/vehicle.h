// A vehicle of point axle loads travelling along an influence line's path,
// and the extremes of every quantity as it crosses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design/influence.h"

namespace truss::design {

struct Axle {
  double load = 0;    // N, positive, in the influence lines' direction
  double offset = 0;  // mm behind the front axle
  bool operator==(const Axle&) const = default;
};

// Axles front first: the first offset 0, the others increasing.
struct Vehicle {
  std::vector<Axle> axles;
  // How far the front axle travels, from the path's first node until the
  // last axle stands on its last node.
  double Travel(double pathLength) const {
    return axles.empty() ? pathLength : pathLength + axles.back().offset;
  }
};

enum class VehicleFault {
  kNone,
  kEmpty,                // no axle
  kNotAnAxle,            // axle: not LOAD@OFFSET with two numbers
  kLoadNotPositive,      // axle
  kFirstOffsetNotZero,   // the front axle's offset
  kOffsetNotIncreasing,  // axle: not behind the one before it
  kLoadSumNotFinite,     // axle: the loads up to it add up past the largest double
};
struct [[nodiscard]] VehicleParse {
  VehicleFault fault = VehicleFault::kEmpty;
  int axle = 0;  // 1-based, the axle the fault names
  Vehicle vehicle;
  explicit operator bool() const { return fault == VehicleFault::kNone; }
};
// "50000@0,50000@1500": axles in order, each its load (N) and its offset
// (mm) as decimal numbers (an optional sign, digits, an optional point and
// exponent), finite.
VehicleParse ParseVehicle(std::string_view text);
// "axle 2: the load is not positive", ...; empty for none.
std::string VehicleFaultText(const VehicleParse& parse);

// Which side of a position a value belongs to: at a jump, where an axle
// enters or leaves the path, the value just before the position and just
// after it differ from the value at it.
enum class Side { kJustBefore, kAt, kJustAfter };

// Every quantity of the lines (in their order) with the front axle at front.
// An axle loads the deck only while it stands on the path, its ends included.
std::vector<double> ResponseAt(const InfluenceLines& lines, const Vehicle& vehicle, double front,
                               Side side = Side::kAt);

struct Extreme {
  double value = 0;
  double front = 0;  // the front axle's position giving it, mm
  Side side = Side::kAt;
  bool operator==(const Extreme&) const = default;
};
struct Envelope {
  Extreme largest, smallest;
};

// The largest and smallest value of every quantity while the front axle
// travels from the path's first node until the last axle has left the last
// one. The response is linear between the positions where an axle stands on
// a path node, and jumps where an axle with a non-zero end ordinate enters or
// leaves; every such position is evaluated (at a jump on both sides), so the
// extremes are exact. Of equal extremes the first on the way wins.
std::vector<Envelope> VehicleEnvelope(const InfluenceLines& lines, const Vehicle& vehicle);

}  // namespace truss::design
