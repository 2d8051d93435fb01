// The elastic critical load factor of a truss: the smallest positive alpha
// for which K + alpha KG is singular, KG the geometric stiffness of the
// analysed member forces (N / L across each member), with its buckling shape.
//
// It is the linear (bifurcation) estimate: the forces are those of the
// first-order analysis, and for a shallow truss it lies above the snap-through
// load a nonlinear analysis finds. A pin-jointed model cannot show a member
// chain bending sideways between its nodes, so each compressed member's own
// Euler factor stands beside it, and the smaller of the two is the truss's
// critical factor.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/analysed_truss.h"
#include "design/free_stiffness.h"
#include "design/member_check.h"
#include "model/truss_model.h"

namespace truss::design {

// The factor at and above which the European steel code lets a first-order
// analysis stand.
inline constexpr double kFirstOrderFactor = 10;

struct BucklingRequest {
  int count = 6;  // the lowest positive factors wanted
  double k = 1;   // the members' effective length factor, as the member check takes it
};

struct BucklingMode {
  double factor = 0;  // alpha
  // Per degree of freedom (index dof - 1), mm: the largest component +1.
  std::vector<double> shape;
};

// A compressed member's own buckling: N_cr = sigma_cr A (the member check's
// Euler stress with k) over |N|.
struct MemberFactor {
  int member = 0;
  double force = 0;          // N, negative
  double criticalForce = 0;  // N
  double factor = 0;
};

enum class BucklingFault {
  kNone,
  kStiffness,  // stiffness says why
  kImbalance,  // imbalance: the forces do not balance the loads
  kEigen,      // the eigen-solver failed
};

struct [[nodiscard]] BucklingOutcome {
  BucklingFault fault = BucklingFault::kEigen;
  explicit operator bool() const { return fault == BucklingFault::kNone; }
  FreeStiffness stiffness;
  std::optional<Imbalance> imbalance;
  std::vector<BucklingMode> modes;    // smallest factor first; none when no alpha is positive
  std::vector<MemberFactor> members;  // the compressed members in order, smallest factor not sorted
  // The governing member factor (smallest; ties to the first), 0 with none.
  int governingMember = 0;
  // The truss's critical factor: the smaller of alpha_cr and the governing
  // member's factor; infinite when neither exists.
  double CriticalFactor() const;
  bool MemberGoverns() const;  // a member's factor is below alpha_cr (or alpha_cr is none)
};

// forces: the analysis's axial force per element (N, tension positive). A
// force below 1e-9 of the largest is a zero-force member's round-off, as the
// member check takes it: it adds no geometric stiffness and is not
// compressed.
BucklingOutcome ComputeBuckling(const TrussModel& model, std::span<const double> forces,
                                const BucklingRequest& request);

// Why there is no factor: the analysis's texts, or the imbalance as the
// member check words it.
std::string BucklingFaultText(const BucklingOutcome& outcome, const TrussModel& model);

}  // namespace truss::design
