// What an undo step did, as a value: its kind and the node, member, box or
// file it names. The history keeps it; each window words it (the status line
// in English, the menus in the window's language).
#pragma once

#include <string>

#include "model/action_rows.h"
#include "model/actions.h"
#include "model/panel_texts.h"

namespace truss {

enum class StepKind {
  kOther,  // a step named by its caller only: text
  kInput,  // text: the file read
  kDataReset,
  kSizeMembers,
  kTypingNode,    // row, nodeText
  kTypingMember,  // row, elementText
  kTypingE0,
  kFixing,        // row, nodeFlag
  kFreeing,       // row, nodeFlag
  kTypingAction,  // row, actionKind, actionField
};

struct HistoryStep {
  StepKind kind = StepKind::kOther;
  int row = 0;  // the node or member
  NodeText nodeText = NodeText::X;
  ElementText elementText = ElementText::Left;
  NodeFlag nodeFlag = NodeFlag::FixX;
  ActionKind actionKind = ActionKind::kSettlement;
  ActionField actionField = ActionField::Item;
  std::string text;  // the file of an Input; the whole name of another step

  bool operator==(const HistoryStep&) const = default;
};

HistoryStep StepOf(StepKind kind);  // a kind that names nothing more
HistoryStep NamedStep(std::string name);
HistoryStep InputStep(std::string file);
HistoryStep TypingStep(int node, NodeText which);
HistoryStep TypingStep(int member, ElementText which);
HistoryStep TickStep(int node, NodeFlag which, bool fixing);
HistoryStep TypingStep(ActionKind kind, int row, ActionField which);

// The box's word as the status line names it: "x", "load z", "left node",
// "A", "E/E0".
const char* BoxWord(NodeText which);
const char* BoxWord(ElementText which);

// The step in the status line's English: "Input of truss.dat", "typing in
// node 4 load x", "fixing node 2 in z", "typing in settlement 2 value".
std::string StepStatusName(const HistoryStep& step);

}  // namespace truss
