// Reading the Actions window's rows, and the rows that show read actions.
#include "model/action_rows.h"

#include <cmath>
#include <limits>

#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/truss_model.h"
#include "model/unreachable.h"

namespace truss {

std::string& TextOf(ActionRow& row, ActionField field) {
  switch (field) {
    case ActionField::Item:
      return row.item;
    case ActionField::Direction:
      return row.direction;
    case ActionField::Value:
      return row.value;
    case ActionField::Expansion:
      return row.expansion;
  }
  Unreachable();
}

const std::string& TextOf(const ActionRow& row, ActionField field) {
  return TextOf(const_cast<ActionRow&>(row), field);
}

bool HasDirection(ActionKind kind) {
  return kind == ActionKind::kSettlement || kind == ActionKind::kSpring;
}

bool HasExpansion(ActionKind kind) { return kind == ActionKind::kTemperature; }

const char* ActionTableName(ActionKind kind) {
  switch (kind) {
    case ActionKind::kSettlement:
      return "Settlement";
    case ActionKind::kSpring:
      return "Spring";
    case ActionKind::kIncline:
      return "Incline";
    case ActionKind::kTemperature:
      return "Temperature";
    case ActionKind::kMisfit:
      return "Misfit";
  }
  Unreachable();
}

ActionTable ActionRowsOf(const Actions& a) {
  ActionTable table;
  for (const Settlement& s : a.settlements)
    RowsOf(table, ActionKind::kSettlement)
        .push_back({IntegerText(s.node), AxisName(s.direction), NumberText(s.value), {}});
  for (const Spring& s : a.springs)
    RowsOf(table, ActionKind::kSpring)
        .push_back({IntegerText(s.node), AxisName(s.direction), NumberText(s.stiffness), {}});
  for (const Incline& c : a.inclines)
    RowsOf(table, ActionKind::kIncline)
        .push_back({IntegerText(c.node), {}, NumberText(c.angle), {}});
  for (const TemperatureChange& t : a.temperatures)
    RowsOf(table, ActionKind::kTemperature)
        .push_back({IntegerText(t.element),
                    {},
                    NumberText(t.change),
                    t.expansion ? NumberText(*t.expansion) : std::string()});
  for (const Misfit& m : a.misfits)
    RowsOf(table, ActionKind::kMisfit)
        .push_back({IntegerText(m.element), {}, NumberText(m.excess), {}});
  return table;
}

ActionRowsReading ReadActionRows(const ActionTable& table) {
  ActionRowsReading out;
  for (const ActionKind kind : kActionKinds) {
    const std::vector<ActionRow>& rows = RowsOf(table, kind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ActionRow& r = rows[i];
      const int row = static_cast<int>(i) + 1;
      if (TrimBlanks(r.item).empty()) continue;
      auto fault = [&](ActionRowFault::Kind k) {
        if (out.fault.kind == ActionRowFault::Kind::kNone) out.fault = {k, kind, row};
      };
      const double item = std::floor(TextValue(r.item));
      if (!(item >= std::numeric_limits<std::int16_t>::min() &&
            item <= std::numeric_limits<std::int16_t>::max())) {
        fault(ActionRowFault::Kind::kItemOutOfRange);
        continue;
      }
      const auto number = static_cast<std::int16_t>(item);
      std::int16_t direction = 0;
      if (HasDirection(kind)) {
        const std::string_view d = TrimBlanks(r.direction);
        if (d == "x" || d == "X") {
          direction = kDirectionX;
        } else if (d == "z" || d == "Z") {
          direction = kDirectionZ;
        } else {
          fault(ActionRowFault::Kind::kNoDirection);
          continue;
        }
      }
      const double value = TextValue(r.value);
      Actions& a = out.actions;
      switch (kind) {
        case ActionKind::kSettlement:
          a.settlements.push_back({number, direction, value});
          break;
        case ActionKind::kSpring:
          a.springs.push_back({number, direction, value});
          break;
        case ActionKind::kIncline:
          a.inclines.push_back({number, value});
          break;
        case ActionKind::kTemperature:
          a.temperatures.push_back({number, value,
                                    TrimBlanks(r.expansion).empty()
                                        ? std::nullopt
                                        : std::optional<double>(TextValue(r.expansion))});
          break;
        case ActionKind::kMisfit:
          a.misfits.push_back({number, value});
          break;
      }
      out.rows[static_cast<std::size_t>(kind)].push_back(row);
    }
  }
  return out;
}

}  // namespace truss
