// The panels' undo and redo: a history of steps as the user sees them, each
// the changes one action made to the texts, ticks, E0 and action rows of a
// PanelTexts.
//
// How a command makes its changes one step:
//
//   history.Apply(StepOf(StepKind::kDataReset), [&] { truss::ResetPanels(panel); });
//
// Whatever the function changes in the panel (through any setter, the row
// rules' rewrites included) becomes one step of that kind (HistoryStep: the
// kind and the node, member, box or file it names); Undo puts
// every changed text, tick and E0 back as it was before, Redo as it was
// after. A function that changes nothing leaves no step; one that throws
// leaves a step of what it changed before it threw. Apply inside Apply joins
// the outer step. Steps are told apart by comparing the panel before and
// after, so a command needs no other bookkeeping.
//
// Typing is grouped as text editors group it: Typed() with the same key
// joins the open typing step, another key or CloseTyping() (the focus left
// the box) ends it. Every other call ends the open typing step first.
// While Undo or Redo puts texts back, the changes that listeners make in
// answer (a box passing its restored text on) are not steps.
//
// The indeterminacy text is Analyze's output, not the user's, and is not
// part of the history.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/history_step.h"
#include "model/panel_texts.h"

namespace truss {

// The texts, ticks and E0 of the panels at one moment.
struct PanelState {
  std::array<NodeRow, kMaxNodes> nodes;
  std::array<ElementRow, kMaxElements> elements;
  std::string e0Text;
  double e0Value = 0;
  ActionTable actions;

  friend bool operator==(const PanelState&, const PanelState&);
};

[[nodiscard]] PanelState CapturePanelState(const PanelTexts& panel);

class PanelHistory {
 public:
  // Keeps the newest `capacity` steps (at least one); older ones are
  // forgotten, and onOldestForgotten is called when the first one is.
  explicit PanelHistory(PanelTexts& panel, std::size_t capacity = kDefaultCapacity);
  static constexpr std::size_t kDefaultCapacity = 1000;
  std::size_t Capacity() const { return capacity_; }
  std::function<void()> onOldestForgotten;

  // Runs change as one step (see above); a name alone is a step of kind
  // kOther.
  void Apply(const HistoryStep& step, const std::function<void()>& change);
  void Apply(const std::string& name, const std::function<void()>& change) {
    Apply(NamedStep(name), change);
  }

  // Runs change as part of the typing step of key.
  void Typed(const std::string& key, const HistoryStep& step, const std::function<void()>& change);
  void Typed(const std::string& key, const std::string& name, const std::function<void()>& change) {
    Typed(key, NamedStep(name), change);
  }
  void CloseTyping();

  bool CanUndo();
  bool CanRedo();
  // The step Undo or Redo would take; none when there is none.
  std::optional<HistoryStep> UndoStep();
  std::optional<HistoryStep> RedoStep();
  // Their names for the status line (StepStatusName); empty for none.
  std::string UndoName();
  std::string RedoName();
  // Takes one step back or forward and returns its status line name; none when there is
  // nothing to take. The panel's texts, ticks and E0 are put back exactly,
  // without the row rules; each restored text tells the panel's listeners.
  std::optional<std::string> Undo();
  std::optional<std::string> Redo();

  std::size_t UndoSteps();
  std::size_t RedoSteps() const { return redo_.size(); }

 private:
  // One text, tick or E0 that a step changed.
  struct Change {
    enum class Kind { NodeText, NodeFlag, ElementText, E0, Actions } kind = Kind::E0;
    int row = 0;
    NodeText nodeText = NodeText::X;
    NodeFlag nodeFlag = NodeFlag::FixX;
    ElementText elementText = ElementText::Left;
    std::string before, after;  // a tick as "0" or "1"
    double beforeValue = 0, afterValue = 0;
    ActionTable beforeActions, afterActions;  // the Actions window's tables, whole
  };
  struct Step {
    HistoryStep what;
    std::vector<Change> changes;
  };
  struct OpenStep {
    std::string key;  // empty for a named step
    HistoryStep what;
    PanelState before;
  };

  void Open(std::string key, HistoryStep what);
  void Close();
  void Push(Step step);
  void Put(const Step& step, bool back);
  static std::vector<Change> Differences(const PanelState& before, const PanelState& after);

  PanelTexts& panel_;
  std::size_t capacity_;
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  std::optional<OpenStep> open_;
  int depth_ = 0;           // Apply calls under way
  bool restoring_ = false;  // Undo or Redo putting texts back
  bool forgotten_ = false;  // a step has been forgotten
};

}  // namespace truss
