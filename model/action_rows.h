// The actions as the Actions window holds them: one table of typed rows per
// kind, and how the data file writer reads them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/actions.h"

namespace truss {

// A row's texts. The node or member and the value are read with the boxes'
// rules; the direction is "x" or "z" (settlements and springs); an empty
// expansion text is the default coefficient (temperatures).
enum class ActionField { Item, Direction, Value, Expansion };
struct ActionRow {
  std::string item;
  std::string direction;
  std::string value;
  std::string expansion;
  bool operator==(const ActionRow&) const = default;
};
std::string& TextOf(ActionRow& row, ActionField field);
const std::string& TextOf(const ActionRow& row, ActionField field);

// The rows of each kind, by ActionKind.
using ActionTable = std::array<std::vector<ActionRow>, std::size(kActionKinds)>;
inline std::vector<ActionRow>& RowsOf(ActionTable& table, ActionKind kind) {
  return table[static_cast<std::size_t>(kind)];
}
inline const std::vector<ActionRow>& RowsOf(const ActionTable& table, ActionKind kind) {
  return table[static_cast<std::size_t>(kind)];
}

// Which fields a kind's rows have.
bool HasDirection(ActionKind kind);
bool HasExpansion(ActionKind kind);

// The texts that show actions read from a file.
[[nodiscard]] ActionTable ActionRowsOf(const Actions& actions);

// The rows read as actions: rows whose node or member text is blank are not
// in use. A row that cannot be an action at all (its node beyond the 16-bit
// range, a direction neither x nor z) is a fault of that row.
struct ActionRowFault {
  enum class Kind { kNone, kItemOutOfRange, kNoDirection } kind = Kind::kNone;
  ActionKind action = ActionKind::kSettlement;
  int row = 0;  // 1-based within its table
};
struct [[nodiscard]] ActionRowsReading {
  Actions actions;  // in the rows' order
  // Each action's row, by kind, in the order of actions' lists.
  std::array<std::vector<int>, std::size(kActionKinds)> rows;
  ActionRowFault fault;  // the first row that cannot be read
};
ActionRowsReading ReadActionRows(const ActionTable& table);

// "Settlement", "Spring", ...: a table's name in messages.
const char* ActionTableName(ActionKind kind);

}  // namespace truss
