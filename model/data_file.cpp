// The data file writer (from the panels' texts, with its refusals) and the
// reader (fields into a TrussModel, then into the panels).
#include "model/data_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "model/action_rows.h"
#include "model/actions_block.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/unreachable.h"
#include "model/whole_file.h"

namespace truss {
namespace {

constexpr const char* kCrLf = "\r\n";

bool IsPlainField(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c <= ' ' || c > '~' || c == ',') return false;
  return true;
}

// A box's text read once: without the blanks around it, and its leading
// number (the value the box means; blanks around it change nothing).
struct BoxNumber {
  std::string_view trimmed;
  LeadingNumber number;
  double Value() const { return number.value; }
};

BoxNumber ReadBox(std::string_view typed) {
  const std::string_view trimmed = TrimBlanks(typed);
  return {trimmed, ScanLeadingNumber(trimmed)};
}

// The text written for a box: the typed text when it reads back as exactly
// what the box means and fits (width 0: no field limit), else the number.
// The file's reader takes a plain field whole and reads it with
// ScanLeadingNumber, as the box was read: the same value, unless it
// overflows, which the reader refuses.
std::string_view FieldText(const BoxNumber& box, std::size_t width, std::string& formatted) {
  if (IsPlainField(box.trimmed) && (width == 0 || box.trimmed.size() < width) &&
      !box.number.overflow)
    return box.trimmed;
  formatted = NumberText(box.Value());
  return formatted;
}

// Right-aligned in width columns; a text that fills or overflows the field
// gets one blank before it so that it never runs into the field before.
void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
  out.append(text.size() < width ? width - text.size() : 1, ' ');
  out += text;
}

void AppendField(std::string& out, const BoxNumber& box, std::size_t width) {
  std::string formatted;
  AppendRightAligned(out, FieldText(box, width, formatted), width);
}

void AppendIntegerField(std::string& out, long long value, std::size_t width) {
  AppendRightAligned(out, IntegerText(value), width);
}

std::optional<DataRefusal> NotFinite(const BoxNumber& box, const char* panel, int row,
                                     const char* name) {
  if (std::isfinite(box.Value())) return std::nullopt;
  return DataRefusal{DataRefusalKind::kTooLarge, panel, row, name};
}

std::optional<std::int16_t> ElementNode(const BoxNumber& box) {
  const double value = std::floor(box.Value());
  if (!(value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max()))
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// The actions block after "end", or why the Actions window's rows cannot be
// written: a row that is no action, or actions that cannot stand on the truss.
std::optional<DataRefusal> AppendActions(const PanelTexts& panel, int nodeCount, int elementCount,
                                         const std::vector<FixedDisplacement>& fixed,
                                         std::string& text) {
  const ActionRowsReading read = ReadActionRows(panel.ActionRows());
  auto refusal = [](ActionKind kind, int row, std::string predicate) {
    DataRefusal r{DataRefusalKind::kBadAction, ActionTableName(kind), row, ""};
    r.reason = std::move(predicate);
    return r;
  };
  switch (read.fault.kind) {
    case ActionRowFault::Kind::kNone:
      break;
    case ActionRowFault::Kind::kItemOutOfRange:
      return refusal(read.fault.action, read.fault.row,
                     OnMember(read.fault.action) ? "names no member" : "names no node");
    case ActionRowFault::Kind::kNoDirection:
      return refusal(read.fault.action, read.fault.row, "has a direction that is neither x nor z");
  }
  if (const ActionFault fault = CheckActions(read.actions, nodeCount, elementCount, fixed))
    return refusal(fault.action, read.rows[static_cast<std::size_t>(fault.action)][fault.index],
                   ActionFaultPredicate(fault, read.actions));
  text += FormatActionsBlock(read.actions);
  return std::nullopt;
}

std::string ReadFailureReason(const FieldReader& reader) {
  if (reader.LastFailure() == FieldReader::Failure::EndOfFile) return "the file ends early";
  return "a number out of range on line " + std::to_string(reader.Line());
}

}  // namespace

