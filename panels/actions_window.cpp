// The Actions window's layout and behaviour.
#include "panels/actions_window.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/box_reading.h"
#include "model/data_file.h"
#include "model/number_reading.h"
#include "model/unreachable.h"
#include "panels/layout_helpers.h"
#include "toolkit/misread_note.h"

namespace panels {
namespace {

using toolkit::WindowText;
using truss::ActionField;
using truss::ActionKind;
using namespace layout;

constexpr int kBlockRows = kActionRowSlots / 3;
constexpr int kRowPitch = 330;
constexpr int kFirstTop = 900;
constexpr int kBoxHeight = 285;
constexpr int kBlockLefts[3] = {120, 3720, 7320};
// Within a block: the row label, then the boxes by ActionField.
constexpr int kLabelWidth = 420;
constexpr int kFieldLefts[4] = {480, 1020, 1440, 2475};
constexpr int kFieldWidths[4] = {480, 360, 975, 975};
constexpr ActionField kFields[4] = {ActionField::Item, ActionField::Direction, ActionField::Value,
                                    ActionField::Expansion};
constexpr toolkit::Colour kActionsBack = 0x00E0E8FF;

constexpr const char* kKindLabel = WindowText("Actions", "作用の種類");
constexpr const char* kAddRow = WindowText("Actions", "行の追加");
constexpr const char* kRemoveRow = WindowText("Actions", "行の削除");
constexpr const char* kKindCount = WindowText("Actions", "%1 (%2)");
constexpr const char* kNodeHeading = WindowText("Actions", "節点");
constexpr const char* kMemberHeading = WindowText("Actions", "部材");
constexpr const char* kDirectionHeading = WindowText("Actions", "方向");
constexpr const char* kDirectionNote = WindowText("Actions", "方向は x か z です。");
// "%1" is the row, "%2" the kind's name, "%3" the column's.
constexpr const char* kBoxName = WindowText("Actions", "%2 %1 %3");

struct KindTexts {
  const char* name;         // the kind, in the kind box and the boxes' names
  const char* valueColumn;  // the value's heading
  const char* help;
};

constexpr KindTexts kKindTexts[] = {
    {WindowText("Actions", "支点沈下"), WindowText("Actions", "沈下 (mm)"),
     WindowText("Actions",
                "固定した方向の強制変位です（mm、x は右向き、z は下向きが正）。方向は x か z "
                "です。固定していない方向は沈下できません。")},
    {WindowText("Actions", "ばね支点"), WindowText("Actions", "k (N/mm)"),
     WindowText("Actions",
                "節点から地面へのばねです（剛性 k は正、N/mm）。方向は x か z です。固定した方向"
                "には置けません。反力はばねの力 -k u です。")},
    {WindowText("Actions", "傾斜ローラー"), WindowText("Actions", "角度（度）"),
     WindowText("Actions",
                "面に垂直な方向だけを拘束するローラーです。面の角度は +x から +z へ測り、"
                "-180 より大きく 180 以下です。0 は z 方向、90 は x 方向の支点です。"
                "その節点にはほかの支点もばねも置けません。")},
    {WindowText("Actions", "温度変化"), WindowText("Actions", "ΔT (K)"),
     WindowText("Actions",
                "部材の温度変化 ΔT (K) と線膨張係数 α (1/K) です。α が空欄なら 1.2e-5 です。")},
    {WindowText("Actions", "製作誤差"), WindowText("Actions", "e (mm)"),
     WindowText(
         "Actions",
         "部材の長さが節点間の距離より e (mm) 長いことを表します（負なら短いことを表します）。")},
};
constexpr const char* kExpansionHeading = WindowText("Actions", "α (1/K)");

std::string Text(const char* text) { return toolkit::Translated("Actions", text); }
const KindTexts& TextsOf(ActionKind kind) { return kKindTexts[static_cast<int>(kind)]; }

std::string ColumnName(ActionKind kind, ActionField field) {
  switch (field) {
    case ActionField::Item:
      return Text(truss::OnMember(kind) ? kMemberHeading : kNodeHeading);
    case ActionField::Direction:
      return Text(kDirectionHeading);
    case ActionField::Value:
      return Text(TextsOf(kind).valueColumn);
    case ActionField::Expansion:
      return Text(kExpansionHeading);
  }
  truss::Unreachable();
}

bool HasField(ActionKind kind, ActionField field) {
  switch (field) {
    case ActionField::Item:
    case ActionField::Value:
      return true;
    case ActionField::Direction:
      return truss::HasDirection(kind);
    case ActionField::Expansion:
      return truss::HasExpansion(kind);
  }
  truss::Unreachable();
}

void ShowText(toolkit::TextBox& box, const std::string& text) {
  if (box.Text() != text) box.SetText(text);
}

void ShowMark(toolkit::TextBox& box, const std::optional<std::string>& note) {
  if (!note && !box.IsMarked()) return;
  box.SetMarked(note.has_value());
  box.SetToolTip(note.value_or(std::string()));
}

bool IsBlank(const std::string& text) { return truss::TrimBlanks(text).empty(); }

}  // namespace

std::string ActionBoxName(ActionKind kind, int row, ActionField field) {
  return toolkit::Translated(
      "Actions", kBoxName,
      {std::to_string(row), Text(TextsOf(kind).name), ColumnName(kind, field)});
}

ActionsWindow::ActionsWindow(truss::PanelTexts& panel, truss::PanelHistory& history)
    : panel_(panel), history_(history), window_(toolkit::CreateWindow()) {
  toolkit::Window& w = *window_;
  w.SetCaption(kActionsCaption);
  w.SetClientSize(kActionsWidth, kActionsHeight);
  w.SetBackColour(kActionsBack);
  w.SetFont(kSans);
  ActionControls& c = controls_;
  // Added in reading order, so that Tab follows the window from the top.
  AddLabel(w, {120, 165, 0, 0}, Text(kKindLabel));
  c.kind = &w.AddChoiceBox();
  c.kind->SetRect({1320, 120, 3000, 315});
  c.kind->SetAccessibleName(Text(kKindLabel));
  c.addRow = &AddButton(w, {4560, 105, 1500, 345}, Text(kAddRow));
  c.removeRow = &AddButton(w, {6180, 105, 1500, 345}, Text(kRemoveRow));
  c.problem = &AddLabel(w, {7800, 165, 3075, 285}, "", truss::kRed);
  c.problem->SetWordWrap(false);
  for (int b = 0; b < 3; ++b)
    for (int f = 0; f < 4; ++f)
      c.headings[b][f] = &AddLabel(w, {kBlockLefts[b] + kFieldLefts[f], 630, 0, 0}, "");
  for (int i = 0; i < kActionRowSlots; ++i) {
    const int left = kBlockLefts[i / kBlockRows];
    const int top = kFirstTop + (i % kBlockRows) * kRowPitch;
    ActionRowControls& row = c.rows[i];
    row.label = &AddLabel(w, {left, top + 45, kLabelWidth, 240}, std::to_string(i + 1));
    for (int f = 0; f < 4; ++f)
      row.boxes[f] = &AddBox(w, {left + kFieldLefts[f], top, kFieldWidths[f], kBoxHeight}, kGothic);
  }
  c.help = &AddLabel(w, {240, kFirstTop + kBlockRows * kRowPitch + 120, 10515, 780}, "");
  ShowKindItems();
  c.kind->SetChosen(0);
  ShowKind(ActionKind::kSettlement);
  Wire();
  subscription_ = panel_.Subscribe([this](const truss::PanelChange& change) {
    if (change.kind == truss::PanelChange::Kind::Actions) {
      ShowKindItems();
      ShowRows();
    } else if (change.kind == truss::PanelChange::Kind::NodeFlag ||
               change.kind == truss::PanelChange::Kind::NodeText ||
               change.kind == truss::PanelChange::Kind::ElementText) {
      ShowMarks();  // a support or a row in use decides whether an action stands
    }
  });
}

ActionsWindow::~ActionsWindow() {
  panel_.Unsubscribe(subscription_);
  window_->onUnload = nullptr;
}

void ActionsWindow::Wire() {
  controls_.kind->onChange = [this] {
    const int chosen = controls_.kind->Chosen();
    if (chosen >= 0 && chosen < static_cast<int>(std::size(truss::kActionKinds)))
      ShowKind(truss::kActionKinds[chosen]);
  };
  controls_.addRow->onClick = [this] { AddRow(); };
  controls_.removeRow->onClick = [this] { RemoveRow(); };
  for (int i = 0; i < kActionRowSlots; ++i) {
    for (int f = 0; f < 4; ++f) {
      toolkit::TextBox& box = *controls_.rows[i].boxes[f];
      const int row = i + 1;
      const ActionField field = kFields[f];
      box.onChange = [this, row, field, &box] {
        const auto& rows = truss::RowsOf(panel_.ActionRows(), kind_);
        if (row > static_cast<int>(rows.size())) return;  // a hidden box being cleared
        if (truss::TextOf(rows[row - 1], field) == box.Text()) return;
        const truss::HistoryStep step = truss::TypingStep(kind_, row, field);
        history_.Typed(truss::StepStatusName(step), step,
                       [&] { panel_.SetActionText(kind_, row, field, box.Text()); });
      };
      box.onFocusIn = [this, row] { focusedRow_ = row; };
      box.onFocusOut = [this] { history_.CloseTyping(); };
    }
  }
  window_->CloseOnEscape();
}

void ActionsWindow::Show() { window_->Show(); }
void ActionsWindow::Close() { window_->Close(); }
void ActionsWindow::Toggle() {
  if (IsVisible())
    Close();
  else
    Show();
}

void ActionsWindow::ShowKind(ActionKind kind) {
  history_.CloseTyping();
  kind_ = kind;
  focusedRow_ = 0;
  if (controls_.kind->Chosen() != static_cast<int>(kind))
    controls_.kind->SetChosen(static_cast<int>(kind));
  controls_.help->SetCaption(Text(TextsOf(kind).help));
  ShowRows();
}

void ActionsWindow::ShowKindItems() {
  std::vector<std::string> items;
  for (const ActionKind kind : truss::kActionKinds)
    items.push_back(
        toolkit::Translated("Actions", kKindCount,
                            {Text(TextsOf(kind).name),
                             std::to_string(truss::RowsOf(panel_.ActionRows(), kind).size())}));
  if (controls_.kind->Items() == items) return;
  const int chosen = controls_.kind->Chosen();
  auto keep = std::exchange(controls_.kind->onChange, nullptr);
  controls_.kind->SetItems(items);
  controls_.kind->SetChosen(chosen);
  controls_.kind->onChange = std::move(keep);
}

void ActionsWindow::ShowRows() {
  const std::vector<truss::ActionRow>& rows = truss::RowsOf(panel_.ActionRows(), kind_);
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < kActionRowSlots; ++i) {
    ActionRowControls& slot = controls_.rows[i];
    const bool used = i < count;
    slot.label->SetVisible(used);
    for (int f = 0; f < 4; ++f) {
      toolkit::TextBox& box = *slot.boxes[f];
      const bool shown = used && HasField(kind_, kFields[f]);
      // Set while shown rows exist, cleared after, so that a row's box never
      // writes another row's text back.
      if (shown) {
        ShowText(box, truss::TextOf(rows[i], kFields[f]));
        box.SetAccessibleName(ActionBoxName(kind_, i + 1, kFields[f]));
      } else {
        ShowText(box, "");
      }
      box.SetVisible(shown);
    }
  }
  for (int b = 0; b < 3; ++b)
    for (int f = 0; f < 4; ++f) {
      const bool shown = b * kBlockRows < count && HasField(kind_, kFields[f]);
      controls_.headings[b][f]->SetCaption(shown ? ColumnName(kind_, kFields[f]) : "");
    }
  if (focusedRow_ > count) focusedRow_ = 0;
  controls_.removeRow->SetEnabled(count > 0);
  controls_.addRow->SetEnabled(count < kActionRowSlots);
  ShowMarks();
}

