// The member check: each member's axial stress against an allowable stress
// that a buckling rule gives for its slenderness, as a ratio.
//
// The rules are formulas after the design codes, not a check of a code: the
// buckling is in-plane with the member's one second moment; connections and
// out-of-plane buckling are the engineer's. Units are the model's: N, mm,
// N/mm^2.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/truss_model.h"

namespace truss::design {

// How a compressed member's allowable stress follows from its slenderness.
enum class Rule {
  kEuler,  // min(F, sigma_cr) / NU
  kEc3A0,  // chi F / NU on the flexural buckling curves of the European steel
  kEc3A,   // code, imperfection factor alpha = 0.13, 0.21, 0.34, 0.49, 0.76
  kEc3B,
  kEc3C,
  kEc3D,
  kAij,  // the long-term allowable compressive stress of Japanese steel design
};
inline constexpr std::array<Rule, 7> kRules = {Rule::kEuler, Rule::kEc3A0, Rule::kEc3A, Rule::kEc3B,
                                               Rule::kEc3C,  Rule::kEc3D,  Rule::kAij};

// "euler", "ec3-a0", "ec3-a", "ec3-b", "ec3-c", "ec3-d", "aij".
const char* RuleName(Rule rule);
// The rule of that name (exactly as RuleName spells it), none for another.
[[nodiscard]] std::optional<Rule> RuleNamed(std::string_view name);

struct CheckParameters {
  Rule rule = Rule::kEuler;
  double strength = 0;  // F, N/mm^2: the yield or reference strength
  double safety = 1;    // NU, dividing F and the buckling stress (kAij does not use it)
  double k = 1;         // effective length factor: the buckling length is k L
  // A compressed member more slender than this fails whatever its ratio.
  std::optional<double> maxSlenderness;
};

// Which of the parameters a check cannot use: F, NU and K must be positive
// and finite, the largest slenderness positive (infinity allowed).
enum class ParameterFault { kNone, kStrength, kSafety, kK, kMaxSlenderness };
[[nodiscard]] ParameterFault FaultOf(const CheckParameters& parameters);

// What decides a member's allowable stress, or its failure.
enum class Governs {
  kNone,         // the force is 0, or below 1e-9 of the largest (round-off): ratio 0
  kTension,      // F / NU (F / 1.5 for kAij)
  kCompression,  // compressed, the rule's allowable equals the tension one
  kBuckling,     // compressed, the rule's allowable is below the tension one
  kSlenderness,  // compressed beyond the largest slenderness: fails
};
// "none", "tension", "compression", "buckling", "slenderness".
const char* GovernsName(Governs governs);
// The Governs of that name (exactly as GovernsName spells it), none for another.
[[nodiscard]] std::optional<Governs> GovernsNamed(std::string_view name);

// One member's results as an analysis gives them.
struct MemberForce {
  double force = 0;   // N, positive in tension
  double stress = 0;  // N/mm^2, as the analysis or its report gives it
};

// What the check reads: the model's nodes and elements (node i is
// nodes[i - 1]), the E0 the analysis used, and one MemberForce per element.
// The spans must outlive the call only.
struct CheckInput {
  std::span<const NodeCoord> nodes;
  std::span<const Element> elements;
  double e0 = 0;
  std::span<const MemberForce> members;
};

// One row of the check.
struct MemberCheck {
  int member = 0;       // 1-based element number
  std::string section;  // the section's name when the caller knows it, else empty
  int left = 0;         // node numbers
  int right = 0;
  double length = 0;        // mm, from the end coordinates
  double area = 0;          // mm^2
  double secondMoment = 0;  // mm^4
  double force = 0;         // N
  double stress = 0;        // N/mm^2
  double slenderness = 0;   // k L / sqrt(I / A); infinite when I = 0
  double allowable = 0;     // N/mm^2 for the member's sign of force
  double ratio = 0;         // |stress| / allowable; infinite for an allowable of 0
  Governs governs = Governs::kNone;
  bool passes = true;  // ratio <= 1 and not too slender
  // The combination's folder (ULS1, ...) whose analysis governs; empty for a
  // single analysis.
  std::string combination;
};

// Euler's stress of a member, pi^2 E I / (A (k L)^2) with pi = 3.1415927,
// evaluated as the buckling marks of the results do (pi^2 x E/E0 x E0 x I / A
// / kL / kL), so that with k = 1 a ratio and a mark agree to the last bit.
double EulerStress(const Element& element, double length, double e0, double k);

// The check of member number `member` (1-based) of input.
MemberCheck CheckMember(const CheckInput& input, int member, const CheckParameters& parameters);

// Every member of input, member 1 first. Expects FaultOf(parameters) ==
// kNone, elements' nodes within nodes and one MemberForce per element.
std::vector<MemberCheck> CheckMembers(const CheckInput& input, const CheckParameters& parameters);

// The members that fail and the largest ratio, for a one-line verdict.
struct CheckSummary {
  int memberCount = 0;
  std::vector<int> failing;  // member numbers in order
  double largestRatio = 0;   // 0 with no members
  int largestMember = 0;     // the first member of the largest ratio; 0 with none
  Governs largestGoverns = Governs::kNone;
  bool AllPass() const { return failing.empty(); }
};
CheckSummary Summarise(std::span<const MemberCheck> rows);

// A ratio as the printed lines give it: two decimals without trailing zeros,
// more where two would show 1 or put it on the other side of 1; "inf".
std::string RatioText(double ratio);
// The members as "8, 9, 10".
std::string MemberList(std::span<const int> members);
// The one-line verdict: "All 13 members pass; largest ratio 0.93 in member 8
// (buckling)." or "3 members fail: 8, 9, 10; largest ratio 1.27 in member 9
// (buckling)."
std::string CheckLine(const CheckSummary& summary);

}  // namespace truss::design
