// influence.csv and vehicle.csv as written, and read back for the plots.
#include "design/influence_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace truss::design {
namespace {

// Two path nodes, one member, a reaction and the displacements.
InfluenceLines SmallLines() {
  // Each quantity holds one value per path node, in the order of path and positions. The values
  // cover the number forms of the table: negative, below one, whole and very small.
  InfluenceLines lines;
  lines.path = {2, 4};
  lines.positions = {0, 1500.5};
  lines.quantities = {
      {QuantityKind::kMemberForce, 8, kDirectionZ, {-0.5, 0.25}},
      {QuantityKind::kReaction, 1, kDirectionX, {-1, 1.5e-13}},
      {QuantityKind::kDisplacement, 2, kDirectionZ, {0.000125, 3e-5}},
      {QuantityKind::kDisplacement, 4, kDirectionZ, {3e-5, 2}},
  };
  return lines;
}

TEST(InfluenceFileTest, TablesAreWrittenAsSpreadsheetsReadThem) {
  const InfluenceLines lines = SmallLines();
  // Numbers lose the zero before the point, so -0.5 becomes "-.5", and small ones take an exponent
  // of two digits: 0.000125 becomes "1.25E-04".
  EXPECT_EQ(InfluenceCsv(lines),
            "quantity,node 2 (s=0),node 4 (s=1500.5)\r\n"
            "member 8 force (N per N),-.5,.25\r\n"
            "node 1 x reaction (N per N),-1,1.5E-13\r\n"
            "node 2 z displacement (mm per N),1.25E-04,3E-05\r\n"
            "node 4 z displacement (mm per N),3E-05,2\r\n");
  const Vehicle vehicle{{{50000, 0}, {25000, 1500}}};
  // One envelope per quantity, in the order of SmallLines, with the largest value first and then
  // the smallest. The side is not written: the -1 found just after 1500.5 gives "-1,1500.5", as it
  // would at that point.
  const std::vector<Envelope> envelope = {
      {{0.25, 3000, Side::kAt}, {-0.5, 0, Side::kAt}},
      {{1, 0, Side::kAt}, {-1, 1500.5, Side::kJustAfter}},
      {{2, 10, Side::kAt}, {0, 0, Side::kAt}},
      {{3, 20, Side::kAt}, {0, 0, Side::kAt}},
  };
  const std::string tail =
      "node 1 x reaction (N),1,0,-1,1500.5\r\n"
      "node 2 z displacement (mm),2,10,0,0\r\n"
      "node 4 z displacement (mm),3,20,0,0\r\n"
      "\r\n"
      "axle,load (N),behind the front axle (mm)\r\n"
      "1,50000,0\r\n"
      "2,25000,1500\r\n";
  const std::string header = "quantity,largest,front axle at (mm),smallest,front axle at (mm)\r\n";
  // An empty list of members means all of them, so member 8 has its row. The list {3, 5} below
  // lacks 8, and only that row goes: reactions, displacements and axles do not depend on the
  // choice.
  EXPECT_EQ(VehicleCsv(lines, vehicle, envelope, {}),
            header + "member 8 force (N),.25,3000,-.5,0\r\n" + tail);
  // Members chosen: the other members' rows go, the rest stay.
  EXPECT_EQ(VehicleCsv(lines, vehicle, envelope, {3, 5}), header + tail);
}

TEST(InfluenceFileTest, ReadsBackWhatWasWritten) {
  const InfluenceLines lines = SmallLines();
  const InfluenceRead read = ReadInfluenceCsv(InfluenceCsv(lines));
  ASSERT_TRUE(read) << read.message;
  // The comparison is exact, so the written digits must be enough to give back the same doubles,
  // 1.5e-13 among them.
  EXPECT_EQ(read.lines, lines);

  const Vehicle vehicle{{{50000, 0}, {25000, 1500}}};
  // Four equal envelopes, one for each quantity of SmallLines; as their numbers are the same, only
  // the first row is looked at in detail.
  const std::vector<Envelope> envelope(4, {{0.25, 3000, Side::kAt}, {-0.5, 10.5, Side::kAt}});
  const VehicleRead back = ReadVehicleCsv(VehicleCsv(lines, vehicle, envelope, {}));
  ASSERT_TRUE(back) << back.message;
  ASSERT_EQ(back.rows.size(), 4u);
  // A vehicle row keeps its quantity as the text of the column, unit included, unlike the kind and
  // numbers read from an influence table.
  EXPECT_EQ(back.rows[0].quantity, "member 8 force (N)");
  EXPECT_EQ(back.rows[0].largest, 0.25);
  EXPECT_EQ(back.rows[0].largestAt, 3000);
  EXPECT_EQ(back.rows[0].smallest, -0.5);
  EXPECT_EQ(back.rows[0].smallestAt, 10.5);
  EXPECT_EQ(back.vehicle.axles, vehicle.axles);
}

TEST(InfluenceFileTest, NamesTheLineThatIsNotATable) {
  const std::string head = "quantity,node 2 (s=0),node 4 (s=1500)\r\n";
  const struct {
    std::string text;
    // Columns are counted from the quantity but values from the first path node, so "nan" in the
    // third column is value 2. A header needs at least two path nodes, and their positions must
    // increase: the second s=10 is refused. The unit counts too, as "(N)" belongs to the vehicle
    // table.
    const char* message;
  } influence[] = {
      {"", "the file is empty"},
      {"member,1,2\r\n", "line 1: not the header of an influence table"},
      {"quantity,node 2 (s=0)\r\n", "line 1: not the header of an influence table"},
      {"quantity,node 2 (s=0),node 4 (s=x)\r\n", "line 1: column 3 is not a path node"},
      {"quantity,node 2 (s=10),node 4 (s=10)\r\n", "line 1: column 3 is not a path node"},
      {head + "member 8 force (N),1,2\r\n", "line 2: not a quantity of an influence table"},
      {head + "node 1 y reaction (N per N),1,2\r\n",
       "line 2: not a quantity of an influence table"},
      {head + "member 8 force (N per N),1\r\n", "line 2: not one value per path node"},
      {head + "member 8 force (N per N),1,nan\r\n", "line 2: value 2 is not a number"},
  };
  for (const auto& c : influence) {
    const InfluenceRead read = ReadInfluenceCsv(c.text);
    EXPECT_FALSE(read) << c.text;
    EXPECT_EQ(read.message, c.message) << c.text;
  }
  const std::string vehicleHead =
      "quantity,largest,front axle at (mm),smallest,front axle at (mm)\r\n";
  const struct {
    std::string text;
    const char* message;
  } vehicle[] = {
      {"quantity,largest\r\n", "line 1: not the header of a vehicle table"},
      {vehicleHead + "member 1 force (N),1,2,3\r\n", "line 2: not a quantity with its extremes"},
      {vehicleHead + "member 1 force (N),1,2,3,4\r\n", "the vehicle's axles are missing"},
      {vehicleHead + "\r\naxle,load (N),behind the front axle (mm)\r\n1,5\r\n",
       "line 4: not an axle"},
  };
  for (const auto& c : vehicle) {
    const VehicleRead read = ReadVehicleCsv(c.text);
    EXPECT_FALSE(read) << c.text;
    EXPECT_EQ(read.message, c.message) << c.text;
  }
}

}  // namespace
}  // namespace truss::design