std::string DataRefusalText(const DataRefusal& refusal) {
  const std::string box =
      std::string(refusal.panel) + " " + std::to_string(refusal.row) + ": " + refusal.box;
  switch (refusal.kind) {
    case DataRefusalKind::kNone:
      return {};
    case DataRefusalKind::kTooLarge:
      return box + " is too large.";
    case DataRefusalKind::kOutOfRange:
      return box + " is out of range.";
    case DataRefusalKind::kTooManySupports:
      return "More than " + std::to_string(refusal.limit) + " fixed displacements.";
    case DataRefusalKind::kTooManyLoads:
      return "More than " + std::to_string(refusal.limit) + " loads.";
    case DataRefusalKind::kE0TooLarge:
      return "E0 is too large.";
    case DataRefusalKind::kBadAction:
      return std::string(refusal.panel) + " " + std::to_string(refusal.row) + " " + refusal.reason +
             ".";
  }
  Unreachable();
}

std::string DataFileWriteLine(const DataFileWriteResult& result, std::string_view name) {
  if (result.refusal.kind != DataRefusalKind::kNone) return DataRefusalText(result.refusal);
  return FileFailureLine(FileAction::kWrite, name, result.failure);
}

std::optional<DataRefusal> CheckActionRows(const PanelTexts& panel) {
  const int nodeCount = NodeRowsInUse(panel);
  std::vector<FixedDisplacement> fixed;
  for (int row = 1; row <= nodeCount; ++row) {
    const auto node = static_cast<std::int16_t>(row);
    if (panel.Flag(row, NodeFlag::FixX)) fixed.push_back({node, kDirectionX});
    if (panel.Flag(row, NodeFlag::FixZ)) fixed.push_back({node, kDirectionZ});
  }
  std::string unused;
  return AppendActions(panel, nodeCount, ElementRowsInUse(panel), fixed, unused);
}

DataFileText FormatDataFile(const PanelTexts& panel) {
  DataFileText out;
  auto refuse = [&](const DataRefusal& refusal) {
    out.refusal = refusal;
    return out;
  };
  // Every row's x and left node decide the counts; those in use are written.
  // Rows beyond those held are reset ones, not in use.
  std::vector<BoxNumber> xs(static_cast<std::size_t>(panel.NodeRowsHeld()));
  int nodeCount = 0;
  for (int row = 1; row <= panel.NodeRowsHeld(); ++row) {
    xs[row - 1] = ReadBox(panel.Text(row, NodeText::X));
    if (xs[row - 1].Value() >= 0) nodeCount = row;
  }
  std::vector<BoxNumber> lefts(static_cast<std::size_t>(panel.ElementRowsHeld()));
  int elementCount = 0;
  for (int row = 1; row <= panel.ElementRowsHeld(); ++row) {
    lefts[row - 1] = ReadBox(panel.ElementAt(row).left);
    if (lefts[row - 1].Value() > 0) elementCount = row;
  }

  std::vector<FixedDisplacement> fixed;
  std::vector<std::pair<FixedDisplacement, float>> forces;
  for (int row = 1; row <= nodeCount; ++row) {
    const auto node = static_cast<std::int16_t>(row);
    if (panel.Flag(row, NodeFlag::FixX)) fixed.push_back({node, kDirectionX});
    if (panel.Flag(row, NodeFlag::FixZ)) fixed.push_back({node, kDirectionZ});
    const NodeText loads[] = {NodeText::LoadX, NodeText::LoadZ};
    for (const NodeText which : loads) {
      const double value = TextValue(panel.Text(row, which));
      if (value == 0) continue;
      const auto single = static_cast<float>(value);
      if (!std::isfinite(single))
        return refuse({DataRefusalKind::kTooLarge, "Node", row,
                       which == NodeText::LoadX ? "load x" : "load z"});
      forces.push_back({{node, which == NodeText::LoadX ? kDirectionX : kDirectionZ}, single});
    }
  }
  const ModelCapacity& capacity = panel.Capacity();
  if (fixed.size() > static_cast<std::size_t>(capacity.supports))
    return refuse({DataRefusalKind::kTooManySupports, "", 0, "", {}, capacity.supports});
  if (forces.size() > static_cast<std::size_t>(capacity.loads))
    return refuse({DataRefusalKind::kTooManyLoads, "", 0, "", {}, capacity.loads});
  if (!std::isfinite(panel.E0Value())) return refuse({DataRefusalKind::kE0TooLarge});

  std::string text;
  // Room for lines of usual widths, so that the text grows once.
  text.reserve(64 + 24 * static_cast<std::size_t>(nodeCount) +
               48 * static_cast<std::size_t>(elementCount) + 24 * (fixed.size() + forces.size()));
  text += "Data (N mm)";
  text += kCrLf;
  AppendIntegerField(text, nodeCount, 5);
  AppendIntegerField(text, elementCount, 5);
  text += "      ";
  text += StrForm(panel.E0Value());
  text += kCrLf;
  for (int row = 1; row <= nodeCount; ++row) {
    const BoxNumber& x = xs[row - 1];
    const BoxNumber z = ReadBox(panel.Text(row, NodeText::Z));
    if (auto refusal = NotFinite(x, "Node", row, "x")) return refuse(*refusal);
    if (auto refusal = NotFinite(z, "Node", row, "z")) return refuse(*refusal);
    AppendField(text, x, 10);
    AppendField(text, z, 10);
    text += kCrLf;
  }
  for (int row = 1; row <= elementCount; ++row) {
    const ElementRow& e = panel.ElementAt(row);
    const auto left = ElementNode(lefts[row - 1]);
    if (!left) return refuse({DataRefusalKind::kOutOfRange, "Element", row, "left node"});
    const auto right = ElementNode(ReadBox(e.right));
    if (!right) return refuse({DataRefusalKind::kOutOfRange, "Element", row, "right node"});
    const BoxNumber youngRatio = ReadBox(e.youngRatio);
    const BoxNumber area = ReadBox(e.area);
    const BoxNumber secondMoment = ReadBox(e.secondMoment);
    if (auto refusal = NotFinite(youngRatio, "Element", row, "E/E0")) return refuse(*refusal);
    if (auto refusal = NotFinite(area, "Element", row, "area")) return refuse(*refusal);
    if (auto refusal = NotFinite(secondMoment, "Element", row, "second moment"))
      return refuse(*refusal);
    AppendIntegerField(text, *left, 5);
    AppendIntegerField(text, *right, 5);
    text += "   ";
    std::string formatted;
    text += FieldText(youngRatio, 0, formatted);
    AppendField(text, area, 10);
    AppendField(text, secondMoment, 10);
    text += kCrLf;
  }
  text += PrintForm(static_cast<std::int16_t>(fixed.size()));
  text += kCrLf;
  for (const auto& f : fixed) {
    text += PrintForm(f.node);
    text += PrintForm(f.direction);
    text += kCrLf;
  }
  text += PrintForm(static_cast<std::int16_t>(forces.size()));
  text += kCrLf;
  for (const auto& [record, value] : forces) {
    text += PrintForm(record.node);
    text += PrintForm(record.direction);
    text += PrintForm(value);
    text += kCrLf;
  }
  text += "end";
  text += kCrLf;
  if (auto refusal = AppendActions(panel, nodeCount, elementCount, fixed, text))
    return refuse(*refusal);
  const Actions actions = ReadActionRows(panel.ActionRows()).actions;
  out.restraintCount = static_cast<int>(actions.springs.size() + actions.inclines.size());

  out.content = std::move(text);
  out.nodeCount = nodeCount;
  out.elementCount = elementCount;
  out.fixedCount = static_cast<int>(fixed.size());
  out.ok = true;
  return out;
}

