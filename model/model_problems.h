// The model as the input panels hold it now, read as the data file writer
// would write it, and what is wrong with it before any analysis: the model
// view draws the one and lists the other.
#pragma once

#include <string>
#include <vector>

#include "model/box_reading.h"
#include "model/motion_name.h"
#include "model/panel_texts.h"

namespace truss {

// A node row in use: rows 1..nodes.size(), the last in use being the last
// whose x reads as 0 or more, as the writer counts them.
struct PanelNode {
  double x = 0;
  double z = 0;
  bool fixX = false;
  bool fixZ = false;
  double loadX = 0;
  double loadZ = 0;
};

// An element row in use, rows 1..members.size() (the last whose left node
// reads above 0). The end nodes are the whole part of the typed value.
struct PanelMember {
  double left = 0;
  double right = 0;
  double area = 0;
  double secondMoment = 0;
  double youngRatio = 0;
};

struct PanelModel {
  std::vector<PanelNode> nodes;
  std::vector<PanelMember> members;
  // The Actions window's rows that read as actions, whether or not they
  // stand on the truss (a node or member they name may not be in use).
  Actions actions;
  double e0 = 0;
  // The node number an end names when it names a node in use, else 0.
  int EndNode(double end) const;
};

[[nodiscard]] PanelModel ReadPanelModel(const PanelTexts& panel);

struct ModelProblem {
  enum class Kind {
    MisreadBox,         // a box whose text does not read wholly as a number
    EndNodeNotInUse,    // a member end names a node row that is not in use
    EndNodeOutOfRange,  // a member end names no node row at all
    ZeroLength,         // a member whose ends stand at one point
    SameNodes,          // a member joining the same two nodes as an earlier one
    SamePoint,          // a node at the same point as an earlier one
    Unreached,          // a node in use that no member reaches
    LoadOnFixed,        // a load in a fixed direction
    NoSupport,          // no node is fixed in any direction, nor on a spring or incline
    ActionCannotStand,  // an Actions window row that the writer refuses
    CanMove,            // the supported truss can move (found by the stability check, above)
  };
  Kind kind = Kind::MisreadBox;
  int node = 0;    // the node row it belongs to, or 0
  int member = 0;  // the element row it belongs to, or 0
  int other = 0;   // the earlier node (SamePoint) or member (SameNodes), or 0
  // The box: of node `node` (MisreadBox; LoadX or LoadZ for LoadOnFixed), of
  // member `member` (MisreadBox), or the E0 box when both are 0.
  NodeText nodeBox = NodeText::X;
  ElementText elementBox = ElementText::Left;
  Misreading misreading;  // how the box was read (MisreadBox)
  double end = 0;         // the end as typed (EndNodeNotInUse, EndNodeOutOfRange)
  // ActionCannotStand: the writer's refusal as Save would say it ("Settlement 1
  // is on a direction that is not fixed."), a status line message and so the
  // same in every language.
  std::string refusal;
  MotionName motion;  // the free motion named (CanMove)
  bool operator==(const ModelProblem&) const = default;
};

// In list order: the E0 box, then each node row (its misread boxes, then what
// is wrong with the node), then each element row likewise, then the truss as
// a whole, then each action row that cannot stand. Empty when nothing is
// wrong. Misread boxes are listed in every row, in use or not, since a
// misread x or left node text decides what is in use.
[[nodiscard]] std::vector<ModelProblem> FindModelProblems(const PanelTexts& panel);

}  // namespace truss
