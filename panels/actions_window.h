// The Actions window "Truss --- Actions": one table per kind of action
// (settlements, springs, inclined rollers, temperature changes, lack of fit),
// chosen by its kind and shown in three blocks of rows. Its boxes read and
// write the panels' action rows through the history, one step per edit, and
// mark a text that does not read as it looks or a row that cannot stand.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "model/action_rows.h"
#include "model/panel_history.h"
#include "model/panel_texts.h"
#include "toolkit/toolkit.h"

namespace panels {

inline constexpr const char* kActionsCaption = "Truss --- Actions";
// The input windows' context menu opens and closes it with these keys.
inline constexpr const char* kActionsShortcut = "Ctrl+Shift+A";

// Rows a table shows: every node direction may settle or rest on a spring,
// every member may be heated or misfit.
inline constexpr int kActionRowSlots = 2 * truss::kMaxNodes;

// A box's name in the window's language, as a screen reader and the undo menu
// say it: "Settlement 2 node", "支点沈下 2 節点".
std::string ActionBoxName(truss::ActionKind kind, int row, truss::ActionField field);

struct ActionRowControls {
  toolkit::Label* label = nullptr;
  // By ActionField: item (node or member), direction, value, expansion.
  std::array<toolkit::TextBox*, 4> boxes{};
};

struct ActionControls {
  toolkit::ChoiceBox* kind = nullptr;
  toolkit::Button* addRow = nullptr;
  toolkit::Button* removeRow = nullptr;
  // The first row, of any table, that cannot stand, in the status line's words.
  toolkit::Label* problem = nullptr;
  // Each block's column headings, by ActionField; a block without rows has none.
  std::array<std::array<toolkit::Label*, 4>, 3> headings{};
  std::array<ActionRowControls, kActionRowSlots> rows{};
  toolkit::Label* help = nullptr;
};

inline constexpr int kActionsWidth = 10995;
inline constexpr int kActionsHeight = 7890;

class ActionsWindow {
 public:
  // Follows the panels, whose history takes every edit; both must outlive
  // the window. It starts hidden, showing the settlements.
  ActionsWindow(truss::PanelTexts& panel, truss::PanelHistory& history);
  ~ActionsWindow();
  ActionsWindow(const ActionsWindow&) = delete;
  ActionsWindow& operator=(const ActionsWindow&) = delete;

  void Show();
  void Close();
  void Toggle();
  bool IsVisible() const { return window_->IsVisible(); }
  void SetEnabled(bool enabled) { window_->SetEnabled(enabled); }

  // The table shown, as the kind box chooses it.
  void ShowKind(truss::ActionKind kind);
  truss::ActionKind Kind() const { return kind_; }
  // Appends an empty row to the table shown and puts the focus in it; a
  // full table beeps.
  void AddRow();
  // Removes the row whose box last had the focus, else the last row; an
  // empty table beeps.
  void RemoveRow();

  toolkit::Window& Window() { return *window_; }
  const ActionControls& Controls() const { return controls_; }

 private:
  void Wire();
  void ShowRows();
  void ShowMarks();
  void ShowKindItems();

  truss::PanelTexts& panel_;
  truss::PanelHistory& history_;
  std::unique_ptr<toolkit::Window> window_;
  ActionControls controls_;
  truss::ActionKind kind_ = truss::ActionKind::kSettlement;
  int focusedRow_ = 0;  // 1-based; 0 when no row's box had the focus
  int subscription_ = 0;
};

}  // namespace panels
