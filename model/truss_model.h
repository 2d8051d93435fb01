// What a data file carries, and the capacities of the panels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/actions.h"

namespace truss {

// The program's pi, deliberately not the exact one: the member angles, the
// buckling stresses and the oblique view's angles, and so the report's
// digits, come from it.
inline constexpr double kPiApprox = 3.1415927;

inline constexpr int kMaxNodes = 27;
inline constexpr int kMaxElements = 51;
inline constexpr int kMaxConditionRecords = 27;

// How large a model a reader, a writer or the panels take: the windows hold
// 27 nodes, 51 members and 27 support and load records; the file format's
// 16-bit counts carry 32,767 of each, which the programs without windows take.
struct ModelCapacity {
  int nodes = kMaxNodes;
  int elements = kMaxElements;
  int supports = kMaxConditionRecords;
  int loads = kMaxConditionRecords;
  bool operator==(const ModelCapacity&) const = default;
};
inline constexpr ModelCapacity kWindowsCapacity{};
inline constexpr ModelCapacity kFileFormatCapacity{32767, 32767, 32767, 32767};

// 1 for x, 2 for z.
inline constexpr std::int16_t kDirectionX = 1;
inline constexpr std::int16_t kDirectionZ = 2;
const char* AxisName(std::int16_t direction);  // "x" for 1, "z" otherwise

// Degree of freedom of node n (1-based) in direction d: 2n + d - 2.
constexpr int DofNumber(int node, int direction) { return 2 * node + direction - 2; }

struct NodeCoord {
  double x = 0;
  double z = 0;
};

struct Element {
  std::int16_t left = 0;
  std::int16_t right = 0;
  double youngRatio = 0;
  double area = 0;
  double secondMoment = 0;
};

struct FixedDisplacement {
  std::int16_t node = 0;
  std::int16_t direction = 0;
};

struct GivenForce {
  std::int16_t node = 0;
  std::int16_t direction = 0;
  double value = 0;
};

// Counts are as read; a negative count reads no records, so the vectors hold
// max(count, 0) entries, node 1 or element 1 first.
struct TrussModel {
  std::string title;
  std::int16_t nodeCount = 0;
  std::int16_t elementCount = 0;
  double e0 = 0;
  std::vector<NodeCoord> nodes;
  std::vector<Element> elements;
  std::int16_t fixedCount = 0;
  std::vector<FixedDisplacement> fixed;
  std::int16_t forceCount = 0;
  std::vector<GivenForce> forces;
  // Read from the block after "end"; empty for a file without one.
  Actions actions;
};

}  // namespace truss
