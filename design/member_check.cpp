// The member check's rules and its rows.
#include "design/member_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "analysis/member_mechanics.h"
#include "model/number_forms.h"
#include "model/number_text.h"
#include "model/unreachable.h"

namespace truss::design {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The imperfection factor of a flexural buckling curve.
double Alpha(Rule rule) {
  switch (rule) {
    case Rule::kEc3A0:
      return 0.13;
    case Rule::kEc3A:
      return 0.21;
    case Rule::kEc3B:
      return 0.34;
    case Rule::kEc3C:
      return 0.49;
    case Rule::kEc3D:
      return 0.76;
    case Rule::kEuler:
    case Rule::kAij:
      break;
  }
  return 0;
}

// The reduction factor chi of a buckling curve for Euler's stress.
double Chi(double alpha, double strength, double euler) {
  const double lambdaBar = std::sqrt(strength / euler);
  const double phi = 0.5 * (1 + alpha * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
  return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambdaBar * lambdaBar)));
}

// The long-term allowable compressive stress for slenderness lambda.
double AijCompression(double lambda, double youngs, double strength) {
  const double limit = std::sqrt(kPiApprox * kPiApprox * youngs / (0.6 * strength));
  const double relative = (lambda / limit) * (lambda / limit);
  if (lambda <= limit) {
    const double nu = 1.5 + 2.0 / 3.0 * relative;
    return (1 - 0.4 * relative) * strength / nu;
  }
  return 0.277 * strength / relative;
}

// The short-term allowables are 1.5 x the long-term ones.
double TermFactor(const CheckParameters& p) { return p.term == Term::kShort ? 1.5 : 1.0; }

bool GammaGiven(const CheckParameters& p) { return p.gammaM0 || p.gammaM1; }
double GammaM0(const CheckParameters& p) {
  return GammaGiven(p) ? p.gammaM0.value_or(1) : p.safety;
}
double GammaM1(const CheckParameters& p) {
  return GammaGiven(p) ? p.gammaM1.value_or(1) : p.safety;
}

// The rule's allowable compressive stress.
double CompressionAllowable(const CheckParameters& p, double euler, double slenderness,
                            double youngs) {
  switch (p.rule) {
    case Rule::kEuler:
      return std::min(p.strength, euler) / p.safety;
    case Rule::kEc3A0:
    case Rule::kEc3A:
    case Rule::kEc3B:
    case Rule::kEc3C:
    case Rule::kEc3D:
      // EN 1993-1-1 6.2.4 and 6.3.1: the smaller of the cross-section and
      // the buckling resistance.
      return std::min(p.strength / GammaM0(p),
                      Chi(Alpha(p.rule), p.strength, euler) * p.strength / GammaM1(p));
    case Rule::kAij:
      return AijCompression(slenderness, youngs, p.strength) * TermFactor(p);
  }
  Unreachable();
}

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

bool IsEc3(Rule rule) { return Alpha(rule) > 0; }

CheckParameters ParametersOfMember(const CheckParameters& p, int member) {
  CheckParameters own = p;
  own.groups.clear();
  for (const MemberGroup& group : p.groups)
    if (std::binary_search(group.members.begin(), group.members.end(), member)) {
      if (group.k) own.k = *group.k;
      if (group.outOfPlaneLength) own.outOfPlaneLength = *group.outOfPlaneLength;
    }
  return own;
}

double CrossSectionAllowable(const CheckParameters& p) {
  if (p.rule == Rule::kAij) return p.strength / 1.5 * TermFactor(p);
  return p.strength / (IsEc3(p.rule) ? GammaM0(p) : p.safety);
}

std::string FactorsText(const CheckParameters& p) {
  if (p.rule == Rule::kAij) return p.term == Term::kShort ? "short term" : "long term";
  if (IsEc3(p.rule) && (GammaGiven(p) || p.safety == 1))
    return "gamma-m0 " + StrForm(GammaM0(p), Trim::Yes) + "; gamma-m1 " +
           StrForm(GammaM1(p), Trim::Yes);
  return "safety " + StrForm(p.safety, Trim::Yes);
}

const char* RuleName(Rule rule) {
  switch (rule) {
    case Rule::kEuler:
      return "euler";
    case Rule::kEc3A0:
      return "ec3-a0";
    case Rule::kEc3A:
      return "ec3-a";
    case Rule::kEc3B:
      return "ec3-b";
    case Rule::kEc3C:
      return "ec3-c";
    case Rule::kEc3D:
      return "ec3-d";
    case Rule::kAij:
      return "aij";
  }
  Unreachable();
}

