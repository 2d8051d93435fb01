// The solve object's large path: the stiffness in compressed columns and a
// sparse LDL' factorisation of its free degrees of freedom with a
// fill-reducing (approximate minimum degree) ordering. Memory and time grow
// about linearly with a banded truss; nothing here is N x N.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/truss_model.h"

namespace truss {

struct SparseFactorisation {
  enum class Kind {
    kOkay,
    // A free degree of freedom whose row is empty: row says which.
    kSingularRow,
    // The supported truss can move: motion is a free motion (DOF d at d - 1,
    // in x and z).
    kMechanism,
    // The factor would need more memory than the machine has for it.
    kTooLarge,
    // An overflow or a NaN in the stiffness or on the way.
    kUnstable,
  };
  Kind kind = Kind::kUnstable;
  int row = 0;
  std::vector<double> motion;
  std::size_t bytesNeeded = 0, bytesAvailable = 0;  // for kTooLarge
};

class SparseStiffness {
 public:
  // Assembles the stiffness of every degree of freedom (in units of E0) and
  // factorises that of the free ones; supported[dof] for dof 1..2 NodeCount.
  // The model's springs and inclined rollers hold it too: a spring adds its
  // k to its direction, and an inclined roller's node is taken in its
  // surface's axes (its x slot along the surface, its z slot normal to it and
  // held).
  SparseStiffness(const TrussModel& model, const std::vector<bool>& supported);
  ~SparseStiffness();
  SparseStiffness(const SparseStiffness&) = delete;
  SparseStiffness& operator=(const SparseStiffness&) = delete;

  const SparseFactorisation& Factorisation() const { return factorisation_; }

  // b (index dof - 1) holds the loads on the free degrees of freedom, in an
  // inclined roller's surface axes, and is replaced there by E0 x the
  // displacements; the held ones keep what b gives them (a settlement). The
  // loads must already hold the held columns' share. False when the solution
  // is not finite.
  [[nodiscard]] bool Solve(std::vector<double>& b) const;
  // Row dof of the assembled (unsupported) stiffness times x (index dof - 1).
  double RowTimes(int dof, const std::vector<double>& x) const;
  // b += factor x column dof of the assembled stiffness (index dof - 1).
  void AddColumn(int dof, double factor, std::vector<double>& b) const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  SparseFactorisation factorisation_;
};

// The memory a process may still take: the smaller of the machine's
// available memory and the address space and data limits left to it.
std::size_t AvailableMemory();

}  // namespace truss
