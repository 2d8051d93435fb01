// The one solve of a truss: assembles the stiffness once, applies the
// supports, factorises once, names a mechanism, then substitutes any number
// of load vectors and recovers the member forces and reactions of each.
// Solve (the analysis), the influence lines and the sizing all go through
// it; nothing else assembles or factorises.
//
// Factorise once, substitute many:
//
//   const TrussSolver solver(model);  // a model that passed ModelFault
//   if (!solver.Factorisation()) { ... kind, row (a degree of freedom) ... }
//   if (solver.Motion()) { ... the truss can move: the sentence ... }
//   for (each load vector) {
//     LoadVector load = solver.Loads(forces);   // or solver.UnitLoad(dof)
//     if (!solver.Substitute(load.values)) { ... }
//     // load.values now holds E0 x displacement
//     const AnalysisResults r = solver.Results(load.values);
//   }
//
// Models within the windows' 27 nodes and 51 members take the dense LU
// decomposition the analysis has always used, to the last bit; larger ones
// the sparse LDL' factorisation of sparse_stiffness.h, whose failures are
// worded in the same words (a zero row, a mechanism named from the pivot
// that failed), and kTooLarge before a factor that would not fit in memory.
//
// Where the stages are, for extending them in one place:
// - the member matrices summed into the stiffness: Assemble (assembly.h);
// - what is done to it before factorising (the supports): Support;
// - the factorisation and its outcome: Factorise;
// - the mechanism: NameMechanism (only after a factorisation that went
//   through, whose floored pivots can hide one);
// - the right-hand side of a load case: Loads;
// - displacements, member forces and reactions of a solution: Results.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "analysis/dense.h"
#include "analysis/free_motion.h"
#include "analysis/lu_solver.h"
#include "analysis/member_mechanics.h"
#include "analysis/sparse_stiffness.h"
#include "model/truss_model.h"

namespace truss {

struct AnalysisResults {
  std::vector<double> displacement;  // ux, uz per node, mm
  std::vector<MemberForceResult> members;
  std::vector<double> reaction;  // x, z per node, N
  bool AllFinite() const;
};

// A right-hand side: a force in N per degree of freedom (1..DofCount), to be
// replaced by the solution.
struct LoadVector {
  Vector<double> values;
  // The degrees of freedom of loads given on supported ones, in the order of
  // the loads; those loads were taken as 0.
  std::vector<int> onSupports;
  // Whether the model's actions (settlements, initial strains) are in it, and
  // then the loads as taken, for the reactions.
  bool withActions = false;
  Vector<double> applied = {};
};

class TrussSolver {
 public:
  // Runs every stage up to the mechanism. Expects a model that passed
  // ModelFault; the solver keeps its own copy of what it needs.
  explicit TrussSolver(const TrussModel& model);
  ~TrussSolver();
  TrussSolver(TrussSolver&&) noexcept;
  TrussSolver& operator=(TrussSolver&&) noexcept;

  // Whether the model takes the sparse path: more nodes or members than the
  // windows hold.
  static bool IsLarge(const TrussModel& model);

  int DofCount() const { return dofCount_; }
  bool Supported(int dof) const { return supported_[static_cast<std::size_t>(dof)]; }
  // The assembled stiffness before the supports, in units of E0 (mm), on the
  // given degrees of freedom, dense, on either path; and that E0 (N/mm^2):
  // the vibration and buckling problems take it on the free directions,
  // beside the lumped mass and the geometric stiffness (assembly.h).
  Matrix StiffnessOn(std::span<const int> dofs) const;
  double E0() const { return e0_; }
  // The actions the solver holds the truss by: springs and inclined rollers.
  const Actions& HeldBy() const { return actions_; }

  // The factorisation of the supported stiffness. Its row is a degree of
  // freedom (2 node - 1 for x, 2 node for z).
  const LuOutcome& Factorisation() const { return factorisation_; }
  // What the supported truss can do without straining a member; looked for
  // only when the factorisation went through (it then did so on floored
  // pivots).
  const std::optional<FreeMotion>& Motion() const { return motion_; }
  // For kTooLarge: the bytes the factor needs and those the machine has.
  std::size_t BytesNeeded() const;
  std::size_t BytesAvailable() const;

  // The given forces as a right-hand side; loads on supported degrees of
  // freedom are left out and listed. The model's actions are part of it: the
  // members' initial strains as equivalent nodal forces and the settlements
  // as prescribed displacements.
  LoadVector Loads(std::span<const GivenForce> forces) const;
  // A unit force on one degree of freedom, without the actions (the springs
  // and inclined rollers hold the truss all the same).
  LoadVector UnitLoad(int dof) const;

  // Replaces b by E0 x the displacements. After a singular row nothing was
  // factorised: b becomes all zeros and the outcome is kOkay. After another
  // failed dense decomposition it substitutes with what was reached; the
  // sparse path gives zeros after any failure or a mechanism. An inclined
  // roller's node is solved in its surface's axes and given back in x and z.
  [[nodiscard]] LuOutcome Substitute(Vector<double>& b) const;

  // From a solution (E0 x displacements): member j's axial force and stress
  // (j from 1), the reaction at one degree of freedom (its row of the
  // unsupported stiffness times the solution), and all of them with the
  // displacements in mm.
  MemberForceResult MemberForce(int member, const Vector<double>& x) const;
  double Reaction(int dof, const Vector<double>& x) const;
  AnalysisResults Results(const Vector<double>& x) const;
  // The results of a substituted load vector. With the actions, a member's
  // force is EA (e - e0) and a reaction is the support's force on the truss:
  // at a held direction the members' forces on the node less the load there
  // (a spring's is -k u).
  AnalysisResults Results(const LoadVector& solved) const;

 private:
  void Support(const TrussModel& model);
  // The springs' stiffnesses and the members' initial strains, once.
  void TakeActions();
  // The springs and inclined rollers in the dense supported stiffness.
  void SupportActions();
  // An inclined roller's node: its x slot is along the surface, its z slot
  // normal to it. Turns a vector between the global and these axes.
  void ToSurfaceAxes(Vector<double>& v) const;
  void FromSurfaceAxes(Vector<double>& v) const;
  // The member's initial strain times E0 (elongation per unit length).
  double InitialStrain(int member) const;
  // Whether a direction is held by a support, a spring or an inclined roller.
  bool Held(int dof) const;
  void Factorise();
  void NameMechanism(const TrussModel& model);
  void FactoriseSparse(const TrussModel& model);

  int dofCount_ = 0;
  double e0_ = 0;
  std::vector<NodeCoord> nodes_;
  std::vector<Element> elements_;
  std::vector<bool> supported_;  // by degree of freedom, [0] unused
  Matrix stiffness_;             // assembled, before the supports: the reactions' rows
  Matrix factors_;               // the supported stiffness, factorised in place
  Vector<double> rowScale_;
  PivotRecord pivots_;
  LuOutcome factorisation_;
  std::optional<FreeMotion> motion_;
  Actions actions_;
  std::vector<double> initialStrain_;        // E0 x e0 by member, [0] unused; empty without actions
  std::vector<double> springOf_;             // k / E0 by degree of freedom, [0] unused
  std::unique_ptr<SparseStiffness> sparse_;  // the large path, in place of the matrices
};

}  // namespace truss