void SetIndeterminacy(const DataFileText& file, PanelTexts& panel) {
  // Degree of static indeterminacy of a plane truss; a spring or an inclined
  // roller holds one direction, as a support does.
  panel.SetIndeterminacyText(
      IntegerText(file.fixedCount + file.restraintCount + file.elementCount - 2 * file.nodeCount));
}

DataFileWriteResult WriteDataFile(const std::string& path, PanelTexts& panel, FileSystem& fs) {
  const DataFileText file = FormatDataFile(panel);
  DataFileWriteResult result;
  if (!file) {
    result.refusal = file.refusal;
    return result;
  }
  const WriteResult written = WriteFormattedDataFile(path, file, fs);
  if (!written) {
    result.failure = written.failure;
    return result;
  }
  SetIndeterminacy(file, panel);
  result.ok = true;
  return result;
}

WriteResult WriteFormattedDataFile(const std::string& path, const DataFileText& file,
                                   FileSystem& fs) {
  return WriteFileAtomically(path, file.content, fs);
}

ParseResult ParseDataFile(std::string_view content, ElementRecord layout,
                          const ReadLimits& limits) {
  ParseResult result;
  TrussModel& m = result.model;
  FieldReader reader(content);
  auto fail = [&](std::string reason) {
    result.ok = false;
    result.message = std::move(reason);
    return result;
  };
  auto int16 = [&](std::int16_t& into) {
    const auto v = reader.ReadInt16();
    if (v) into = *v;
    return v.has_value();
  };
  auto real = [&](double& into) {
    const auto v = reader.ReadDouble();
    if (v) into = *v;
    return v.has_value();
  };

  const auto title = reader.ReadText();
  if (!title) return fail(ReadFailureReason(reader));
  m.title = *title;
  if (!int16(m.nodeCount) || !int16(m.elementCount) || !real(m.e0))
    return fail(ReadFailureReason(reader));

  // A count beyond the tables is reported against the rows the panels have.
  if (m.nodeCount > limits.nodeTable)
    return fail("more than " + std::to_string(limits.nodeRows) + " nodes");
  if (m.nodeCount > 0) m.nodes.reserve(static_cast<std::size_t>(m.nodeCount));
  for (int i = 0; i < m.nodeCount; ++i) {
    NodeCoord node;
    if (!real(node.x) || !real(node.z)) return fail(ReadFailureReason(reader));
    m.nodes.push_back(node);
  }

  if (m.elementCount > limits.elementTable)
    return fail("more than " + std::to_string(limits.elementRows) + " elements");
  if (m.elementCount > 0) m.elements.reserve(static_cast<std::size_t>(m.elementCount));
  for (int i = 0; i < m.elementCount; ++i) {
    Element e;
    if (!int16(e.left) || !int16(e.right) || !real(e.youngRatio) || !real(e.area))
      return fail(ReadFailureReason(reader));
    if (layout == ElementRecord::WithSecondMoment && !real(e.secondMoment))
      return fail(ReadFailureReason(reader));
    m.elements.push_back(e);
  }

  const int recordNodeMax =
      std::max(limits.recordNodeMax, std::min<int>(m.nodeCount, limits.nodeRows));
  auto nodeInRange = [&](std::int16_t node) { return node >= 1 && node <= recordNodeMax; };

  if (!int16(m.fixedCount)) return fail(ReadFailureReason(reader));
  for (int i = 0; i < m.fixedCount; ++i) {
    FixedDisplacement f;
    if (!int16(f.node) || !int16(f.direction)) return fail(ReadFailureReason(reader));
    if (!nodeInRange(f.node))
      return fail("support " + std::to_string(i + 1) + " names node " + std::to_string(f.node) +
                  ", not 1 to " + std::to_string(recordNodeMax));
    m.fixed.push_back(f);
  }

  if (!int16(m.forceCount)) return fail(ReadFailureReason(reader));
  for (int i = 0; i < m.forceCount; ++i) {
    GivenForce f;
    if (!int16(f.node) || !int16(f.direction) || !real(f.value))
      return fail(ReadFailureReason(reader));
    if (!nodeInRange(f.node))
      return fail("load " + std::to_string(i + 1) + " names node " + std::to_string(f.node) +
                  ", not 1 to " + std::to_string(recordNodeMax));
    m.forces.push_back(f);
  }

  if (m.nodeCount > limits.nodeRows)
    return fail("more than " + std::to_string(limits.nodeRows) + " nodes");
  if (m.elementCount > limits.elementRows)
    return fail("more than " + std::to_string(limits.elementRows) + " elements");
  ActionsBlockRead block = ReadActionsBlock(content, reader.Offset(), m);
  if (layout == ElementRecord::WithoutSecondMoment) {
    // The older format has no actions: a block after "end" is not read.
    result.actionsLeftOut = block.found;
  } else {
    if (!block) return fail(std::move(block.message));
    m.actions = std::move(block.actions);
  }
  result.ok = true;
  return result;
}