void ActionsWindow::ShowMarks() {
  const std::vector<truss::ActionRow>& rows = truss::RowsOf(panel_.ActionRows(), kind_);
  const std::optional<truss::DataRefusal> refusal = truss::CheckActionRows(panel_);
  const bool here = refusal && std::string_view(refusal->panel) == truss::ActionTableName(kind_);
  // A row of another table that cannot stand is said above the table.
  controls_.problem->SetCaption(refusal ? truss::DataRefusalText(*refusal) : std::string());
  for (int i = 0; i < kActionRowSlots; ++i) {
    ActionRowControls& slot = controls_.rows[i];
    if (i >= static_cast<int>(rows.size())) {
      for (toolkit::TextBox* box : slot.boxes) ShowMark(*box, std::nullopt);
      continue;
    }
    const truss::ActionRow& row = rows[i];
    const bool inUse = !IsBlank(row.item);
    std::optional<std::string> itemNote = inUse ? toolkit::MisreadNote(row.item) : std::nullopt;
    if (!itemNote && here && refusal->row == i + 1) itemNote = truss::DataRefusalText(*refusal);
    ShowMark(*slot.boxes[0], itemNote);
    const std::string_view d = truss::TrimBlanks(row.direction);
    const bool direction = d == "x" || d == "X" || d == "z" || d == "Z";
    ShowMark(*slot.boxes[1], inUse && truss::HasDirection(kind_) && !direction
                                 ? std::optional<std::string>(Text(kDirectionNote))
                                 : std::nullopt);
    ShowMark(*slot.boxes[2], inUse ? toolkit::MisreadNote(row.value) : std::nullopt);
    ShowMark(*slot.boxes[3],
             inUse && !IsBlank(row.expansion) ? toolkit::MisreadNote(row.expansion) : std::nullopt);
  }
}

void ActionsWindow::AddRow() {
  const int count = static_cast<int>(truss::RowsOf(panel_.ActionRows(), kind_).size());
  if (count >= kActionRowSlots) {
    toolkit::Beep();
    return;
  }
  history_.CloseTyping();
  int added = 0;
  history_.Apply(std::string("adding a ") + truss::ActionKeyword(kind_) + " row",
                 [&] { added = panel_.AddActionRow(kind_); });
  controls_.rows[added - 1].boxes[0]->Focus();
}

void ActionsWindow::RemoveRow() {
  const int count = static_cast<int>(truss::RowsOf(panel_.ActionRows(), kind_).size());
  if (count == 0) {
    toolkit::Beep();
    return;
  }
  history_.CloseTyping();
  const int row = focusedRow_ > 0 && focusedRow_ <= count ? focusedRow_ : count;
  history_.Apply(
      std::string("removing ") + truss::ActionKeyword(kind_) + " row " + std::to_string(row),
      [&] { panel_.RemoveActionRow(kind_, row); });
  focusedRow_ = 0;
}

}  // namespace panels
