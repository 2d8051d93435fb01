// The panels' history: steps found by comparing the panel before and after
// each action, kept as the texts, ticks and E0 they changed.
#include "model/panel_history.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace truss {
namespace {

constexpr NodeText kNodeTexts[] = {NodeText::X, NodeText::Z, NodeText::LoadX, NodeText::LoadZ};
constexpr ElementText kElementTexts[] = {ElementText::Left, ElementText::Right, ElementText::Area,
                                         ElementText::SecondMoment, ElementText::YoungRatio};

bool SameNode(const NodeRow& a, const NodeRow& b) {
  return a.x == b.x && a.z == b.z && a.fixX == b.fixX && a.fixZ == b.fixZ && a.loadX == b.loadX &&
         a.loadZ == b.loadZ;
}

bool SameElement(const ElementRow& a, const ElementRow& b) {
  return a.left == b.left && a.right == b.right && a.area == b.area &&
         a.secondMoment == b.secondMoment && a.youngRatio == b.youngRatio;
}

// Compared as bits, so that a value put back is the same value.
bool SameValue(double a, double b) {
  return a == b ? std::signbit(a) == std::signbit(b) : (a != a && b != b);
}

}  // namespace

bool operator==(const PanelState& a, const PanelState& b) {
  return a.e0Text == b.e0Text && SameValue(a.e0Value, b.e0Value) && a.actions == b.actions &&
         std::equal(a.nodes.begin(), a.nodes.end(), b.nodes.begin(), SameNode) &&
         std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), SameElement);
}

PanelState CapturePanelState(const PanelTexts& panel) {
  PanelState state;
  for (int row = 1; row <= kMaxNodes; ++row) state.nodes[row - 1] = panel.Node(row);
  for (int row = 1; row <= kMaxElements; ++row) state.elements[row - 1] = panel.ElementAt(row);
  state.e0Text = panel.E0Text();
  state.e0Value = panel.E0Value();
  state.actions = panel.ActionRows();
  return state;
}

PanelHistory::PanelHistory(PanelTexts& panel, std::size_t capacity)
    : panel_(panel), capacity_(std::max<std::size_t>(capacity, 1)) {}

void PanelHistory::Apply(const HistoryStep& step, const std::function<void()>& change) {
  if (restoring_) {  // a window passing a restored text back: nothing new
    change();
    return;
  }
  if (depth_ == 0) {
    Close();
    Open({}, step);
  }
  ++depth_;
  struct Ending {
    PanelHistory& history;
    ~Ending() {
      if (--history.depth_ == 0) history.Close();
    }
  } ending{*this};
  change();
}

void PanelHistory::Typed(const std::string& key, const HistoryStep& step,
                         const std::function<void()>& change) {
  if (depth_ > 0 || restoring_) {  // a command's own change belongs to the command
    change();
    return;
  }
  if (!open_ || open_->key != key) {
    Close();
    Open(key, step);
  }
  change();
}

void PanelHistory::CloseTyping() {
  if (depth_ == 0 && !restoring_) Close();
}

bool PanelHistory::CanUndo() { return UndoSteps() > 0; }
bool PanelHistory::CanRedo() {
  CloseTyping();
  return !redo_.empty();
}

std::size_t PanelHistory::UndoSteps() {
  CloseTyping();
  return undo_.size();
}

std::optional<HistoryStep> PanelHistory::UndoStep() {
  if (!CanUndo()) return std::nullopt;
  return undo_.back().what;
}
std::optional<HistoryStep> PanelHistory::RedoStep() {
  if (!CanRedo()) return std::nullopt;
  return redo_.back().what;
}
std::string PanelHistory::UndoName() {
  const std::optional<HistoryStep> step = UndoStep();
  return step ? StepStatusName(*step) : std::string();
}
std::string PanelHistory::RedoName() {
  const std::optional<HistoryStep> step = RedoStep();
  return step ? StepStatusName(*step) : std::string();
}

