// Member groups: the --group lists and every member in exactly one group.
#include "design/member_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace truss::design {
namespace {

TEST(MemberGroups, ParsesListsRangesAndFactors) {
  struct Case {
    const char* text;
    std::vector<int> members;
    std::optional<double> k;
    std::optional<double> outOfPlaneLength;
  };
  const Case cases[] = {
      {"1-6", {1, 2, 3, 4, 5, 6}, std::nullopt, std::nullopt},
      {"7,9,11", {7, 9, 11}, std::nullopt, std::nullopt},
      {"1-6:0.9", {1, 2, 3, 4, 5, 6}, 0.9, std::nullopt},
      {"12,3-4", {3, 4, 12}, std::nullopt, std::nullopt},
      {"5:2", {5}, 2.0, std::nullopt},
      {"2-2", {2}, std::nullopt, std::nullopt},
      {"1-3:1:4000", {1, 2, 3}, 1.0, 4000.0},
      {"4:0.9:1.2e3", {4}, 0.9, 1200.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GroupParse parse = ParseGroup(c.text);
    ASSERT_TRUE(parse);
    EXPECT_EQ(parse.group.members, c.members);
    EXPECT_EQ(parse.group.k, c.k);
    EXPECT_EQ(parse.group.outOfPlaneLength, c.outOfPlaneLength);
  }
}

TEST(MemberGroups, RefusesWhatIsNoList) {
  struct Case {
    const char* text;
    GroupFault fault;
    int member;
  };
  const Case cases[] = {
      {"", GroupFault::kSyntax, 0},
      {"1,", GroupFault::kSyntax, 0},
      {"a", GroupFault::kSyntax, 0},
      {"6-1", GroupFault::kSyntax, 0},
      {"1 - 3", GroupFault::kSyntax, 0},
      {"-3", GroupFault::kSyntax, 0},
      {"1-", GroupFault::kSyntax, 0},
      {"99999999999", GroupFault::kSyntax, 0},
      {"1:", GroupFault::kBadK, 0},
      {"1:0", GroupFault::kBadK, 0},
      {"1:-1", GroupFault::kBadK, 0},
      {"1:0.9x", GroupFault::kBadK, 0},
      {"1:1e999", GroupFault::kBadK, 0},
      {"0-3", GroupFault::kOutOfRange, 0},
      {"1-3,2", GroupFault::kTwice, 2},
      {"1:1:0", GroupFault::kBadOutOfPlaneLength, 0},
      {"1:1:-300", GroupFault::kBadOutOfPlaneLength, 0},
      {"1:1:", GroupFault::kBadOutOfPlaneLength, 0},
      {"1:1:1e999", GroupFault::kBadOutOfPlaneLength, 0},
      {"1::3000", GroupFault::kBadK, 0},
      {"1:1:3000:2", GroupFault::kBadOutOfPlaneLength, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GroupParse parse = ParseGroup(c.text);
    EXPECT_EQ(parse.fault, c.fault);
    EXPECT_EQ(parse.member, c.member);
  }
}

TEST(MemberGroups, EveryMemberInOneGroupOrderedByFirstMember) {
  const MemberGroup braces{{7, 9, 11}, 0.9, std::nullopt};
  const MemberGroup chords{{1, 2, 3}, std::nullopt, std::nullopt};
  const std::vector<MemberGroup> given = {braces, chords};
  const Grouping grouping = GroupMembers(given, 11);
  ASSERT_TRUE(grouping);
  std::vector<std::string> labels;
  for (const MemberGroup& g : grouping.groups) labels.push_back(GroupLabel(g));
  EXPECT_EQ(labels, (std::vector<std::string>{"1-3", "4", "5", "6", "7,9,11", "8", "10"}));
  EXPECT_EQ(grouping.groups[4].k, 0.9);
  EXPECT_FALSE(grouping.groups[0].k);

  const std::vector<MemberGroup> overlapping = {chords, {{3, 4}, std::nullopt, std::nullopt}};
  const Grouping twice = GroupMembers(overlapping, 11);
  EXPECT_EQ(twice.fault, GroupFault::kTwice);
  EXPECT_EQ(twice.member, 3);
  const Grouping beyond = GroupMembers(given, 10);
  EXPECT_EQ(beyond.fault, GroupFault::kOutOfRange);
  EXPECT_EQ(beyond.member, 11);
}

TEST(MemberGroups, LabelsRunsOfThreeAsRanges) {
  EXPECT_EQ(GroupLabel({{1, 2}, std::nullopt, std::nullopt}), "1,2");
  EXPECT_EQ(GroupLabel({{1, 2, 3, 5, 6, 8, 9, 10, 11}, std::nullopt, std::nullopt}),
            "1-3,5,6,8-11");
}

}  // namespace
}  // namespace truss::design
