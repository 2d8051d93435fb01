// The members' own weights as loads: half of each member's weight at each of
// its end nodes, downward (+z).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "design/section_table.h"
#include "model/truss_model.h"

namespace truss::design {

inline constexpr double kGravity = 9.80665;    // m/s^2
inline constexpr double kSteelDensity = 7850;  // kg/m^3

// Each member's mass per metre (kg/m): the table's section whose area and
// second moment the member has (as a model file keeps them, see
// SectionTable::Matching), else density (kg/m^3) x A (mm^2) x 1e-6. table may
// be null.
std::vector<double> MemberMasses(const TrussModel& model, const SectionTable* table,
                                 double density = kSteelDensity);

// A weight that goes straight into a support fixed in z.
struct SupportShare {
  int node = 0;
  double force = 0;  // N, downward
};

struct SelfWeight {
  std::vector<double> memberWeights;  // N per member: g m L / 1000, L in mm
  double total = 0;                   // N, the sum of memberWeights
  // Per node not fixed in z that carries a share, ascending: direction z,
  // the sum of the halves of its members.
  std::vector<GivenForce> loads;
  // Per node fixed in z that carries a share, ascending.
  std::vector<SupportShare> supports;
  // A weight past the largest double is no load: the first member whose
  // weight is not finite, else the first node whose share is not (0 for none).
  int unboundedMember = 0;
  int unboundedNode = 0;
  bool Finite() const { return unboundedMember == 0 && unboundedNode == 0; }
};

// The self-weight of the model's members with the given masses per metre
// (one per element). Expects elements' nodes within the model's nodes.
SelfWeight SelfWeightOf(const TrussModel& model, std::span<const double> massPerMetre);

// The same truss with only the self-weight loads.
TrussModel SelfWeightCase(const TrussModel& model, const SelfWeight& weight);

// The model with the loads added to its own: a load at a node and direction
// that has one already is added to it (the file holds one load per node and
// direction), the others are appended in order.
TrussModel WithAddedLoads(const TrussModel& model, std::span<const GivenForce> loads);

// The first of a table's sections that, given to every member, makes a mass,
// a weight or a node's load (its own and, with selfWeight, the weights') that
// is not finite. Masses and weights are not negative, so a table none of
// whose sections does that gives finite figures for every design from it.
enum class SectionWeightFault {
  kNone,
  kTotalMass,     // the members' total mass
  kMemberWeight,  // member: its weight
  kNodeLoad,      // node: its load with the weights on it
};
struct [[nodiscard]] SectionWeightCheck {
  SectionWeightFault fault = SectionWeightFault::kNone;
  std::size_t section = 0;  // index into the table
  int member = 0;
  int node = 0;
  explicit operator bool() const { return fault == SectionWeightFault::kNone; }
};
SectionWeightCheck CheckSectionWeights(const TrussModel& model, const SectionTable& table,
                                       bool selfWeight);
// "section 21.7x2.0: its weight on member 3 is not a finite number"; empty
// for none.
std::string SectionWeightFaultText(const SectionWeightCheck& check, const SectionTable& table);
// "member 3: its weight is not a finite number", "node 4: ..."; empty when
// the weight is finite.
std::string UnboundedWeightText(const SelfWeight& weight);

}  // namespace truss::design