std::optional<Rule> RuleNamed(std::string_view name) {
  for (const Rule rule : kRules)
    if (name == RuleName(rule)) return rule;
  return std::nullopt;
}

ParameterFault FaultOf(const CheckParameters& p) {
  auto given = [](const std::optional<double>& v) { return v && !PositiveFinite(*v); };
  if (!PositiveFinite(p.strength)) return ParameterFault::kStrength;
  if (!PositiveFinite(p.safety)) return ParameterFault::kSafety;
  if (given(p.gammaM0)) return ParameterFault::kGammaM0;
  if (given(p.gammaM1)) return ParameterFault::kGammaM1;
  if (!PositiveFinite(p.k)) return ParameterFault::kK;
  if (given(p.outOfPlaneLength)) return ParameterFault::kOutOfPlaneLength;
  for (const MemberGroup& group : p.groups) {
    if (given(group.k)) return ParameterFault::kK;
    if (given(group.outOfPlaneLength)) return ParameterFault::kOutOfPlaneLength;
  }
  if (p.maxSlenderness && !(*p.maxSlenderness > 0)) return ParameterFault::kMaxSlenderness;
  if (p.maxSlendernessTension && !(*p.maxSlendernessTension > 0))
    return ParameterFault::kMaxSlendernessTension;
  return ParameterFault::kNone;
}

const char* GovernsName(Governs governs) {
  switch (governs) {
    case Governs::kNone:
      return "none";
    case Governs::kTension:
      return "tension";
    case Governs::kCompression:
      return "compression";
    case Governs::kBuckling:
      return "buckling";
    case Governs::kSlenderness:
      return "slenderness";
    case Governs::kBucklingOutOfPlane:
      return "buckling out of plane";
  }
  Unreachable();
}

std::optional<Governs> GovernsNamed(std::string_view name) {
  for (const Governs governs :
       {Governs::kNone, Governs::kTension, Governs::kCompression, Governs::kBuckling,
        Governs::kSlenderness, Governs::kBucklingOutOfPlane})
    if (name == GovernsName(governs)) return governs;
  return std::nullopt;
}

double EulerStress(const Element& e, double length, double e0, double k) {
  const double buckling = k * length;
  return (kPiApprox * kPiApprox) * e.youngRatio * e0 * e.secondMoment / e.area / buckling /
         buckling;
}

