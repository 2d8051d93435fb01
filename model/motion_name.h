// A mechanism's free motion as the stability check names it, for each
// program to word: the status line and fenrik-batch in English, the windows
// in their language.
#pragma once

#include <vector>

namespace truss {

struct MotionName {
  enum class Kind {
    kNone,         // a motion that overflowed names nothing
    kNoSupports,   // the truss has no supports
    kMoveAndTurn,  // the whole truss can move and turn
    kMove,         // the whole truss can move (in `axis`)
    kTurn,         // the whole truss can turn (about `node` when it is not 0)
    kNodes,        // `nodes` can move (in `axis`)
  };
  enum class Axis { kAny, kX, kZ };
  Kind kind = Kind::kNone;
  Axis axis = Axis::kAny;
  int node = 0;            // kTurn: the node it turns about, or 0
  std::vector<int> nodes;  // kNodes: the nodes that move, in order
  bool operator==(const MotionName&) const = default;
};

}  // namespace truss
