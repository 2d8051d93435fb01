// A vehicle crossing an influence line: its axles read from text, and its
// extremes against a stepped search of every millimetre, with the jumps
// where an axle enters or leaves a path that does not end at supports.
#include "design/vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/influence.h"
#include "model/data_file.h"

namespace truss::design {
namespace {

InfluenceLines PrattLines(const std::vector<int>& path) {
  PanelTexts panel;
  const DataFileReadResult read =
      ReadDataFile(std::string(FENRIK_EXAMPLES_DIR) + "/pratt-bridge.dat", panel);
  EXPECT_TRUE(read) << read.message;
  const ParseResult parsed =
      ParseDataFile(FormatDataFile(panel).content, ElementRecord::WithSecondMoment, {});
  InfluenceOutcome outcome = ComputeInfluence(parsed.model, path, kDirectionZ);
  EXPECT_TRUE(outcome);
  return outcome.lines;
}

std::size_t IndexOf(const InfluenceLines& lines, QuantityKind kind, int number) {
  for (std::size_t i = 0; i < lines.quantities.size(); ++i)
    if (lines.quantities[i].kind == kind && lines.quantities[i].number == number &&
        (kind == QuantityKind::kMemberForce || lines.quantities[i].direction == kDirectionZ))
      return i;
  ADD_FAILURE() << "no quantity " << number;
  return 0;
}

TEST(VehicleTest, ReadsAxlesAndSaysWhichOneIsWrong) {
  const VehicleParse two = ParseVehicle("50000@0,25000.5@1500");
  ASSERT_TRUE(two);
  EXPECT_EQ(two.vehicle.axles, (std::vector<Axle>{{50000, 0}, {25000.5, 1500}}));
  EXPECT_EQ(ParseVehicle("1.2E4@0,+3e3@2.5E3").vehicle.axles,
            (std::vector<Axle>{{12000, 0}, {3000, 2500}}));

  const struct {
    const char* text;
    VehicleFault fault;
    int axle;
  } refused[] = {
      {"", VehicleFault::kEmpty, 0},
      {"50000", VehicleFault::kNotAnAxle, 1},
      {"50000@0,", VehicleFault::kNotAnAxle, 2},
      {"50000@0,x@10", VehicleFault::kNotAnAxle, 2},
      {"50000@0, 1@10", VehicleFault::kNotAnAxle, 2},
      {"5e400@0", VehicleFault::kNotAnAxle, 1},
      {"50000@0@1", VehicleFault::kNotAnAxle, 1},
      {"0@0", VehicleFault::kLoadNotPositive, 1},
      {"50000@0,-1@100", VehicleFault::kLoadNotPositive, 2},
      {"50000@100", VehicleFault::kFirstOffsetNotZero, 1},
      {"1@0,1@1500,1@1500", VehicleFault::kOffsetNotIncreasing, 3},
      {"1@0,1@-5", VehicleFault::kOffsetNotIncreasing, 2},
      {"1e308@0,1e308@10,1@20", VehicleFault::kLoadSumNotFinite, 2},
  };
  for (const auto& c : refused) {
    const VehicleParse parse = ParseVehicle(c.text);
    EXPECT_FALSE(parse) << c.text;
    EXPECT_EQ(parse.fault, c.fault) << c.text;
    EXPECT_EQ(parse.axle, c.axle) << c.text;
  }
}

// Every quantity's extremes against the response at every millimetre of the
// front axle's way (one more at the end, where the last axle has left): no
// step exceeds them, and the nearest step comes within the slope times half
// a millimetre. The value stated is the response at the position stated.
void ExpectEnvelopeAgainstSteps(const InfluenceLines& lines, const Vehicle& vehicle) {
  const std::vector<Envelope> envelope = VehicleEnvelope(lines, vehicle);
  ASSERT_EQ(envelope.size(), lines.quantities.size());
  const int steps = static_cast<int>(vehicle.Travel(lines.Length())) + 1;
  std::vector<double> largest(envelope.size(), -INFINITY), smallest(envelope.size(), INFINITY);
  for (int x = 0; x <= steps; ++x) {
    const std::vector<double> r = ResponseAt(lines, vehicle, x);
    for (std::size_t q = 0; q < r.size(); ++q) {
      largest[q] = std::max(largest[q], r[q]);
      smallest[q] = std::min(smallest[q], r[q]);
    }
  }
  double load = 0;
  for (const Axle& a : vehicle.axles) load += a.load;
  for (std::size_t q = 0; q < envelope.size(); ++q) {
    const Quantity& quantity = lines.quantities[q];
    double slope = 0;  // the steepest the response can change per mm
    for (std::size_t k = 1; k < lines.positions.size(); ++k)
      slope = std::max(slope, std::fabs(quantity.ordinates[k] - quantity.ordinates[k - 1]) /
                                  (lines.positions[k] - lines.positions[k - 1]));
    const double within = load * slope + 1e-9 * load;
    const std::string name = "quantity " + std::to_string(q);
    EXPECT_GE(envelope[q].largest.value, largest[q] - 1e-9 * load) << name;
    EXPECT_LE(envelope[q].largest.value, largest[q] + within) << name;
    EXPECT_LE(envelope[q].smallest.value, smallest[q] + 1e-9 * load) << name;
    EXPECT_GE(envelope[q].smallest.value, smallest[q] - within) << name;
    for (const Extreme& e : {envelope[q].largest, envelope[q].smallest})
      EXPECT_NEAR(ResponseAt(lines, vehicle, e.front, e.side)[q], e.value, 1e-9 * load) << name;
  }
}

TEST(VehicleTest, ExtremesAreThoseOfEveryMillimetre) {
  const struct {
    std::vector<int> path;
    const char* vehicle;
  } cases[] = {
      {{1, 2, 3, 4, 5, 6, 7}, "40000@0,60000@1300,60000@2700"},
      {{1, 2, 3, 4, 5, 6, 7}, "50000@0"},
      // Ends off the supports: every member jumps as an axle enters or leaves.
      {{2, 3, 4, 5, 6}, "30000@0,70000@4200,20000@4700,50000@11000"},
      {{6, 5, 4, 3, 2}, "30000@0,70000@4200"},
      // Longer than the path, axles over a node at once.
      {{1, 2, 3, 4}, "10000@0,10000@3000,10000@6000,10000@9000,10000@12000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vehicle);
    const VehicleParse vehicle = ParseVehicle(c.vehicle);
    ASSERT_TRUE(vehicle);
    ExpectEnvelopeAgainstSteps(PrattLines(c.path), vehicle.vehicle);
  }
}

TEST(VehicleTest, AJumpIsTakenOnBothSidesAndTheFirstPositionWins) {
  // The inner deck, nodes 2..6 (12 m): node 1's reaction is -5/6 at the
  // start and -1/6 at the end, 0 once the axle has left.
  const InfluenceLines lines = PrattLines({2, 3, 4, 5, 6});
  const Vehicle one{{{60000, 0}}};
  const std::vector<Envelope> envelope = VehicleEnvelope(lines, one);
  const Envelope& reaction = envelope[IndexOf(lines, QuantityKind::kReaction, 1)];
  EXPECT_NEAR(reaction.smallest.value, -50000, 1e-3);
  EXPECT_EQ(reaction.smallest.front, 0);
  EXPECT_EQ(reaction.largest.value, 0);
  EXPECT_EQ(reaction.largest.front, 12000);
  EXPECT_EQ(reaction.largest.side, Side::kJustAfter);
  EXPECT_NEAR(ResponseAt(lines, one, 12000)[IndexOf(lines, QuantityKind::kReaction, 1)], -10000,
              1e-3);

  // A second axle 2 m behind: on entering it adds 60000 x -5/6 at once, so
  // just before the 2 m position the reaction is the front axle's alone.
  const Vehicle two{{{60000, 0}, {60000, 2000}}};
  const std::size_t r1 = IndexOf(lines, QuantityKind::kReaction, 1);
  const double before = ResponseAt(lines, two, 2000, Side::kJustBefore)[r1];
  const double at = ResponseAt(lines, two, 2000, Side::kAt)[r1];
  EXPECT_NEAR(before, 60000 * -(5. / 6 - 2000. / 18000), 1e-3);
  EXPECT_NEAR(at - before, 60000 * -5. / 6, 1e-3);

  // A symmetric line and vehicle: the peak reached at two positions, the
  // first taken.
  InfluenceLines peak;
  peak.path = {1, 2, 3};
  peak.positions = {0, 1000, 2000};
  peak.quantities = {{QuantityKind::kMemberForce, 1, kDirectionZ, {0, 1, 0}}};
  const Vehicle pair{{{5, 0}, {5, 1000}}};
  const Envelope top = VehicleEnvelope(peak, pair)[0];
  EXPECT_EQ(top.largest.value, 5);
  EXPECT_EQ(top.largest.front, 1000);
  EXPECT_EQ(ResponseAt(peak, pair, 2000)[0], 5);
  EXPECT_EQ(top.smallest.value, 0);
  EXPECT_EQ(top.smallest.front, 0);
}

// An axle however far behind the others acts alone while the first is on the
// deck: the extremes are those of the axles each crossing alone.
TEST(VehicleTest, AnAxleFarBehindActsAlone) {
  const InfluenceLines lines = PrattLines({2, 3, 4, 5, 6});
  const Vehicle front{{{40000, 0}}}, back{{{60000, 0}}};
  const std::vector<Envelope> alone[] = {VehicleEnvelope(lines, front),
                                         VehicleEnvelope(lines, back)};
  for (const double offset : {3e12, 1e17, 1e300}) {
    SCOPED_TRACE(offset);
    const std::vector<Envelope> both =
        VehicleEnvelope(lines, Vehicle{{{40000, 0}, {60000, offset}}});
    ASSERT_EQ(both.size(), lines.quantities.size());
    for (std::size_t q = 0; q < both.size(); ++q) {
      EXPECT_EQ(both[q].largest.value,
                std::max(alone[0][q].largest.value, alone[1][q].largest.value))
          << "quantity " << q;
      EXPECT_EQ(both[q].smallest.value,
                std::min(alone[0][q].smallest.value, alone[1][q].smallest.value))
          << "quantity " << q;
    }
  }
}

// Offsets that put an axle on the path's end node only up to rounding
// (0.1 + 0.2 is not 0.3) still give the jump there on both sides.
TEST(VehicleTest, AnAxleOnANodeUpToRoundingTakesTheJump) {
  InfluenceLines end;
  end.path = {1, 2, 3};
  end.positions = {0, 0.1, 0.3};
  end.quantities = {{QuantityKind::kMemberForce, 1, kDirectionZ, {0, 0, 1}}};
  const Vehicle two{{{1, 0}, {2, 0.2}}};
  const double front = 0.1 + 0.2;  // the back axle on node 2, the front one on node 3
  EXPECT_EQ(ResponseAt(end, two, front, Side::kJustBefore)[0], 1);
  EXPECT_EQ(ResponseAt(end, two, front, Side::kAt)[0], 1);
  EXPECT_EQ(ResponseAt(end, two, front, Side::kJustAfter)[0], 0);
  const Envelope envelope = VehicleEnvelope(end, two)[0];
  EXPECT_EQ(envelope.largest.value, 2);  // the back axle on the end node
  EXPECT_EQ(envelope.smallest.value, 0);
}

}  // namespace
}  // namespace truss::design
