// The reader of the report: its lines checked in place and read into
// ResultsData, with a fault naming the first line that is wrong.
#include <sys/stat.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>

#include "model/atomic_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/unreachable.h"
#include "model/whole_file.h"
#include "results/results_data.h"

namespace truss {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The lines of the report one at a time; a line ends with CR LF, LF or CR.
class ReportLines {
 public:
  explicit ReportLines(std::string_view text) : text_(text), nextLf_(Find('\n', 0, text.size())) {}

  // The next line, none at the end of the text or for a last line without
  // its line end.
  std::optional<std::string_view> Next() {
    std::size_t end = LineEnd();
    if (end == text_.size()) return std::nullopt;
    const std::string_view line = text_.substr(pos_, end - pos_);
    if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ++end;
    pos_ = end + 1;
    ++taken_;
    return line;
  }
  // The line after the last one taken, or what is left of the text.
  std::string_view Peek() { return text_.substr(pos_, LineEnd() - pos_); }
  // How many lines were taken.
  std::size_t Taken() const { return taken_; }

 private:
  // Where the line that starts at pos_ ends: at its CR or LF, else at the end
  // of the text. memchr finds each; the next LF is kept until the lines pass
  // it, so that a text without one is not searched through again for every
  // line, and the CR is looked for only up to it.
  std::size_t LineEnd() {
    if (nextLf_ < pos_) nextLf_ = Find('\n', pos_, text_.size());
    return Find('\r', pos_, nextLf_);
  }
  // The first c in [from, to), or to.
  std::size_t Find(char c, std::size_t from, std::size_t to) const {
    if (from >= to) return to;
    const void* found = std::memchr(text_.data() + from, c, to - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : to;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t taken_ = 0;
  std::size_t nextLf_;  // the first LF at or after pos_ (or the end) while pos_ has not passed it
};

// Whether a line of the text, blanks around it aside, is the given one.
bool HasLine(std::string_view text, std::string_view wanted) {
  for (std::size_t at = text.find(wanted); at != std::string_view::npos;
       at = text.find(wanted, at + 1)) {
    std::size_t before = at;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    std::size_t after = at + wanted.size();
    while (after < text.size() && IsBlank(text[after])) ++after;
    if ((before == 0 || IsLineEnd(text[before - 1])) &&
        (after == text.size() || IsLineEnd(text[after])))
      return true;
  }
  return false;
}

// The numbers of a line in order. Fields are separated by commas; a field
// holds a number when its text up to the first blank is one ("3  (value="
// holds 3) in the form the report writes: sign, digits with an optional point
// (".5" included), optional exponent (E or D). A number too large for a double
// reads as infinity. Each keeps where its text stands, counted from `offset`,
// the line's place in the report. The vector is reused from line to line.
void NumbersOf(std::string_view line, std::size_t offset, std::vector<PrintedNumber>& numbers) {
  numbers.clear();
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const NumberAtStart number = ReadNumberAtStart(line.substr(i));
    const std::size_t start = i;
    i += number.length;
    if (number.length > 0 && (i == line.size() || IsBlank(line[i]) || line[i] == ','))
      numbers.push_back({number.number.value, static_cast<std::uint32_t>(offset + start),
                         static_cast<std::uint32_t>(number.length)});
    i = line.find(',', i);
    if (i == std::string_view::npos) return;
    ++i;
  }
}

// Nearest integer, halves to the even neighbour, whatever the rounding mode.
double RoundHalfEven(double v) {
  double r = std::floor(v);
  const double rest = v - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

constexpr std::string_view kResultsLine = "--- Results ---";

class Parser {
 public:
  Parser(std::string_view content, Reactions reactions, const ModelCapacity& capacity)
      : content_(content), lines_(content), reactions_(reactions), capacity_(capacity) {}

  ResultsReadResult Run() {
    ResultsReadResult result;
    result.ok = Read(result.data);
    if (result.ok) {
      ResultsData& d = result.data;
      if (!ReadReactions(d)) {
        d.printed.reactions.clear();
        d.reactionsFault = fault_;
        if (reactions_ == Reactions::kRequired) {
          result.ok = false;
          result.fault = fault_;
        }
      }
      if (result.ok) d.report = std::string(content_);
    }
    if (!result.ok) {
      result.data = {};
      // An analysis that refused its model wrote the echo and nothing after
      // it; a report that reads has that line.
      result.fault = HasLine(content_, kResultsLine)
                         ? fault_
                         : ReportLineFault(ReportFaultKind::kIncomplete, 0);
    }
    return result;
  }

 private:
  bool Read(ResultsData& d) {
    std::vector<PrintedNumber> n;
    // Title, two blank lines, the title of the data file between "---" lines.
    if (!Skip() || !Blank() || !Blank() || !Literal("---") || !Skip() || !Literal("---"))
      return false;

    if (!Numbers(2, n)) return false;
    std::optional<std::int16_t> nodes = Count(n[0].value, capacity_.nodes);
    std::optional<std::int16_t> elements = Count(n[1].value, capacity_.elements);
    if (!nodes || !elements) return false;
    d.nodeCount = *nodes;
    d.elementCount = *elements;

    if (!Numbers(1, n) || !Finite(n[0].value)) return false;
    d.reportE0 = n[0].value;
    d.printed.e0 = n[0];
    if (!Blank()) return false;

    for (int i = 0; i < d.nodeCount; ++i) {
      if (!Numbers(3, n) || !Finite(n[1].value) || !Finite(n[2].value)) return false;
      d.nodes.push_back({n[1].value, n[2].value});
    }
    if (!Blank()) return false;

    for (int i = 0; i < d.elementCount; ++i) {
      if (!Numbers(6, n)) return false;
      const std::optional<std::int16_t> left = NodeNumber(n[1].value, d.nodeCount);
      const std::optional<std::int16_t> right = NodeNumber(n[2].value, d.nodeCount);
      if (!left || !right || !Finite(n[3].value) || !Finite(n[4].value) || !Finite(n[5].value))
        return false;
      Element e;
      e.left = *left;
      e.right = *right;
      e.area = n[3].value;
      e.secondMoment = n[4].value;
      e.youngRatio = n[5].value;
      d.elements.push_back(e);
    }
    if (!Blank()) return false;

    if (!Numbers(1, n)) return false;
    const std::optional<std::int16_t> fixedCount = Count(n[0].value, capacity_.supports);
    if (!fixedCount) return false;
    for (int i = 0; i < *fixedCount; ++i) {
      const std::int16_t direction = Direction();
      if (!Numbers(1, n)) return false;
      const std::optional<std::int16_t> node = NodeNumber(n[0].value, d.nodeCount);
      if (!node) return false;
      d.fixed.push_back({*node, direction});
    }
    if (!Blank()) return false;

    if (!Numbers(1, n)) return false;
    const std::optional<std::int16_t> forceCount = Count(n[0].value, capacity_.loads);
    if (!forceCount) return false;
    for (int i = 0; i < *forceCount; ++i) {
      const std::int16_t direction = Direction();
      if (!Numbers(2, n)) return false;
      const std::optional<std::int16_t> node = NodeNumber(n[0].value, d.nodeCount);
      const std::optional<float> value = Single(n[1].value);
      if (!node || !value) return false;
      d.forces.push_back({*node, direction, *value});
      d.printed.loads.push_back(n[1]);
    }

    if (!Blank()) return false;
    if (TrimBlanks(lines_.Peek()).starts_with("# of actions") && !ReadActions(d)) return false;
    if (!Literal(kResultsLine) || !Literal("Displacements:") || !Skip()) return false;
    for (int i = 0; i < d.nodeCount; ++i) {
      if (!Numbers(3, n)) return false;
      const std::optional<float> ux = Single(n[1].value);
      const std::optional<float> uz = Single(n[2].value);
      if (!ux || !uz) return false;
      d.displacements.push_back({*ux, *uz});
      d.printed.displacements.push_back({n[1], n[2]});
    }

    if (!Blank() || !Literal("Tension/Stress") || !Skip()) return false;
    for (int i = 0; i < d.elementCount; ++i) {
      if (!Numbers(3, n) || !Finite(n[1].value) || !Finite(n[2].value)) return false;
      d.members.push_back({n[1].value, n[2].value});
      d.printed.members.push_back({n[1], n[2]});
    }
    return true;
  }

  // The reactions after the member forces, a line per node.
  bool ReadReactions(ResultsData& d) {
    std::vector<PrintedNumber> n;
    if (!Blank() || !Literal("Reaction (or Applied) forces:") || !Skip()) return false;
    for (int i = 0; i < d.nodeCount; ++i) {
      if (!Numbers(3, n) || !Finite(n[1].value) || !Finite(n[2].value)) return false;
      d.printed.reactions.push_back({n[1], n[2]});
    }
    return true;
  }

  // The actions' lines after the loads and the empty line after them.
  bool ReadActions(ResultsData& d) {
    std::vector<PrintedNumber> n;
    if (!Numbers(1, n)) return false;
    const std::optional<std::int16_t> count = Integer(n[0].value, 0, 32767);
    if (!count) return false;
    Actions& a = d.actions;
    for (int i = 0; i < *count; ++i) {
      const std::string_view text = TrimBlanks(lines_.Peek());
      const std::size_t blank = text.find(' ');
      const std::string_view keyword = text.substr(0, blank);
      const std::string_view rest =
          blank == std::string_view::npos ? std::string_view() : TrimBlanks(text.substr(blank));
      const std::int16_t direction =
          !rest.empty() && rest.front() == 'x' ? kDirectionX : kDirectionZ;
      const bool member = keyword == "temperature" || keyword == "misfit";
      if (!Numbers(keyword == "temperature" ? 3 : 2, n)) return false;
      const std::optional<std::int16_t> item =
          member ? Integer(n[0].value, 1, d.elementCount) : NodeNumber(n[0].value, d.nodeCount);
      if (!item || !Finite(n[1].value)) return false;
      if (keyword == "settlement") {
        a.settlements.push_back({*item, direction, n[1].value});
      } else if (keyword == "spring") {
        a.springs.push_back({*item, direction, n[1].value});
      } else if (keyword == "incline") {
        a.inclines.push_back({*item, n[1].value});
      } else if (keyword == "temperature") {
        if (!Finite(n[2].value)) return false;
        a.temperatures.push_back({*item, n[1].value, n[2].value});
      } else if (keyword == "misfit") {
        a.misfits.push_back({*item, n[1].value});
      } else {
        return Fail();
      }
    }
    return Blank();
  }

  // Takes the next line; false at the end of the file. The analysis ends
  // every line, and the reactions follow every line read here, so a needed
  // line without its line end was cut off, perhaps within a number.
  bool Next() {
    const std::optional<std::string_view> line = lines_.Next();
    if (!line) {
      fault_ = ReportLineFault(ReportFaultKind::kEndsEarly, lines_.Taken() + 1);
      return false;
    }
    line_ = *line;
    return true;
  }
  bool Fail() {
    fault_ = ReportLineFault(ReportFaultKind::kLayout, lines_.Taken());
    return false;
  }
  bool Skip() { return Next(); }
  bool Blank() { return Next() && (TrimBlanks(line_).empty() || Fail()); }
  bool Literal(std::string_view text) { return Next() && (TrimBlanks(line_) == text || Fail()); }
  // The next line, which must hold at least count numbers.
  bool Numbers(std::size_t count, std::vector<PrintedNumber>& numbers) {
    if (!Next()) return false;
    NumbersOf(line_, static_cast<std::size_t>(line_.data() - content_.data()), numbers);
    return numbers.size() >= count || Fail();
  }
  // Support and load lines: 1 when the line begins with "x", else 2.
  std::int16_t Direction() {
    const std::string_view text = TrimBlanks(lines_.Peek());
    return !text.empty() && text.front() == 'x' ? kDirectionX : kDirectionZ;
  }

  bool Finite(double v) { return std::isfinite(v) || Fail(); }
  std::optional<std::int16_t> Integer(double v, int low, int high) {
    const double r = std::isfinite(v) ? RoundHalfEven(v) : 0;
    if (!std::isfinite(v) || r < low || r > high) {
      Fail();
      return std::nullopt;
    }
    return static_cast<std::int16_t>(r);
  }
  std::optional<std::int16_t> Count(double v, int max) { return Integer(v, 0, max); }
  std::optional<std::int16_t> NodeNumber(double v, int nodeCount) {
    return Integer(v, 1, nodeCount);
  }
  std::optional<float> Single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
      Fail();
      return std::nullopt;
    }
    return static_cast<float>(v);
  }