namespace {

// Why the file read whole cannot be a model file: it could not be read, or it
// holds a NUL byte (no text does; a model's fields would be read across it).
// The older format's reader reads what it can, as ever.
FileFailure ModelFileFailure(const WholeFile& file, ElementRecord layout) {
  if (!file) return FailureOf(file);
  if (layout == ElementRecord::WithSecondMoment && file.content.find('\0') != std::string::npos)
    return {FileFailureKind::kNulByte, 0};
  return {};
}

}  // namespace

ParseResult ParseDataFileAt(const std::string& path, ElementRecord layout,
                            const ReadLimits& limits) {
  const WholeFile file = ReadWholeFile(path);
  if (const FileFailure failure = ModelFileFailure(file, layout);
      failure.kind != FileFailureKind::kNone) {
    ParseResult failed;
    failed.file = failure;
    failed.message = FileFailureReason(failed.file);
    return failed;
  }
  return ParseDataFile(file.content, layout, limits);
}

void FillPanels(const TrussModel& m, ElementRecord layout, PanelTexts& panel) {
  panel.SetE0Value(m.e0);
  for (int row = 1; row <= panel.NodeRowsHeld(); ++row) {
    panel.SetFlag(row, NodeFlag::FixX, false);
    panel.SetFlag(row, NodeFlag::FixZ, false);
    panel.SetText(row, NodeText::LoadX, "0");
    panel.SetText(row, NodeText::LoadZ, "0");
  }
  for (const FixedDisplacement& f : m.fixed)
    panel.SetFlag(f.node, f.direction == kDirectionX ? NodeFlag::FixX : NodeFlag::FixZ, true);
  for (const GivenForce& f : m.forces)
    panel.SetText(f.node, f.direction == kDirectionX ? NodeText::LoadX : NodeText::LoadZ,
                  NumberText(f.value));
  panel.SetE0Text(NumberText(m.e0));
  panel.SetActionRows(ActionRowsOf(m.actions));

  const NodeRow nodeReset;
  for (int row = 1; row <= panel.NodeRowsHeld(); ++row) {
    panel.SetText(row, NodeText::X, nodeReset.x);
    panel.SetText(row, NodeText::Z, nodeReset.z);
  }
  ResetElementRows(panel);
  const ModelCapacity& capacity = panel.Capacity();
  for (int i = 0; i < m.nodeCount && i < capacity.nodes; ++i) {
    panel.SetText(i + 1, NodeText::X, NumberText(m.nodes[i].x));
    panel.SetText(i + 1, NodeText::Z, NumberText(m.nodes[i].z));
  }
  for (int i = 0; i < m.elementCount && i < capacity.elements; ++i) {
    const Element& e = m.elements[i];
    panel.SetText(i + 1, ElementText::Left, IntegerText(e.left));
    panel.SetText(i + 1, ElementText::Right, IntegerText(e.right));
    panel.SetText(i + 1, ElementText::Area, NumberText(e.area));
    panel.SetText(i + 1, ElementText::YoungRatio, NumberText(e.youngRatio));
    if (layout == ElementRecord::WithSecondMoment)
      panel.SetText(i + 1, ElementText::SecondMoment, NumberText(e.secondMoment));
  }
}

