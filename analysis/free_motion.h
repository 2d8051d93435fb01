// What a mechanism can do, in one sentence for the status line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/motion_name.h"
#include "model/truss_model.h"

namespace truss {

// The relative tolerance of the naming: a turn, a component or a distance at
// most this fraction of the largest component or of the truss's size is none.
inline constexpr double kMotionTolerance = 1e-6;

struct FreeMotion {
  // "The whole truss can turn about node 1.", "Nodes 3 and 4 can move in x.";
  // empty for a motion that overflowed. MotionSentence(name).
  std::string sentence;
  MotionName name;
  // The motion named: a displacement of every degree of freedom (DOF d at
  // index d - 1) that moves no support and strains no member.
  std::vector<double> displacement;
};

// None when the supported truss is stable. Rigid motions the supports leave
// free come first; otherwise the nodes that move in the stability check's
// free motion are named. Expects a model the analysis accepts (elements and
// supports on existing nodes, members of non-zero length).
std::optional<FreeMotion> FindFreeMotion(const TrussModel& model);
// Names a free motion found otherwise (the sparse factorisation's): the rigid
// motions the supports leave free first, as FindFreeMotion names them.
FreeMotion NameFreeMotion(const TrussModel& model, std::vector<double> motion);

// The status line's sentence for a named motion, empty for kNone.
std::string MotionSentence(const MotionName& name);

// Why row `dof` of the analysis matrix is zero: "Node 4 is not connected." or
// "Node 4 has no stiffness in x.".
std::string SingularRowSentence(const TrussModel& model, int dof);

}  // namespace truss
