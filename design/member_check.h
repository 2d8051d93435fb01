// The member check: each member's axial stress against an allowable stress
// that a buckling rule gives for its slenderness, as a ratio.
//
// The rules are formulas after the design codes, not a check of a code:
// flexural buckling in the truss's plane (K L with I) and out of it (LOUT
// with the out-of-plane I), the larger slenderness counting; connections,
// torsional and local buckling and the choice of K, LOUT and the factors are
// the engineer's. Units are the model's: N, mm, N/mm^2.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/member_groups.h"
#include "model/truss_model.h"

namespace truss::design {

// How a compressed member's allowable stress follows from its slenderness.
enum class Rule {
  kEuler,  // min(F, sigma_cr) / NU
  kEc3A0,  // min(F / gamma_M0, chi F / gamma_M1) on the flexural buckling curves
  kEc3A,   // of the European steel code (EN 1993-1-1 6.2.3, 6.2.4, 6.3.1),
  kEc3B,   // imperfection factor alpha = 0.13, 0.21, 0.34, 0.49, 0.76
  kEc3C,
  kEc3D,
  kAij,  // the allowable stresses of Japanese steel design, long or short term
};
inline constexpr std::array<Rule, 7> kRules = {Rule::kEuler, Rule::kEc3A0, Rule::kEc3A, Rule::kEc3B,
                                               Rule::kEc3C,  Rule::kEc3D,  Rule::kAij};

// "euler", "ec3-a0", "ec3-a", "ec3-b", "ec3-c", "ec3-d", "aij".
const char* RuleName(Rule rule);
// The rule of that name (exactly as RuleName spells it), none for another.
[[nodiscard]] std::optional<Rule> RuleNamed(std::string_view name);

// Whether a rule is one of the European buckling curves.
bool IsEc3(Rule rule);

// The term of the Japanese allowables: the short-term ones are 1.5 x the
// long-term ones, in tension and compression alike.
enum class Term { kLong, kShort };

struct CheckParameters {
  Rule rule = Rule::kEuler;
  double strength = 0;  // F, N/mm^2: the yield or reference strength
  // NU, dividing F and the buckling stress of kEuler; of an ec3 rule too
  // (gamma_M0 = gamma_M1 = NU) when neither gamma is given. kAij has its own.
  double safety = 1;
  // The partial factors of an ec3 rule: the cross-section resistance F /
  // gamma_M0, the buckling resistance chi F / gamma_M1 (1 where only the
  // other is given).
  std::optional<double> gammaM0;
  std::optional<double> gammaM1;
  Term term = Term::kLong;  // kAij only
  double k = 1;             // effective length factor: the buckling length is k L
  // The buckling length out of the truss's plane, mm (the distance between
  // lateral restraints); none for the member's own length.
  std::optional<double> outOfPlaneLength;
  // A member not in tension (a strut or a zero-force member, which the next
  // load may compress) more slender than this fails whatever its ratio; a tie
  // more slender than maxSlendernessTension likewise.
  std::optional<double> maxSlenderness;
  std::optional<double> maxSlendernessTension;
  // Members with their own K and LOUT; a member in none takes k and
  // outOfPlaneLength above. Members beyond the check's are passed over.
  std::vector<MemberGroup> groups;
};

// The parameters of member number `member`: k and outOfPlaneLength from its
// group where it has them.
CheckParameters ParametersOfMember(const CheckParameters& parameters, int member);

// Which of the parameters a check cannot use: F, NU, the gammas, K and LOUT
// must be positive and finite, the largest slendernesses positive (infinity
// allowed); a group's K and LOUT as K and LOUT.
enum class ParameterFault {
  kNone,
  kStrength,
  kSafety,
  kGammaM0,
  kGammaM1,
  kK,
  kOutOfPlaneLength,
  kMaxSlenderness,
  kMaxSlendernessTension,
};
[[nodiscard]] ParameterFault FaultOf(const CheckParameters& parameters);

// The allowable stress of a tie, and of a strut's cross-section: F / NU,
// F / gamma_M0, or F / 1.5 (long term, F short term) for kAij.
double CrossSectionAllowable(const CheckParameters& parameters);

// How check.csv states the factors: "safety 1.5", "gamma-m0 1; gamma-m1 1.1",
// "long term" or "short term".
std::string FactorsText(const CheckParameters& parameters);

// What decides a member's allowable stress, or its failure.
enum class Governs {
  kNone,                // the force is 0, or below 1e-9 of the largest (round-off): ratio 0
  kTension,             // F / NU (F / 1.5 for kAij)
  kCompression,         // compressed, the rule's allowable equals the tension one
  kBuckling,            // compressed, the rule's allowable is below the tension one
  kSlenderness,         // beyond the largest slenderness for its sign of force: fails
  kBucklingOutOfPlane,  // kBuckling where the out-of-plane slenderness is the larger
};
// "none", "tension", "compression", "buckling", "slenderness", "buckling out
// of plane".
const char* GovernsName(Governs governs);
// The Governs of that name (exactly as GovernsName spells it), none for another.
[[nodiscard]] std::optional<Governs> GovernsNamed(std::string_view name);

// One member's results as an analysis gives them.
struct MemberForce {
  double force = 0;   // N, positive in tension
  double stress = 0;  // N/mm^2, as the analysis or its report gives it
};

// What the check reads: the model's nodes and elements (node i is
// nodes[i - 1]), the E0 the analysis used, and one MemberForce per element;
// the second moments out of the plane (mm^4) per element, or none for each
// member's I. The spans must outlive the call only.
struct CheckInput {
  std::span<const NodeCoord> nodes;
  std::span<const Element> elements;
  double e0 = 0;
  std::span<const MemberForce> members;
  std::span<const double> outOfPlaneSecondMoments = {};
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
  // How the row was made, so that check.csv alone says it.
  double k = 1;
  double outOfPlaneLength = 0;       // mm: LOUT, else the member's length
  double outOfPlaneSlenderness = 0;  // LOUT / sqrt(Iout / A); infinite when Iout = 0
  // sqrt(F / sigma_cr) of the larger slenderness (sigma_cr = pi^2 E / lambda^2).
  double relativeSlenderness = 0;
  double reductionFactor = 1;  // allowable / CrossSectionAllowable
  Rule rule = Rule::kEuler;
  double strength = 0;       // F, N/mm^2
  std::string factors = {};  // FactorsText
  // The combination that governs the member (its folder's name); empty for
  // a single analysis.
  std::string combination = {};
};

// Euler's stress of a member, pi^2 E I / (A (k L)^2) with pi = 3.1415927,
// evaluated as the buckling marks of the results do (pi^2 x E/E0 x E0 x I / A
// / kL / kL), so that with k = 1 a ratio and a mark agree to the last bit.
double EulerStress(const Element& element, double length, double e0, double k);

// The check of member number `member` (1-based) of input, with
// parameters' own k and outOfPlaneLength (its groups are not looked at).
MemberCheck CheckMember(const CheckInput& input, int member, const CheckParameters& parameters);

// Every member of input, member 1 first, each with ParametersOfMember.
// Expects FaultOf(parameters) == kNone, elements' nodes within nodes and one
// MemberForce per element.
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