std::optional<std::string> PanelHistory::Undo() {
  if (depth_ > 0 || restoring_ || !CanUndo()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  Put(step, true);
  redo_.push_back(std::move(step));
  return StepStatusName(redo_.back().what);
}

std::optional<std::string> PanelHistory::Redo() {
  if (depth_ > 0 || restoring_ || !CanRedo()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Put(step, false);
  undo_.push_back(std::move(step));
  return StepStatusName(undo_.back().what);
}

void PanelHistory::Open(std::string key, HistoryStep what) {
  open_ = OpenStep{std::move(key), std::move(what), CapturePanelState(panel_)};
}

void PanelHistory::Close() {
  if (!open_) return;
  OpenStep open = std::move(*open_);
  open_.reset();
  std::vector<Change> changes = Differences(open.before, CapturePanelState(panel_));
  if (!changes.empty()) Push({std::move(open.what), std::move(changes)});
}

void PanelHistory::Push(Step step) {
  redo_.clear();
  undo_.push_back(std::move(step));
  if (undo_.size() <= capacity_) return;
  while (undo_.size() > capacity_) undo_.pop_front();
  if (!std::exchange(forgotten_, true) && onOldestForgotten) onOldestForgotten();
}

void PanelHistory::Put(const Step& step, bool back) {
  restoring_ = true;
  struct Ending {
    bool& restoring;
    ~Ending() { restoring = false; }
  } ending{restoring_};
  // Back in the reverse order of the changes, so that each text is put back
  // where it stood when it changed.
  auto put = [this, back](const Change& c) {
    const std::string& text = back ? c.before : c.after;
    switch (c.kind) {
      case Change::Kind::NodeText:
        panel_.RestoreText(c.row, c.nodeText, text);
        break;
      case Change::Kind::NodeFlag:
        panel_.SetFlag(c.row, c.nodeFlag, text == "1");
        break;
      case Change::Kind::ElementText:
        panel_.RestoreText(c.row, c.elementText, text);
        break;
      case Change::Kind::E0:
        panel_.RestoreE0(text, back ? c.beforeValue : c.afterValue);
        break;
      case Change::Kind::Actions:
        panel_.SetActionRows(back ? c.beforeActions : c.afterActions);
        break;
    }
  };
  if (back) {
    std::for_each(step.changes.rbegin(), step.changes.rend(), put);
  } else {
    std::for_each(step.changes.begin(), step.changes.end(), put);
  }
}

std::vector<PanelHistory::Change> PanelHistory::Differences(const PanelState& before,
                                                            const PanelState& after) {
  std::vector<Change> changes;
  if (before.e0Text != after.e0Text || !SameValue(before.e0Value, after.e0Value)) {
    Change c;
    c.kind = Change::Kind::E0;
    c.before = before.e0Text;
    c.after = after.e0Text;
    c.beforeValue = before.e0Value;
    c.afterValue = after.e0Value;
    changes.push_back(std::move(c));
  }
  for (int row = 1; row <= kMaxNodes; ++row) {
    const NodeRow& b = before.nodes[row - 1];
    const NodeRow& a = after.nodes[row - 1];
    if (SameNode(a, b)) continue;
    for (NodeText which : kNodeTexts) {
      if (TextOf(b, which) == TextOf(a, which)) continue;
      Change c;
      c.kind = Change::Kind::NodeText;
      c.row = row;
      c.nodeText = which;
      c.before = TextOf(b, which);
      c.after = TextOf(a, which);
      changes.push_back(std::move(c));
    }
    for (NodeFlag which : {NodeFlag::FixX, NodeFlag::FixZ}) {
      const bool was = which == NodeFlag::FixX ? b.fixX : b.fixZ;
      const bool is = which == NodeFlag::FixX ? a.fixX : a.fixZ;
      if (was == is) continue;
      Change c;
      c.kind = Change::Kind::NodeFlag;
      c.row = row;
      c.nodeFlag = which;
      c.before = was ? "1" : "0";
      c.after = is ? "1" : "0";
      changes.push_back(std::move(c));
    }
  }
  if (before.actions != after.actions) {
    Change c;
    c.kind = Change::Kind::Actions;
    c.beforeActions = before.actions;
    c.afterActions = after.actions;
    changes.push_back(std::move(c));
  }
  for (int row = 1; row <= kMaxElements; ++row) {
    const ElementRow& b = before.elements[row - 1];
    const ElementRow& a = after.elements[row - 1];
    if (SameElement(a, b)) continue;
    for (ElementText which : kElementTexts) {
      if (TextOf(b, which) == TextOf(a, which)) continue;
      Change c;
      c.kind = Change::Kind::ElementText;
      c.row = row;
      c.elementText = which;
      c.before = TextOf(b, which);
      c.after = TextOf(a, which);
      changes.push_back(std::move(c));
    }
  }
  return changes;
}

}  // namespace truss
