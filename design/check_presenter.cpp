// The check's parameters read from their texts, and their faults worded.
#include "design/check_presenter.h"

#include <cmath>
#include <cstdlib>

#include "model/number_reading.h"
#include "model/unreachable.h"
#include "model/utf8_text.h"

namespace truss::design {
namespace {

// The parameter as a message names it: its symbol and its option.
const char* FieldName(CheckField field) {
  switch (field) {
    case CheckField::kRule:
      return "The rule (--rule)";
    case CheckField::kStrength:
      return "F (--strength)";
    case CheckField::kSafety:
      return "NU (--safety)";
    case CheckField::kGammaM0:
      return "gamma-M0 (--gamma-m0)";
    case CheckField::kGammaM1:
      return "gamma-M1 (--gamma-m1)";
    case CheckField::kTerm:
      return "The term (--term)";
    case CheckField::kK:
      return "K (--k)";
    case CheckField::kGroup:
      return "A group (--group)";
    case CheckField::kMaxSlenderness:
      return "The largest slenderness of a member not in tension (--max-slenderness)";
    case CheckField::kMaxSlendernessTension:
      return "The largest slenderness of a tie (--max-slenderness-tension)";
  }
  Unreachable();
}

std::string Quoted(const std::string& text) { return "\"" + PrintableText(text) + "\""; }

}  // namespace

std::string RuleList() {
  std::string list;
  for (const Rule rule : kRules) {
    if (!list.empty()) list += ", ";
    list += RuleName(rule);
  }
  return list;
}

CheckReading ReadCheckTexts(const CheckTexts& t, std::optional<int> memberCount) {
  CheckReading r;
  CheckParameters& p = r.parameters;
  const auto fail = [&r](CheckTextFault fault, CheckField field, const std::string& value = {}) {
    r.fault = fault;
    r.field = field;
    r.value = value;
    return r;
  };
  if (!t.rule) return fail(CheckTextFault::kMissing, CheckField::kRule);
  const std::optional<Rule> rule = RuleNamed(*t.rule);
  if (!rule) return fail(CheckTextFault::kUnknown, CheckField::kRule, *t.rule);
  p.rule = *rule;
  if (!t.strength) return fail(CheckTextFault::kMissing, CheckField::kStrength);

  // Each number positive and finite, written in full.
  CheckTextFault numberFault = CheckTextFault::kNone;
  const auto number = [&numberFault](const std::string& text) -> std::optional<double> {
    const FullNumber n = ReadFullNumber(TrimBlanks(text), Signs::kOne);
    if (n.kind == FullNumber::Kind::kOutOfRange) {
      numberFault = CheckTextFault::kOutOfRange;
      return std::nullopt;
    }
    if (!n || !(n.value > 0) || !std::isfinite(n.value)) {
      numberFault = CheckTextFault::kNotPositive;
      return std::nullopt;
    }
    return n.value;
  };
  const std::pair<const std::optional<std::string>*, CheckField> numbers[] = {
      {&t.strength, CheckField::kStrength},
      {&t.safety, CheckField::kSafety},
      {&t.gammaM0, CheckField::kGammaM0},
      {&t.gammaM1, CheckField::kGammaM1},
      {&t.k, CheckField::kK},
      {&t.maxSlenderness, CheckField::kMaxSlenderness},
      {&t.maxSlendernessTension, CheckField::kMaxSlendernessTension},
  };
  for (const auto& [text, field] : numbers) {
    if (!*text) continue;
    const std::optional<double> value = number(**text);
    if (!value) return fail(numberFault, field, **text);
    switch (field) {
      case CheckField::kStrength:
        p.strength = *value;
        break;
      case CheckField::kSafety:
        p.safety = *value;
        break;
      case CheckField::kGammaM0:
        p.gammaM0 = *value;
        break;
      case CheckField::kGammaM1:
        p.gammaM1 = *value;
        break;
      case CheckField::kK:
        p.k = *value;
        break;
      case CheckField::kMaxSlenderness:
        p.maxSlenderness = *value;
        break;
      default:
        p.maxSlendernessTension = *value;
        break;
    }
  }

  // The factors belong to their rules.
  if (t.gammaM0 && !IsEc3(p.rule))
    return fail(CheckTextFault::kNotOfRule, CheckField::kGammaM0, *t.gammaM0);
  if (t.gammaM1 && !IsEc3(p.rule))
    return fail(CheckTextFault::kNotOfRule, CheckField::kGammaM1, *t.gammaM1);
  if (t.safety && (t.gammaM0 || t.gammaM1))
    return fail(CheckTextFault::kSafetyWithGamma, CheckField::kSafety, *t.safety);
  if (t.safety && p.rule == Rule::kAij)
    return fail(CheckTextFault::kSafetyWithAij, CheckField::kSafety, *t.safety);
  if (t.term) {
    if (p.rule != Rule::kAij) return fail(CheckTextFault::kNotOfRule, CheckField::kTerm, *t.term);
    if (*t.term == "long")
      p.term = Term::kLong;
    else if (*t.term == "short")
      p.term = Term::kShort;
    else
      return fail(CheckTextFault::kUnknown, CheckField::kTerm, *t.term);
  }

  std::vector<MemberGroup> given;
  for (const std::string& text : t.groups) {
    const GroupParse parse = ParseGroup(text);
    if (!parse) {
      (void)fail(CheckTextFault::kGroup, CheckField::kGroup, text);
      r.groupFault = parse.fault;
      r.member = parse.member;
      r.memberCount = memberCount.value_or(0);
      return r;
    }
    given.push_back(parse.group);
  }
  if (memberCount) {
    const Grouping grouping = GroupMembers(given, *memberCount);
    if (!grouping) {
      // The group named first with the member at fault.
      std::string text;
      for (std::size_t g = 0; g < given.size() && text.empty(); ++g)
        for (const int m : given[g].members)
          if (m == grouping.member) text = t.groups[g];
      (void)fail(CheckTextFault::kGroup, CheckField::kGroup, text);
      r.groupFault = grouping.fault;
      r.member = grouping.member;
      r.memberCount = *memberCount;
      return r;
    }
    p.groups = grouping.groups;
  } else {
    p.groups = given;
  }
  return r;
}

std::string CheckReadingText(const CheckReading& r) {
  const std::string name = FieldName(r.field);
  switch (r.fault) {
    case CheckTextFault::kNone:
      return {};
    case CheckTextFault::kMissing:
      if (r.field == CheckField::kRule) return "A rule (--rule) is needed: one of " + RuleList();
      return name + " is needed";
    case CheckTextFault::kUnknown:
      if (r.field == CheckField::kTerm)
        return name + " needs long or short, not " + Quoted(r.value);
      return name + " needs one of " + RuleList() + ", not " + Quoted(r.value);
    case CheckTextFault::kNotPositive:
      return name + " needs a positive number, not " + Quoted(r.value);
    case CheckTextFault::kOutOfRange: {
      const bool large = std::fabs(std::strtod(r.value.c_str(), nullptr)) >= 1;
      return name + " " + Quoted(r.value) + " is out of range (" +
             (large ? "larger than a double holds" : "too small for a double, yet not 0") + ")";
    }
    case CheckTextFault::kSafetyWithGamma:
      return name +
             " cannot be given with gamma-M0 or gamma-M1: with an ec3 rule NU stands for both";
    case CheckTextFault::kSafetyWithAij:
      return name +
             " cannot be given with aij: its nu is the rule's own (choose the long or short term)";
    case CheckTextFault::kNotOfRule:
      return name +
             (r.field == CheckField::kTerm ? " belongs to aij" : " belongs to the ec3 rules") +
             ", not to " + RuleName(r.parameters.rule);
    case CheckTextFault::kGroup:
      switch (r.groupFault) {
        case GroupFault::kNone:
          break;
        case GroupFault::kSyntax:
          return name +
                 " needs members and ranges such as 1-6 or 7,9,11, optionally with :K and "
                 ":LOUT, not " +
                 Quoted(r.value);
        case GroupFault::kBadK:
          return name + " " + PrintableText(r.value) +
                 ": the effective length factor K after : needs a positive number";
        case GroupFault::kBadOutOfPlaneLength:
          return name + " " + PrintableText(r.value) +
                 ": the out-of-plane length LOUT (mm) after the second : needs a positive number";
        case GroupFault::kOutOfRange:
          if (r.member < 1)
            return name + " " + PrintableText(r.value) + ": members are numbered from 1";
          return name + " " + PrintableText(r.value) + ": the model has no member " +
                 std::to_string(r.member) + " (it has " + std::to_string(r.memberCount) + ")";
        case GroupFault::kTwice:
          return name + ": member " + std::to_string(r.member) + " is named in two groups";
      }
      break;
  }
  Unreachable();
}

}  // namespace truss::design