  std::string_view content_;
  ReportLines lines_;
  Reactions reactions_;
  ModelCapacity capacity_;
  std::string_view line_;  // the line taken last, number lines_.Taken()
  ReportFault fault_;
};

}  // namespace

std::string ReportFaultReason(const ReportFault& fault) {
  const std::string line = " (line " + std::to_string(fault.line) + ")";
  switch (fault.kind) {
    case ReportFaultKind::kNone:
      return {};
    case ReportFaultKind::kNoReport:
      return FileFailureReason(SystemFailure(ENOENT));
    case ReportFaultKind::kIncomplete:
      return "the last analysis did not complete";
    case ReportFaultKind::kEndsEarly:
      return "the file ends early" + line;
    case ReportFaultKind::kLayout:
      return "the file does not follow its layout" + line;
    case ReportFaultKind::kFile:
      return FileFailureReason(fault.file);
  }
  Unreachable();
}

std::string ReportFaultText(const ReportFault& fault, std::string_view name) {
  return FileFailureText(FileAction::kRead, name, ReportFaultReason(fault));
}

std::string ReportFaultLine(const ReportFault& fault, std::string_view name) {
  // The window's own news of the analysis, not failures of the file.
  if (fault.kind == ReportFaultKind::kNoReport) return kMsgNoAnalysis;
  if (fault.kind == ReportFaultKind::kIncomplete) return kMsgAnalysisIncomplete;
  return FileFailureLine(FileAction::kRead, name, ReportFaultReason(fault));
}

