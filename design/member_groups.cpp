// The --group lists and the grouping of every member.
#include "design/member_groups.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/number_reading.h"

namespace truss::design {
namespace {

// A member number: digits only, within int.
std::optional<int> MemberNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A positive finite number written in full, the whole text.
std::optional<double> PositiveFinite(std::string_view text) {
  const NumberAtStart number = ReadNumberAtStart(text);
  if (number.length == 0 || number.length != text.size() || number.number.overflow ||
      !(number.number.value > 0) || !std::isfinite(number.number.value))
    return std::nullopt;
  return number.number.value;
}

}  // namespace

GroupParse ParseGroup(std::string_view text) {
  GroupParse parse;
  auto fail = [&](GroupFault fault, int member = 0) {
    parse.fault = fault;
    parse.member = member;
    parse.group = {};
    return parse;
  };
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    std::string_view factor = text.substr(colon + 1);
    if (const std::size_t second = factor.find(':'); second != std::string_view::npos) {
      const std::optional<double> length = PositiveFinite(factor.substr(second + 1));
      if (!length) return fail(GroupFault::kBadOutOfPlaneLength);
      parse.group.outOfPlaneLength = *length;
      factor = factor.substr(0, second);
    }
    const std::optional<double> k = PositiveFinite(factor);
    if (!k) return fail(GroupFault::kBadK);
    parse.group.k = *k;
    text = text.substr(0, colon);
  }
  std::vector<int>& members = parse.group.members;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t dash = item.find('-');
    const auto first = MemberNumber(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : MemberNumber(item.substr(dash + 1));
    if (!first || !last || *last < *first) return fail(GroupFault::kSyntax);
    if (*first < 1) return fail(GroupFault::kOutOfRange, *first);
    for (int m = *first; m <= *last; ++m) {
      if (std::find(members.begin(), members.end(), m) != members.end())
        return fail(GroupFault::kTwice, m);
      members.push_back(m);
    }
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  std::sort(members.begin(), members.end());
  return parse;
}

Grouping GroupMembers(std::span<const MemberGroup> given, int memberCount) {
  Grouping grouping;
  std::vector<bool> named(static_cast<std::size_t>(std::max(memberCount, 0)) + 1, false);
  for (const MemberGroup& group : given) {
    for (const int m : group.members) {
      if (m < 1 || m > memberCount) {
        grouping.fault = GroupFault::kOutOfRange;
        grouping.member = m;
        return grouping;
      }
      if (named[m]) {
        grouping.fault = GroupFault::kTwice;
        grouping.member = m;
        return grouping;
      }
      named[m] = true;
    }
    if (!group.members.empty()) grouping.groups.push_back(group);
  }
  for (int m = 1; m <= memberCount; ++m)
    if (!named[m]) grouping.groups.push_back({{m}, std::nullopt, std::nullopt});
  std::stable_sort(grouping.groups.begin(), grouping.groups.end(),
                   [](const MemberGroup& a, const MemberGroup& b) {
                     return a.members.front() < b.members.front();
                   });
  return grouping;
}

std::string GroupLabel(const MemberGroup& group) {
  std::string label;
  const std::vector<int>& m = group.members;
  for (std::size_t i = 0; i < m.size();) {
    std::size_t j = i;
    while (j + 1 < m.size() && m[j + 1] == m[j] + 1) ++j;
    if (!label.empty()) label += ',';
    if (j - i >= 2) {
      label += std::to_string(m[i]) + "-" + std::to_string(m[j]);
      i = j + 1;
    } else {
      label += std::to_string(m[i]);
      ++i;
    }
  }
  return label;
}

}  // namespace truss::design
