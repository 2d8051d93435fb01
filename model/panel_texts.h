// The model as the two input panels hold it: the typed texts, the E0 value
// beside them, the two row rules and the indeterminacy text. The windows show
// these texts and write every typed change through the setters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/action_rows.h"
#include "model/truss_model.h"

namespace truss {

enum class NodeText { X, Z, LoadX, LoadZ };
enum class NodeFlag { FixX, FixZ };
enum class ElementText { Left, Right, Area, SecondMoment, YoungRatio };

struct NodeRow {
  std::string x = "-10";
  std::string z;
  bool fixX = false;
  bool fixZ = false;
  std::string loadX = "0";
  std::string loadZ = "0";
};

struct ElementRow {
  std::string left = "-1";
  std::string right;
  std::string area = "10.";
  std::string secondMoment = "3.333";
  std::string youngRatio = "1.";
};

// One text of a row by its kind.
std::string& TextOf(NodeRow& row, NodeText which);
const std::string& TextOf(const NodeRow& row, NodeText which);
std::string& TextOf(ElementRow& row, ElementText which);
const std::string& TextOf(const ElementRow& row, ElementText which);

// What changed: one text or flag of a row (rows 1-based), or a panel-wide text.
struct PanelChange {
  enum class Kind { NodeText, NodeFlag, ElementText, E0Text, Indeterminacy, Actions } kind;
  int row = 0;  // for Actions: the row of action's table, 0 when rows came or went
  NodeText nodeText = NodeText::X;
  NodeFlag nodeFlag = NodeFlag::FixX;
  ElementText elementText = ElementText::Left;
  ActionKind action = ActionKind::kSettlement;
};

class PanelTexts {
 public:
  // The panels as a program starts: every row reset, row 1's left node "1",
  // E0 "200000", indeterminacy "0". The windows' panels have their 27 node
  // and 51 element rows; a larger capacity (the programs without windows)
  // holds rows as they are set, the rows beyond them reset ones.
  explicit PanelTexts(ModelCapacity capacity = kWindowsCapacity);

  const ModelCapacity& Capacity() const { return capacity_; }
  // The rows that may differ from a reset row; every row after them up to
  // the capacity is a reset row (not in use).
  int NodeRowsHeld() const { return static_cast<int>(nodes_.size()); }
  int ElementRowsHeld() const { return static_cast<int>(elements_.size()); }

  // Rows are 1-based: node rows 1..Capacity().nodes, element rows
  // 1..Capacity().elements.
  const NodeRow& Node(int row) const;
  const ElementRow& ElementAt(int row) const;
  const std::string& Text(int row, NodeText which) const;
  bool Flag(int row, NodeFlag which) const;
  const std::string& Text(int row, ElementText which) const;
  const std::string& E0Text() const { return e0Text_; }
  double E0Value() const { return e0Value_; }
  const std::string& IndeterminacyText() const { return indeterminacy_; }

  // Each setter changes nothing and tells no one when the text is already the
  // same. A changed x text of node row i >= 2 is set back to "-10" while row
  // i - 1 has a negative x; a changed left node text of element row j >= 2 is
  // set back to "-1" while row j - 1 has a negative left node.
  void SetText(int row, NodeText which, std::string text);
  void SetFlag(int row, NodeFlag which, bool value);
  void SetText(int row, ElementText which, std::string text);
  // The E0 value follows the text while the text holds a number.
  void SetE0Text(std::string text);
  void SetE0Value(double value) { e0Value_ = value; }
  void SetIndeterminacyText(std::string text);

  // The Actions window's tables, rows 1-based within each. Adding a row
  // appends an empty one and gives its number; SetActionRows replaces every
  // table (reading a file, Data Reset, undo).
  const ActionTable& ActionRows() const { return actions_; }
  void SetActionText(ActionKind kind, int row, ActionField field, std::string text);
  int AddActionRow(ActionKind kind);
  void RemoveActionRow(ActionKind kind, int row);
  void SetActionRows(ActionTable table);
  // Undo and redo put texts back as they were: without the row rules, and
  // E0's value with its text. Listeners are told as by the setters.
  void RestoreText(int row, NodeText which, std::string text);
  void RestoreText(int row, ElementText which, std::string text);
  void RestoreE0(std::string text, double value);

  // True when TextValue finds a number (a digit) at the start of the E0 text.
  bool E0TextIsNumber() const;

  // Called after every change, with what changed. Returns an id for Unsubscribe.
  using Listener = std::function<void(const PanelChange&)>;
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  void Notify(const PanelChange& change);
  // The row to change, held from now on.
  NodeRow& HeldNode(int row);
  ElementRow& HeldElement(int row);

  ModelCapacity capacity_;
  std::vector<NodeRow> nodes_;
  std::vector<ElementRow> elements_;
  std::string e0Text_ = "200000";
  double e0Value_ = 200000;
  std::string indeterminacy_ = "0";
  ActionTable actions_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

// Every element row back to "-1", "", "10.", "3.333", "1." (row 1 too).
void ResetElementRows(PanelTexts& panel);

// Data Reset: E0 "200000", every node row reset, indeterminacy "0", every
// element row reset, then row 1's left node "1", and no actions (the file
// names are the windows' business).
void ResetPanels(PanelTexts& panel);

// The rows in use, as Save counts them: the nodes up to the last row whose x
// is 0 or more, the members up to the last whose left node is above 0.
int NodeRowsInUse(const PanelTexts& panel);
int ElementRowsInUse(const PanelTexts& panel);

}  // namespace truss
