// PanelTexts: the typed texts, the row rules, the E0 value and the listeners
// told of every change.
#include "model/panel_texts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/unreachable.h"

namespace truss {
namespace {

void CheckRow(int row, int rows) {
  if (row < 1 || row > rows) throw std::out_of_range("panel row " + std::to_string(row));
}

}  // namespace

std::string& TextOf(NodeRow& row, NodeText which) {
  switch (which) {
    case NodeText::X:
      return row.x;
    case NodeText::Z:
      return row.z;
    case NodeText::LoadX:
      return row.loadX;
    case NodeText::LoadZ:
      return row.loadZ;
  }
  Unreachable();
}

std::string& TextOf(ElementRow& row, ElementText which) {
  switch (which) {
    case ElementText::Left:
      return row.left;
    case ElementText::Right:
      return row.right;
    case ElementText::Area:
      return row.area;
    case ElementText::SecondMoment:
      return row.secondMoment;
    case ElementText::YoungRatio:
      return row.youngRatio;
  }
  Unreachable();
}

const std::string& TextOf(const NodeRow& row, NodeText which) {
  return TextOf(const_cast<NodeRow&>(row), which);
}

const std::string& TextOf(const ElementRow& row, ElementText which) {
  return TextOf(const_cast<ElementRow&>(row), which);
}

PanelTexts::PanelTexts(ModelCapacity capacity)
    : capacity_(capacity),
      nodes_(static_cast<std::size_t>(std::min(capacity.nodes, kMaxNodes))),
      elements_(static_cast<std::size_t>(std::min(capacity.elements, kMaxElements))) {
  elements_[0].left = "1";
}

const NodeRow& PanelTexts::Node(int row) const {
  static const NodeRow reset;
  CheckRow(row, capacity_.nodes);
  return row <= NodeRowsHeld() ? nodes_[static_cast<std::size_t>(row - 1)] : reset;
}

const ElementRow& PanelTexts::ElementAt(int row) const {
  static const ElementRow reset;
  CheckRow(row, capacity_.elements);
  return row <= ElementRowsHeld() ? elements_[static_cast<std::size_t>(row - 1)] : reset;
}

NodeRow& PanelTexts::HeldNode(int row) {
  CheckRow(row, capacity_.nodes);
  if (row > NodeRowsHeld()) nodes_.resize(static_cast<std::size_t>(row));
  return nodes_[static_cast<std::size_t>(row - 1)];
}

ElementRow& PanelTexts::HeldElement(int row) {
  CheckRow(row, capacity_.elements);
  if (row > ElementRowsHeld()) elements_.resize(static_cast<std::size_t>(row));
  return elements_[static_cast<std::size_t>(row - 1)];
}

const std::string& PanelTexts::Text(int row, NodeText which) const {
  return TextOf(Node(row), which);
}

bool PanelTexts::Flag(int row, NodeFlag which) const {
  const NodeRow& r = Node(row);
  return which == NodeFlag::FixX ? r.fixX : r.fixZ;
}

const std::string& PanelTexts::Text(int row, ElementText which) const {
  return TextOf(ElementAt(row), which);
}

void PanelTexts::SetText(int row, NodeText which, std::string text) {
  if (Text(row, which) == text) return;
  std::string& member = TextOf(HeldNode(row), which);
  member = std::move(text);
  PanelChange change{PanelChange::Kind::NodeText, row};
  change.nodeText = which;
  Notify(change);
  // Node rows are taken into use in order only.
  if (which == NodeText::X && row >= 2 && TextValue(Node(row - 1).x) < 0)
    SetText(row, NodeText::X, "-10");
}

void PanelTexts::SetFlag(int row, NodeFlag which, bool value) {
  if (Flag(row, which) == value) return;
  NodeRow& held = HeldNode(row);
  (which == NodeFlag::FixX ? held.fixX : held.fixZ) = value;
  PanelChange change{PanelChange::Kind::NodeFlag, row};
  change.nodeFlag = which;
  Notify(change);
}

void PanelTexts::SetText(int row, ElementText which, std::string text) {
  if (Text(row, which) == text) return;
  std::string& member = TextOf(HeldElement(row), which);
  member = std::move(text);
  PanelChange change{PanelChange::Kind::ElementText, row};
  change.elementText = which;
  Notify(change);
  // Element rows are taken into use in order only.
  if (which == ElementText::Left && row >= 2 && TextValue(ElementAt(row - 1).left) < 0)
    SetText(row, ElementText::Left, "-1");
}

void PanelTexts::SetE0Text(std::string text) {
  if (e0Text_ == text) return;
  e0Text_ = std::move(text);
  if (E0TextIsNumber()) e0Value_ = TextValue(e0Text_);
  Notify({PanelChange::Kind::E0Text});
}

void PanelTexts::RestoreText(int row, NodeText which, std::string text) {
  if (Text(row, which) == text) return;
  std::string& member = TextOf(HeldNode(row), which);
  member = std::move(text);
  PanelChange change{PanelChange::Kind::NodeText, row};
  change.nodeText = which;
  Notify(change);
}

void PanelTexts::RestoreText(int row, ElementText which, std::string text) {
  if (Text(row, which) == text) return;
  std::string& member = TextOf(HeldElement(row), which);
  member = std::move(text);
  PanelChange change{PanelChange::Kind::ElementText, row};
  change.elementText = which;
  Notify(change);
}

void PanelTexts::RestoreE0(std::string text, double value) {
  const bool same = e0Text_ == text;
  e0Text_ = std::move(text);
  e0Value_ = value;
  if (!same) Notify({PanelChange::Kind::E0Text});
}

bool PanelTexts::E0TextIsNumber() const { return ScanLeadingNumber(e0Text_).hasDigits; }

void PanelTexts::SetIndeterminacyText(std::string text) {
  if (indeterminacy_ == text) return;
  indeterminacy_ = std::move(text);
  Notify({PanelChange::Kind::Indeterminacy});
}

void PanelTexts::SetActionText(ActionKind kind, int row, ActionField field, std::string text) {
  std::vector<ActionRow>& rows = RowsOf(actions_, kind);
  CheckRow(row, static_cast<int>(rows.size()));
  std::string& member = TextOf(rows[static_cast<std::size_t>(row - 1)], field);
  if (member == text) return;
  member = std::move(text);
  PanelChange change{PanelChange::Kind::Actions, row};
  change.action = kind;
  Notify(change);
}

int PanelTexts::AddActionRow(ActionKind kind) {
  std::vector<ActionRow>& rows = RowsOf(actions_, kind);
  rows.emplace_back();
  PanelChange change{PanelChange::Kind::Actions, 0};
  change.action = kind;
  Notify(change);
  return static_cast<int>(rows.size());
}

void PanelTexts::RemoveActionRow(ActionKind kind, int row) {
  std::vector<ActionRow>& rows = RowsOf(actions_, kind);
  CheckRow(row, static_cast<int>(rows.size()));
  rows.erase(rows.begin() + (row - 1));
  PanelChange change{PanelChange::Kind::Actions, 0};
  change.action = kind;
  Notify(change);
}

void PanelTexts::SetActionRows(ActionTable table) {
  for (const ActionKind kind : kActionKinds) {
    if (RowsOf(actions_, kind) == RowsOf(table, kind)) continue;
    RowsOf(actions_, kind) = std::move(RowsOf(table, kind));
    PanelChange change{PanelChange::Kind::Actions, 0};
    change.action = kind;
    Notify(change);
  }
}

int PanelTexts::Subscribe(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void PanelTexts::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void PanelTexts::Notify(const PanelChange& change) {
  // A listener may change the panels again; iterate over a copy.
  auto listeners = listeners_;
  for (auto& [id, listener] : listeners) listener(change);
}

void ResetPanels(PanelTexts& panel) {
  panel.SetE0Text("200000");
  const NodeRow nodeReset;
  for (int row = 1; row <= panel.NodeRowsHeld(); ++row) {
    panel.SetText(row, NodeText::X, nodeReset.x);
    panel.SetText(row, NodeText::Z, nodeReset.z);
    panel.SetFlag(row, NodeFlag::FixX, false);
    panel.SetFlag(row, NodeFlag::FixZ, false);
    panel.SetText(row, NodeText::LoadX, nodeReset.loadX);
    panel.SetText(row, NodeText::LoadZ, nodeReset.loadZ);
  }
  panel.SetIndeterminacyText("0");
  ResetElementRows(panel);
  panel.SetText(1, ElementText::Left, "1");
  panel.SetActionRows({});
}

void ResetElementRows(PanelTexts& panel) {
  const ElementRow reset;
  for (int row = 1; row <= panel.ElementRowsHeld(); ++row) {
    panel.SetText(row, ElementText::Left, reset.left);
    panel.SetText(row, ElementText::Right, reset.right);
    panel.SetText(row, ElementText::Area, reset.area);
    panel.SetText(row, ElementText::YoungRatio, reset.youngRatio);
    panel.SetText(row, ElementText::SecondMoment, reset.secondMoment);
  }
}

int NodeRowsInUse(const PanelTexts& panel) {
  int count = 0;
  for (int row = 1; row <= panel.NodeRowsHeld(); ++row)
    if (TextValue(panel.Text(row, NodeText::X)) >= 0) count = row;
  return count;
}

int ElementRowsInUse(const PanelTexts& panel) {
  int count = 0;
  for (int row = 1; row <= panel.ElementRowsHeld(); ++row)
    if (TextValue(panel.Text(row, ElementText::Left)) > 0) count = row;
  return count;
}

}  // namespace truss
