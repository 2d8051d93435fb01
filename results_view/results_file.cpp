// The reader of the report: its lines checked in place and read into
// ResultsData, with a reason naming the first line that is wrong.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>

#include "model/atomic_file.h"
#include "model/number_forms.h"
#include "model/whole_file.h"
#include "results_view/results_data.h"

namespace truss {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lines of the report; a line ends with CR LF, LF or CR. A last line
// without its line end is kept, and said to be cut.
std::vector<std::string_view> SplitLines(std::string_view text, bool& lastLineCut) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lastLineCut = start < text.size();
  if (lastLineCut) lines.push_back(text.substr(start));
  return lines;
}

// A whole token in the number form the report writes: sign, digits with an
// optional point (".5" included), optional exponent (E or D).
bool IsNumberToken(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false;
  while (i < t.size() && IsDigit(t[i])) ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, digits = true;
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size() || !IsDigit(t[i])) return false;
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  return i == t.size();
}

// The numbers of a line in order. Fields are separated by commas; a field
// holds a number when its text up to the first blank is one ("3  (value="
// holds 3). A number too large for a double reads as infinity. The vector is
// reused from line to line.
void NumbersOf(std::string_view line, std::vector<double>& numbers) {
  numbers.clear();
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) comma = line.size();
    std::string_view field = line.substr(start, comma - start);
    std::size_t first = 0;
    while (first < field.size() && IsBlank(field[first])) ++first;
    std::size_t end = first;
    while (end < field.size() && !IsBlank(field[end])) ++end;
    const std::string_view token = field.substr(first, end - first);
    if (IsNumberToken(token)) numbers.push_back(ScanLeadingNumber(token).value);
    start = comma + 1;
  }
}