MemberCheck CheckMember(const CheckInput& input, int member, const CheckParameters& p) {
  const Element& e = input.elements[member - 1];
  const NodeCoord& l = input.nodes[e.left - 1];
  const NodeCoord& r = input.nodes[e.right - 1];
  const MemberForce& f = input.members[member - 1];
  MemberCheck row;
  row.member = member;
  row.left = e.left;
  row.right = e.right;
  // As the buckling marks measure it.
  row.length = std::sqrt((l.x - r.x) * (l.x - r.x) + (l.z - r.z) * (l.z - r.z));
  row.area = e.area;
  row.secondMoment = e.secondMoment;
  row.force = f.force;
  row.stress = f.stress;
  row.k = p.k;
  row.rule = p.rule;
  row.strength = p.strength;
  row.factors = FactorsText(p);
  row.slenderness =
      e.secondMoment > 0 ? p.k * row.length / std::sqrt(e.secondMoment / e.area) : kInfinity;
  const double outOfPlaneMoment = input.outOfPlaneSecondMoments.empty()
                                      ? e.secondMoment
                                      : input.outOfPlaneSecondMoments[member - 1];
  row.outOfPlaneLength = p.outOfPlaneLength.value_or(row.length);
  row.outOfPlaneSlenderness = outOfPlaneMoment > 0
                                  ? row.outOfPlaneLength / std::sqrt(outOfPlaneMoment / e.area)
                                  : kInfinity;
  // The plane of the larger slenderness governs; of equal ones the truss's.
  const bool outOfPlane = row.outOfPlaneSlenderness > row.slenderness;
  const double slenderness = std::max(row.slenderness, row.outOfPlaneSlenderness);
  const double youngs = e.youngRatio * input.e0;
  // Euler's stress of the governing plane; in the plane evaluated as the
  // buckling marks do, so that with k = 1 a ratio and a mark agree.
  double euler = 0;
  if (slenderness < kInfinity)
    euler = outOfPlane ? kPiApprox * kPiApprox * youngs / slenderness / slenderness
                       : EulerStress(e, row.length, input.e0, p.k);
  row.relativeSlenderness = euler > 0 ? std::sqrt(p.strength / euler) : kInfinity;

  // A force below 1e-9 of the largest is round-off of a zero-force member
  // (the report prints it as 0): no strut, whatever its slenderness.
  double largestForce = 0;
  for (const MemberForce& m : input.members)
    largestForce = std::max(largestForce, std::fabs(m.force));
  const bool zero = f.force == 0 || std::fabs(f.force) < 1e-9 * largestForce;
  const bool compressed = !zero && (f.stress < 0 || (f.stress == 0 && f.force < 0));
  const double tension = CrossSectionAllowable(p);
  const Governs buckling = outOfPlane ? Governs::kBucklingOutOfPlane : Governs::kBuckling;
  if (!compressed) {
    row.allowable = tension;
    row.governs = zero ? Governs::kNone : Governs::kTension;
  } else if (!(euler > 0)) {
    row.allowable = 0;
    row.governs = buckling;
  } else {
    row.allowable = CompressionAllowable(p, euler, slenderness, youngs);
    row.governs = row.allowable < tension ? buckling : Governs::kCompression;
  }
  row.reductionFactor = row.allowable / tension;
  if (zero) {
    row.governs = Governs::kNone;
    row.ratio = 0;
  } else {
    // A quotient of a stress beyond its allowable never rounds down to 1, so
    // the ratio exceeds 1 exactly where the stress exceeds the allowable.
    row.ratio = row.allowable > 0 ? std::fabs(f.stress) / row.allowable : kInfinity;
  }
  row.passes = row.ratio <= 1;
  // A zero-force member takes the struts' limit: the next load may compress it.
  const std::optional<double>& limit =
      compressed || zero ? p.maxSlenderness : p.maxSlendernessTension;
  if (limit && slenderness > *limit) {
    row.governs = Governs::kSlenderness;
    row.passes = false;
  }
  return row;
}

std::vector<MemberCheck> CheckMembers(const CheckInput& input, const CheckParameters& p) {
  std::vector<MemberCheck> rows;
  rows.reserve(input.elements.size());
  for (std::size_t j = 1; j <= input.elements.size(); ++j) {
    const int member = static_cast<int>(j);
    rows.push_back(
        CheckMember(input, member, p.groups.empty() ? p : ParametersOfMember(p, member)));
  }
  return rows;
}

CheckSummary Summarise(std::span<const MemberCheck> rows) {
  CheckSummary s;
  s.memberCount = static_cast<int>(rows.size());
  for (const MemberCheck& row : rows) {
    if (!row.passes) s.failing.push_back(row.member);
    if (s.largestMember == 0 || row.ratio > s.largestRatio) {
      s.largestRatio = row.ratio;
      s.largestMember = row.member;
      s.largestGoverns = row.governs;
    }
  }
  return s;
}

std::string RatioText(double ratio) {
  if (std::isinf(ratio)) return "inf";
  for (int decimals = 2;; ++decimals) {
    const std::string text = truss::NumberText(ratio, truss::Decimals(decimals));
    const double shown = std::strtod(text.c_str(), nullptr);
    if (decimals >= 15 || ((shown > 1) == (ratio > 1) && (shown == 1) == (ratio == 1))) {
      std::string s = text;
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
      return s;
    }
  }
}

std::string MemberList(std::span<const int> members) {
  std::string list;
  for (const int m : members) {
    if (!list.empty()) list += ", ";
    list += std::to_string(m);
  }
  return list;
}

std::string CheckLine(const CheckSummary& s) {
  if (s.memberCount == 0) return "No members to check.";
  const std::string largest = "largest ratio " + RatioText(s.largestRatio) + " in member " +
                              std::to_string(s.largestMember) + " (" +
                              GovernsName(s.largestGoverns) + ").";
  if (s.AllPass())
    return (s.memberCount == 1 ? std::string("The member passes")
                               : "All " + std::to_string(s.memberCount) + " members pass") +
           "; " + largest;
  const std::size_t n = s.failing.size();
  return std::to_string(n) + (n == 1 ? " member fails: " : " members fail: ") +
         MemberList(s.failing) + "; " + largest;
}

}  // namespace truss::design