ReadLimits ReadLimits::For(const ModelCapacity& capacity) {
  if (capacity == kWindowsCapacity) return ReadLimits{};
  // Records on the windows' nodes, or on the model's own beyond them, so that
  // a model the windows hold reads as it always has.
  return {capacity.nodes, capacity.elements, kMaxNodes, capacity.nodes, capacity.elements};
}

DataFileReadResult ReadModelFile(const std::string& path, ElementRecord layout, PanelTexts& panel) {
  const WholeFile file = ReadWholeFile(path);
  if (const FileFailure failure = ModelFileFailure(file, layout);
      failure.kind != FileFailureKind::kNone) {
    DataFileReadResult failed;
    failed.file = failure;
    failed.message = FileFailureReason(failed.file);
    return failed;
  }
  const ModelCapacity& capacity = panel.Capacity();
  const ParseResult parsed = ParseDataFile(file.content, layout, ReadLimits::For(capacity));
  if (!parsed.ok) {
    DataFileReadResult failed{false, parsed.message, parsed.file};
    // A model the file format carries but these panels cannot hold.
    if (capacity != kFileFormatCapacity)
      if (const ParseResult whole =
              ParseDataFile(file.content, layout, ReadLimits::For(kFileFormatCapacity));
          whole &&
          (whole.model.nodeCount > capacity.nodes || whole.model.elementCount > capacity.elements))
        failed.beyondCapacity = ModelCount{whole.model.nodeCount, whole.model.elementCount};
    return failed;
  }
  FillPanels(parsed.model, layout, panel);
  DataFileReadResult read{true, {}, {}};
  read.actionsLeftOut = parsed.actionsLeftOut;
  return read;
}

std::string BeyondWindowsText(std::string_view name, const ModelCount& count) {
  return std::string(name) + " has " + std::to_string(count.nodes) + " nodes and " +
         std::to_string(count.elements) + " members; the windows hold " +
         std::to_string(kMaxNodes) + " and " + std::to_string(kMaxElements) +
         ". fenrik-batch analyses it.";
}

DataFileReadResult ReadDataFile(const std::string& path, PanelTexts& panel) {
  return ReadModelFile(path, ElementRecord::WithSecondMoment, panel);
}

}  // namespace truss
