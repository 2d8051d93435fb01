// Groups of members: those that share one section in a sizing, and those
// that share an effective length factor and an out-of-plane buckling length
// in a check.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace truss::design {

struct MemberGroup {
  std::vector<int> members;  // 1-based, ascending, each once
  std::optional<double> k;   // the group's own effective length factor
  // The group's buckling length out of the truss's plane, mm.
  std::optional<double> outOfPlaneLength = {};
};

enum class GroupFault {
  kNone,
  kSyntax,               // not a list of numbers and ranges ("1-6", "7,9,11", "1-6:0.9")
  kBadK,                 // the factor after ':' is not a positive finite number
  kBadOutOfPlaneLength,  // the length after the second ':' is not a positive finite number
  kOutOfRange,           // a member below 1 or above the model's count: member says which
  kTwice,                // a member named in two groups (or twice in one): member says which
};

struct GroupParse {
  GroupFault fault = GroupFault::kNone;
  int member = 0;
  explicit operator bool() const { return fault == GroupFault::kNone; }
  MemberGroup group;
};

// One --group value: members and ranges separated by commas, optionally
// ":K", optionally then ":LOUT" (mm). Blanks are not allowed; a range runs
// up ("6-1" is refused).
[[nodiscard]] GroupParse ParseGroup(std::string_view text);

struct Grouping {
  GroupFault fault = GroupFault::kNone;
  int member = 0;  // the member of kOutOfRange or kTwice
  explicit operator bool() const { return fault == GroupFault::kNone; }
  // The given groups and a group of its own for every member not named,
  // ordered by their first members.
  std::vector<MemberGroup> groups;
};

// Every member of a model of memberCount members in exactly one group.
[[nodiscard]] Grouping GroupMembers(std::span<const MemberGroup> given, int memberCount);

// A group's members as a short text: runs of three or more as ranges, the
// rest listed, "1-6", "7,9,11", "2".
std::string GroupLabel(const MemberGroup& group);

}  // namespace truss::design