ResultsReadResult ParseResultsFile(std::string_view content, Reactions reactions,
                                   const ModelCapacity& capacity) {
  return Parser(content, reactions, capacity).Run();
}

ResultsReadResult ParseResultsFile(std::string_view content, const ModelCapacity& capacity) {
  return ParseResultsFile(content, Reactions::kOptional, capacity);
}

ResultsReadResult ReadResultsFile(const std::string& path, const ModelCapacity& capacity) {
  return ReadResultsFile(path, Reactions::kOptional, capacity);
}

ResultsReadResult ReadResultsFile(const std::string& path, Reactions reactions,
                                  const ModelCapacity& capacity) {
  ResultsReadResult failed;
  const WholeFile file = ReadWholeFile(path);
  if (!file) {
    // No report yet is news of its own, not a failure of the file.
    if (file.failure == WholeFile::Failure::Open && file.error == ENOENT) {
      failed.fault.kind = ReportFaultKind::kNoReport;
      return failed;
    }
    failed.fault = {ReportFaultKind::kFile, 0, FailureOf(file)};
    return failed;
  }
  ResultsReadResult read = ParseResultsFile(file.content, reactions, capacity);
  struct stat status {};
  if (read && ::stat(path.c_str(), &status) == 0) read.data.written = status.st_mtime;
  return read;
}

}  // namespace truss
