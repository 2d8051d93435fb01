// The member check's parameters as a user types them, in fenrik-batch's
// options or the member check window's boxes: read, validated and worded in
// one place, so that a value that is wrong says the same thing in both.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/member_check.h"
#include "design/member_groups.h"

namespace truss::design {

// The parameters' texts; none for one not given (a box the window does not
// show for the chosen rule is not given).
struct CheckTexts {
  std::optional<std::string> rule;
  std::optional<std::string> strength;
  std::optional<std::string> safety;
  std::optional<std::string> gammaM0;
  std::optional<std::string> gammaM1;
  std::optional<std::string> term;  // "long" or "short"
  std::optional<std::string> k;
  std::optional<std::string> maxSlenderness;
  std::optional<std::string> maxSlendernessTension;
  std::vector<std::string> groups;  // each LIST[:K[:LOUT]]
};

// Which parameter a fault is of.
enum class CheckField {
  kRule,
  kStrength,
  kSafety,
  kGammaM0,
  kGammaM1,
  kTerm,
  kK,
  kGroup,
  kMaxSlenderness,
  kMaxSlendernessTension,
};

enum class CheckTextFault {
  kNone,
  kMissing,          // the rule or F is not given
  kUnknown,          // a rule or term that is none of its names
  kNotPositive,      // a number that is not positive and finite, or no number
  kOutOfRange,       // a number a double cannot hold
  kSafetyWithGamma,  // NU and a gamma together
  kSafetyWithAij,    // NU with aij, whose factors are its own
  kNotOfRule,        // a gamma without an ec3 rule, a term without aij
  kGroup,            // a group that is wrong: groupFault and member say how
};

struct [[nodiscard]] CheckReading {
  CheckTextFault fault = CheckTextFault::kNone;
  CheckField field = CheckField::kRule;
  std::string value;  // the text at fault
  GroupFault groupFault = GroupFault::kNone;
  int member = 0;       // of a group fault
  int memberCount = 0;  // the model's, for kOutOfRange of a group
  explicit operator bool() const { return fault == CheckTextFault::kNone; }
  CheckParameters parameters;  // complete when read
};

// The texts as parameters. memberCount, when known, bounds the groups'
// members and refuses a member in two groups; without it only each group's
// own form is read.
CheckReading ReadCheckTexts(const CheckTexts& texts, std::optional<int> memberCount);

// The fault as a sentence without a final stop, naming the parameter by its
// symbol and its option: "F (--strength) needs a positive number, not
// \"x\"".
std::string CheckReadingText(const CheckReading& reading);

// The rules' names as a list: "euler, ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d, aij".
std::string RuleList();

}  // namespace truss::design