// Nearest integer, halves to the even neighbour, whatever the rounding mode.
double RoundHalfEven(double v) {
  double r = std::floor(v);
  const double rest = v - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

class Parser {
 public:
  Parser(std::string_view content, std::string_view fileName)
      : lines_(SplitLines(content, lastLineCut_)), fileName_(fileName) {}

  ResultsReadResult Run() {
    ResultsReadResult result;
    // An analysis that refused its model wrote the echo and nothing after it.
    bool hasResults = false;
    for (std::string_view line : lines_)
      hasResults = hasResults || TrimBlanks(line) == "--- Results ---";
    if (!hasResults) {
      result.message = kMsgAnalysisIncomplete;
      return result;
    }
    result.ok = Read(result.data);
    if (!result.ok) {
      result.data = {};
      result.message = reason_;
    }
    return result;
  }

 private:
  bool Read(ResultsData& d) {
    std::vector<double> n;
    // Title, two blank lines, the title of the data file between "---" lines.
    if (!Skip() || !Blank() || !Blank() || !Literal("---") || !Skip() || !Literal("---"))
      return false;

    if (!Numbers(2, n)) return false;
    std::optional<std::int16_t> nodes = Count(n[0], kMaxNodes);
    std::optional<std::int16_t> elements = Count(n[1], kMaxElements);
    if (!nodes || !elements) return false;
    d.nodeCount = *nodes;
    d.elementCount = *elements;

    if (!Numbers(1, n) || !Finite(n[0])) return false;
    d.reportE0 = n[0];
    if (!Blank()) return false;

    for (int i = 0; i < d.nodeCount; ++i) {
      if (!Numbers(3, n) || !Finite(n[1]) || !Finite(n[2])) return false;
      d.nodes.push_back({n[1], n[2]});
    }
    if (!Blank()) return false;

    for (int i = 0; i < d.elementCount; ++i) {
      if (!Numbers(6, n)) return false;
      const std::optional<std::int16_t> left = NodeNumber(n[1], d.nodeCount);
      const std::optional<std::int16_t> right = NodeNumber(n[2], d.nodeCount);
      if (!left || !right || !Finite(n[3]) || !Finite(n[4]) || !Finite(n[5])) return false;
      Element e;
      e.left = *left;
      e.right = *right;
      e.area = n[3];
      e.secondMoment = n[4];
      e.youngRatio = n[5];
      d.elements.push_back(e);
    }
    if (!Blank()) return false;

    if (!Numbers(1, n)) return false;
    const std::optional<std::int16_t> fixedCount = Count(n[0], kMaxConditionRecords);
    if (!fixedCount) return false;
    for (int i = 0; i < *fixedCount; ++i) {
      const std::int16_t direction = Direction();
      if (!Numbers(1, n)) return false;
      const std::optional<std::int16_t> node = NodeNumber(n[0], d.nodeCount);
      if (!node) return false;
      d.fixed.push_back({*node, direction});
    }
    if (!Blank()) return false;

    if (!Numbers(1, n)) return false;
    const std::optional<std::int16_t> forceCount = Count(n[0], kMaxConditionRecords);
    if (!forceCount) return false;
    for (int i = 0; i < *forceCount; ++i) {
      const std::int16_t direction = Direction();
      if (!Numbers(2, n)) return false;
      const std::optional<std::int16_t> node = NodeNumber(n[0], d.nodeCount);
      const std::optional<float> value = Single(n[1]);
      if (!node || !value) return false;
      d.forces.push_back({*node, direction, *value});
    }

    if (!Blank() || !Literal("--- Results ---") || !Literal("Displacements:") || !Skip())
      return false;
    for (int i = 0; i < d.nodeCount; ++i) {
      if (!Numbers(3, n)) return false;
      const std::optional<float> ux = Single(n[1]);
      const std::optional<float> uz = Single(n[2]);
      if (!ux || !uz) return false;
      d.displacements.push_back({*ux, *uz});
    }

    if (!Blank() || !Literal("Tension/Stress") || !Skip()) return false;
    for (int i = 0; i < d.elementCount; ++i) {
      if (!Numbers(3, n) || !Finite(n[1]) || !Finite(n[2])) return false;
      d.members.push_back({n[1], n[2]});
    }
    // The reactions that follow are not needed.
    return true;
  }

  // Takes the next line; false at the end of the file. The analysis ends
  // every line, and the reactions follow every line read here, so a needed
  // line without its line end was cut off, perhaps within a number.
  bool Next() {
    if (next_ >= lines_.size() || (lastLineCut_ && next_ + 1 == lines_.size())) {
      reason_ = std::string(fileName_) + " ends early (line " + std::to_string(next_ + 1) + ").";
      return false;
    }
    line_ = lines_[next_++];
    return true;
  }
  bool Fail() {
    reason_ = std::string(fileName_) + " does not follow its layout (line " +
              std::to_string(next_) + ").";
    return false;
  }
  bool Skip() { return Next(); }
  bool Blank() { return Next() && (TrimBlanks(line_).empty() || Fail()); }
  bool Literal(std::string_view text) { return Next() && (TrimBlanks(line_) == text || Fail()); }
  // The next line, which must hold at least count numbers.
  bool Numbers(std::size_t count, std::vector<double>& numbers) {
    if (!Next()) return false;
    NumbersOf(line_, numbers);
    return numbers.size() >= count || Fail();
  }
  // Support and load lines: 1 when the line begins with "x", else 2.
  std::int16_t Direction() const {
    const std::string_view text = next_ < lines_.size() ? TrimBlanks(lines_[next_]) : "";
    return !text.empty() && text.front() == 'x' ? kDirectionX : kDirectionZ;
  }

  bool Finite(double v) { return std::isfinite(v) || Fail(); }
  std::optional<std::int16_t> Integer(double v, int low, int high) {
    if (!std::isfinite(v)) return Fail(), std::nullopt;
    const double r = RoundHalfEven(v);
    if (r < low || r > high) return Fail(), std::nullopt;
    return static_cast<std::int16_t>(r);
  }
  std::optional<std::int16_t> Count(double v, int max) { return Integer(v, 0, max); }
  std::optional<std::int16_t> NodeNumber(double v, int nodeCount) {
    return Integer(v, 1, nodeCount);
  }
  std::optional<float> Single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return Fail(), std::nullopt;
    return static_cast<float>(v);
  }

  bool lastLineCut_ = false;
  std::vector<std::string_view> lines_;
  std::string_view fileName_;
  std::size_t next_ = 0;  // index of the next line; after Next(), the 1-based number of line_
  std::string_view line_;
  std::string reason_;
};

}  // namespace

ResultsReadResult ParseResultsFile(std::string_view content, std::string_view fileName) {
  return Parser(content, fileName).Run();
}

ResultsReadResult ReadResultsFile(const std::string& path) {
  ResultsReadResult failed;
  const WholeFile file = ReadWholeFile(path);
  if (!file) {
    if (file.failure == WholeFile::Failure::Open && file.error == ENOENT)
      failed.message = kMsgNoAnalysis;
    else if (file.failure == WholeFile::Failure::TooLarge)
      failed.message = FileNameOf(path) + " is too large.";
    else if (file.failure == WholeFile::Failure::NotRegular)
      failed.message = FileNameOf(path) + " cannot be read: it is not a regular file.";
    else
      failed.message = FileNameOf(path) + " cannot be read: " + std::strerror(file.error) + ".";
    return failed;
  }
  return ParseResultsFile(file.content, FileNameOf(path));
}

}  // namespace truss
