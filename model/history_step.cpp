// The undo steps' kinds and their English names for the status line.
#include "model/history_step.h"

#include <utility>

#include "model/unreachable.h"

namespace truss {

HistoryStep StepOf(StepKind kind) {
  HistoryStep step;
  step.kind = kind;
  return step;
}

HistoryStep NamedStep(std::string name) {
  HistoryStep step;
  step.text = std::move(name);
  return step;
}

HistoryStep InputStep(std::string file) {
  HistoryStep step;
  step.kind = StepKind::kInput;
  step.text = std::move(file);
  return step;
}

HistoryStep TypingStep(int node, NodeText which) {
  HistoryStep step;
  step.kind = StepKind::kTypingNode;
  step.row = node;
  step.nodeText = which;
  return step;
}

HistoryStep TypingStep(int member, ElementText which) {
  HistoryStep step;
  step.kind = StepKind::kTypingMember;
  step.row = member;
  step.elementText = which;
  return step;
}

HistoryStep TickStep(int node, NodeFlag which, bool fixing) {
  HistoryStep step;
  step.kind = fixing ? StepKind::kFixing : StepKind::kFreeing;
  step.row = node;
  step.nodeFlag = which;
  return step;
}

const char* BoxWord(NodeText which) {
  switch (which) {
    case NodeText::X:
      return "x";
    case NodeText::Z:
      return "z";
    case NodeText::LoadX:
      return "load x";
    case NodeText::LoadZ:
      return "load z";
  }
  Unreachable();
}

const char* BoxWord(ElementText which) {
  switch (which) {
    case ElementText::Left:
      return "left node";
    case ElementText::Right:
      return "right node";
    case ElementText::Area:
      return "A";
    case ElementText::SecondMoment:
      return "I";
    case ElementText::YoungRatio:
      return "E/E0";
  }
  Unreachable();
}

HistoryStep TypingStep(ActionKind kind, int row, ActionField which) {
  HistoryStep step;
  step.kind = StepKind::kTypingAction;
  step.row = row;
  step.actionKind = kind;
  step.actionField = which;
  return step;
}

std::string StepStatusName(const HistoryStep& step) {
  const std::string row = std::to_string(step.row);
  switch (step.kind) {
    case StepKind::kOther:
      return step.text;
    case StepKind::kInput:
      return "Input of " + step.text;
    case StepKind::kDataReset:
      return "Data Reset";
    case StepKind::kSizeMembers:
      return "Size members";
    case StepKind::kTypingNode:
      return "typing in node " + row + " " + BoxWord(step.nodeText);
    case StepKind::kTypingMember:
      return "typing in member " + row + " " + BoxWord(step.elementText);
    case StepKind::kTypingE0:
      return "typing in E0";
    case StepKind::kFixing:
    case StepKind::kFreeing:
      return std::string(step.kind == StepKind::kFixing ? "fixing" : "freeing") + " node " + row +
             (step.nodeFlag == NodeFlag::FixX ? " in x" : " in z");
    case StepKind::kTypingAction: {
      static constexpr const char* kFieldWords[] = {"node", "direction", "value", "expansion"};
      const bool member = step.actionField == ActionField::Item && OnMember(step.actionKind);
      return std::string("typing in ") + ActionKeyword(step.actionKind) + " " + row + " " +
             (member ? "member" : kFieldWords[static_cast<int>(step.actionField)]);
    }
  }
  Unreachable();
}

}  // namespace truss
