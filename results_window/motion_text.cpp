// A mechanism's free motion, worded from its typed name.
#include "results_window/motion_text.h"

#include <cstddef>
#include <string>
#include <vector>

#include "model/unreachable.h"
#include "toolkit/toolkit.h"

namespace results_window {
namespace {

using toolkit::WindowText;
using Axis = truss::MotionName::Axis;
using Kind = truss::MotionName::Kind;

constexpr const char* kNoSupports = WindowText("FreeMotion", "トラスに支点がありません。");
constexpr const char* kMoveAndTurn = WindowText("FreeMotion", "トラス全体が移動・回転できます。");
constexpr const char* kMove = WindowText("FreeMotion", "トラス全体が移動できます。");
constexpr const char* kMoveX = WindowText("FreeMotion", "トラス全体が x 方向に移動できます。");
constexpr const char* kMoveZ = WindowText("FreeMotion", "トラス全体が z 方向に移動できます。");
constexpr const char* kTurn = WindowText("FreeMotion", "トラス全体が回転できます。");
// %1 the node it turns about.
constexpr const char* kTurnAbout =
    WindowText("FreeMotion", "トラス全体が節点 %1 を中心に回転できます。");
// %1 the nodes that move.
constexpr const char* kNodesMove = WindowText("FreeMotion", "%1 が移動できます。");
constexpr const char* kNodesMoveX = WindowText("FreeMotion", "%1 が x 方向に移動できます。");
constexpr const char* kNodesMoveZ = WindowText("FreeMotion", "%1 が z 方向に移動できます。");
// The nodes: one; %1 all but the last, %2 the last; %1 the first four of more.
constexpr const char* kOneNode = WindowText("FreeMotion", "節点 %1");
constexpr const char* kNodesAnd = WindowText("FreeMotion", "節点 %1 と %2");
constexpr const char* kNodesAndOthers = WindowText("FreeMotion", "節点 %1 ほか");
constexpr const char* kComma = WindowText("FreeMotion", "、");

std::string Text(const char* text, const std::vector<std::string>& values = {}) {
  return toolkit::Translated("FreeMotion", text, values);
}

// "節点 3", "節点 3、4 と 5", "節点 3、4、5、9 ほか" (four named at most).
std::string NodeList(const std::vector<int>& nodes) {
  constexpr std::size_t kNamed = 4;
  if (nodes.size() == 1) return Text(kOneNode, {std::to_string(nodes[0])});
  const bool others = nodes.size() > kNamed;
  const std::size_t listed = others ? kNamed : nodes.size() - 1;
  std::string list;
  for (std::size_t i = 0; i < listed; ++i) {
    if (i > 0) list += Text(kComma);
    list += std::to_string(nodes[i]);
  }
  if (others) return Text(kNodesAndOthers, {list});
  return Text(kNodesAnd, {list, std::to_string(nodes.back())});
}

}  // namespace

std::string MotionText(const truss::MotionName& name) {
  switch (name.kind) {
    case Kind::kNone:
      return {};
    case Kind::kNoSupports:
      return Text(kNoSupports);
    case Kind::kMoveAndTurn:
      return Text(kMoveAndTurn);
    case Kind::kMove:
      return Text(name.axis == Axis::kX ? kMoveX : name.axis == Axis::kZ ? kMoveZ : kMove);
    case Kind::kTurn:
      if (name.node == 0) return Text(kTurn);
      return Text(kTurnAbout, {std::to_string(name.node)});
    case Kind::kNodes:
      return Text(name.axis == Axis::kX   ? kNodesMoveX
                  : name.axis == Axis::kZ ? kNodesMoveZ
                                          : kNodesMove,
                  {NodeList(name.nodes)});
  }
  truss::Unreachable();
}

}  // namespace results_window
