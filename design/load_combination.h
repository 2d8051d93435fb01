// Load combinations of a truss's load cases: "1.35 dead.dat 1.5 live.dat
// 1.35 self", the loads of each case times its factor, and the members' own
// weight with the current sections times its factor. The sum is made as
// `combine` makes it (each box's value as a saved file reads back, summed in
// the order given, written as a box holds it), so that a combination's
// analysis is that of the file combine would write.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/self_weight.h"
#include "model/panel_texts.h"
#include "model/truss_model.h"

namespace truss::design {

// A combination's text as given: factors and case files, and self.
struct CombinationTerm {
  double factor = 1;
  std::string path;   // empty for self
  bool self = false;  // the members' own weight
};

enum class CombinationFault {
  kNone,
  kNoCase,     // no case file: empty, or self alone
  kFactor,     // `token` is not a positive finite number where a factor stands
  kNoSubject,  // the factor `token` ends the text: no case or self follows it
  kSelfTwice,  // self is named twice
};
struct [[nodiscard]] CombinationParse {
  CombinationFault fault = CombinationFault::kNone;
  std::string token;
  std::vector<CombinationTerm> terms;
  explicit operator bool() const { return fault == CombinationFault::kNone; }
};
// Splits at blanks; factors are written in full and positive (no sign, inf or
// nan), as the other number options.
CombinationParse ParseCombination(std::string_view text);
// "--uls \"1.35\": ..." wording left to the caller; this is the reason:
// "names no case", "\"x\" is not a positive number", ...
std::string CombinationFaultReason(const CombinationParse& parse);

// The first way b's truss differs from a's, as "node 3 z is 500, not 400";
// empty when b is a load case of a's truss (nodes, members, supports, E0,
// with sections the members' areas and second moments too, and springs and
// inclined rollers: "its springs differ").
enum class Sections { kCompared, kIgnored };
std::string TrussDifference(const PanelTexts& a, const PanelTexts& b,
                            Sections sections = Sections::kCompared);

// The cases' settlements, temperature changes and misfits, each times its
// case's factor and summed by node direction or member (a sum of 0 is no
// action, as a load of 0 is no load), with the truss's springs and inclined
// rollers. A member heated in two cases with different coefficients has no
// one line: refused, with why ("member 1 is heated with another expansion
// coefficient, 1E-05, not 1.2E-05"); so is a sum beyond a double.
struct [[nodiscard]] FactoredActions {
  Actions actions;
  std::string refusal;
  explicit operator bool() const { return refusal.empty(); }
};
struct ActionCase {
  double factor = 1;
  const Actions* actions = nullptr;
};
FactoredActions FactorActions(const Actions& truss, std::span<const ActionCase> cases);

enum class CombinationKind { kUltimate, kServiceability };

// A combination read: its name ("ULS1", "SLS2"), and per term the loads of
// the case file by node row (x, z) as combine reads them.
struct LoadCombination {
  std::string name;
  CombinationKind kind = CombinationKind::kUltimate;
  struct Term {
    double factor = 1;
    bool self = false;
    std::vector<std::array<double, 2>> loads;  // by node row, N
    Actions actions;                           // the case's, factored with its loads
    std::string path{};  // the case file as given; empty for self and the panels' own
  };
  std::vector<Term> terms;
  // The factor of self; 0 without it.
  double SelfFactor() const;
};

// A term of the panels' own loads times factor.
LoadCombination::Term CaseTerm(double factor, const PanelTexts& panel);

// Why a combination's cases could not be taken.
struct [[nodiscard]] CombinationRead {
  enum class Kind { kNone, kUnreadable, kNotACase } kind = Kind::kNone;
  std::string path;    // the case concerned
  std::string reason;  // the reader's reason, or the first difference
  LoadCombination combination;
  explicit operator bool() const { return kind == Kind::kNone; }
};
// Reads the cases of the terms as Fenrik's Input does, each compared with the
// model's truss but for the members' sections: a combination takes only a
// case's loads, so that a design sized from the cases is checked with them.
CombinationRead ReadCombination(std::string name, CombinationKind kind,
                                std::span<const CombinationTerm> terms, const PanelTexts& model);

// A combination applied to a truss: the model to analyse and the weights
// that go straight into supports fixed in z (already times the factor).
struct [[nodiscard]] CombinedModel {
  bool ok = false;
  std::string refusal;  // why no model: a load too large, the writer's refusal
  explicit operator bool() const { return ok; }
  TrussModel model;
  std::vector<SupportShare> supportShares;  // N, downward
};
// The truss of the panels (its own loads left out) with the combination's
// loads; self is the self-weight of the panels' members with the masses per
// metre given (one per member; unused without self).
CombinedModel Combine(const PanelTexts& truss, const LoadCombination& combination,
                      std::span<const double> massPerMetre);

}  // namespace truss::design
