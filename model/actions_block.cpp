// The actions block's writer and reader.
#include "model/actions_block.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss {
namespace {

constexpr const char* kCrLf = "\r\n";

// One line of the block: its action's fields, blanks between them.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The lines of a text, each with its line number, ends (CR LF, LF or CR) cut.
class Lines {
 public:
  Lines(std::string_view text, std::size_t from, int line) : text_(text), pos_(from), line_(line) {}
  bool Next(std::string_view& line, int& number) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(pos_, end - pos_);
    number = line_++;
    if (end < text_.size() && text_[end] == '\r') {
      ++end;
      if (end < text_.size() && text_[end] == '\n') ++end;
    } else if (end < text_.size()) {
      ++end;
    }
    pos_ = end;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_;
  int line_;
};

int LineOfOffset(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ++line;
  }
  return line;
}

std::optional<std::int16_t> ItemNumber(std::string_view field) {
  if (field.empty() || field.size() > 6) return std::nullopt;
  long value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> Direction(std::string_view field) {
  if (field == "x") return kDirectionX;
  if (field == "z") return kDirectionZ;
  return std::nullopt;
}

// A value in any decimal form; none for one that is no number, and the
// reason's words for one beyond a double.
struct ValueField {
  std::optional<double> value;
  bool outOfRange = false;
};
ValueField Value(std::string_view field) {
  const FullNumber n = ReadFullNumber(field, Signs::kOne);
  if (n) return {n.value, false};
  return {std::nullopt, n.kind == FullNumber::Kind::kOutOfRange};
}

void AppendLine(std::string& out, const char* keyword, std::int16_t item,
                std::optional<std::int16_t> direction, std::initializer_list<double> values,
                const char* end) {
  out += keyword;
  out += ' ';
  out += IntegerText(item);
  if (direction) {
    out += ' ';
    out += AxisName(*direction);
  }
  for (const double v : values) {
    out += ' ';
    out += NumberText(v);
  }
  out += end;
}

void AppendActionLines(std::string& out, const Actions& sorted, const char* end) {
  for (const Settlement& s : sorted.settlements)
    AppendLine(out, "settlement", s.node, s.direction, {s.value}, end);
  for (const Spring& s : sorted.springs)
    AppendLine(out, "spring", s.node, s.direction, {s.stiffness}, end);
  for (const Incline& c : sorted.inclines) AppendLine(out, "incline", c.node, {}, {c.angle}, end);
  for (const TemperatureChange& t : sorted.temperatures) {
    if (t.expansion)
      AppendLine(out, "temperature", t.element, {}, {t.change, *t.expansion}, end);
    else
      AppendLine(out, "temperature", t.element, {}, {t.change}, end);
  }
  for (const Misfit& m : sorted.misfits) AppendLine(out, "misfit", m.element, {}, {m.excess}, end);
}

}  // namespace

void SortActions(Actions& a) {
  auto byNode = [](const auto& p, const auto& q) {
    return p.node != q.node ? p.node < q.node : p.direction < q.direction;
  };
  auto byElement = [](const auto& p, const auto& q) { return p.element < q.element; };
  std::stable_sort(a.settlements.begin(), a.settlements.end(), byNode);
  std::stable_sort(a.springs.begin(), a.springs.end(), byNode);
  std::stable_sort(a.inclines.begin(), a.inclines.end(),
                   [](const Incline& p, const Incline& q) { return p.node < q.node; });
  std::stable_sort(a.temperatures.begin(), a.temperatures.end(), byElement);
  std::stable_sort(a.misfits.begin(), a.misfits.end(), byElement);
}

std::string FormatActionsBlock(const Actions& actions) {
  if (actions.Empty()) return {};
  Actions sorted = actions;
  SortActions(sorted);
  std::string out = "actions 1";
  out += kCrLf;
  AppendActionLines(out, sorted, kCrLf);
  out += "end actions";
  out += kCrLf;
  return out;
}

std::string ActionLines(const Actions& actions) {
  Actions sorted = actions;
  SortActions(sorted);
  std::string out;
  AppendActionLines(out, sorted, "\n");
  return out;
}

ActionsBlockRead ReadActionsBlock(std::string_view content, std::size_t offset,
                                  const TrussModel& model) {
  ActionsBlockRead result;
  Lines lines(content, offset, LineOfOffset(content, offset));
  std::string_view line;
  int number = 0;
  // The rest of the last load's line, then "end".
  bool atEnd = false;
  while (lines.Next(line, number)) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) continue;
    atEnd = trimmed == "end";
    break;
  }
  result.ok = true;
  if (!atEnd || !lines.Next(line, number)) return result;
  const std::vector<std::string_view> head = Fields(line);
  if (head.empty() || head[0] != "actions") return result;
  result.found = true;

  auto fail = [&](std::string reason) {
    result.ok = false;
    result.actions = {};
    result.found = true;
    result.message = std::move(reason);
    return result;
  };
  if (head.size() != 2 || head[1] != "1")
    return fail("an actions block of another version than 1 on line " + std::to_string(number));

  Actions& a = result.actions;
  std::array<std::vector<int>, std::size(kActionKinds)> lineOf;
  bool ended = false;
  while (lines.Next(line, number)) {
    const std::vector<std::string_view> f = Fields(line);
    if (f.empty()) continue;
    if (f.size() == 2 && f[0] == "end" && f[1] == "actions") {
      ended = true;
      break;
    }
    const std::string where = " on line " + std::to_string(number);
    const std::string malformed = "an action that cannot be read" + where;
    // Each kind's fields after the keyword: the item, perhaps a direction,
    // then its values (the temperature's coefficient may be left out).
    struct Shape {
      const char* keyword;
      ActionKind kind;
      bool direction;
      std::size_t values, optionalValues;
    };
    static constexpr Shape kShapes[] = {{"settlement", ActionKind::kSettlement, true, 1, 0},
                                        {"spring", ActionKind::kSpring, true, 1, 0},
                                        {"incline", ActionKind::kIncline, false, 1, 0},
                                        {"temperature", ActionKind::kTemperature, false, 1, 1},
                                        {"misfit", ActionKind::kMisfit, false, 1, 0}};
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
      if (f[0] == s.keyword) shape = &s;
    if (!shape) return fail(malformed);
    const std::size_t fixedFields = 2 + (shape->direction ? 1 : 0) + shape->values;
    if (f.size() < fixedFields || f.size() > fixedFields + shape->optionalValues)
      return fail(malformed);
    const auto item = ItemNumber(f[1]);
    if (!item) return fail(malformed);
    std::int16_t direction = 0;
    if (shape->direction) {
      const auto d = Direction(f[2]);
      if (!d) return fail(malformed);
      direction = *d;
    }
    std::vector<double> values;
    for (std::size_t i = fixedFields - shape->values; i < f.size(); ++i) {
      const ValueField v = Value(f[i]);
      if (v.outOfRange) return fail("a number out of range" + where);
      if (!v.value) return fail(malformed);
      values.push_back(*v.value);
    }
    switch (shape->kind) {
      case ActionKind::kSettlement:
        a.settlements.push_back({*item, direction, values[0]});
        break;
      case ActionKind::kSpring:
        a.springs.push_back({*item, direction, values[0]});
        break;
      case ActionKind::kIncline:
        a.inclines.push_back({*item, values[0]});
        break;
      case ActionKind::kTemperature:
        a.temperatures.push_back(
            {*item, values[0],
             values.size() > 1 ? std::optional<double>(values[1]) : std::nullopt});
        break;
      case ActionKind::kMisfit:
        a.misfits.push_back({*item, values[0]});
        break;
    }
    lineOf[static_cast<std::size_t>(shape->kind)].push_back(number);
  }
  if (!ended) return fail("the actions block ends early");
  if (const ActionFault fault = CheckActions(a, std::max<int>(model.nodeCount, 0),
                                             std::max<int>(model.elementCount, 0), model.fixed)) {
    const int at = lineOf[static_cast<std::size_t>(fault.action)][fault.index];
    return fail(std::string("the ") + ActionKeyword(fault.action) + " on line " +
                std::to_string(at) + " " + ActionFaultPredicate(fault, a));
  }
  SortActions(a);
  return result;
}

}  // namespace truss
