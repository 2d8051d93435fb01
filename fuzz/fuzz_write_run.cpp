// Panel texts decoded from the input, written to the scratch file and
// analysed: no run crashes, and no file written holds a non-finite number.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_analysis.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/results_checks.h"
#include "model/data_file.h"
#include "model/number_reading.h"
#include "results/results_data.h"

using namespace truss;
using namespace truss::fuzz;

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string_view line = text.substr(start, i - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      start = i + 1;
    }
  }
  return lines;
}

// Blank-separated tokens; a '~' in a token stands for a blank typed in a box.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::string token;
  for (const char c : line) {
    if (c == ' ') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token.push_back(c == '~' ? ' ' : c);
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

int Row(const std::string& text, int rows) {
  const double v = TextValue(text);
  return v >= 1 && v <= rows ? static_cast<int>(v) : 0;
}

// The input is laid out like a data file, so the examples seed it: a title
// line; a line "nodes elements E0"; then per node row "x z [load-x load-z
// [fix]]" (fix holds x and/or z); then per element row "left right E/E0 area
// [second-moment]"; then lines "node direction" tick a fix box and lines
// "node direction load" type a load. Every token is typed as it stands.
void Decode(std::string_view input, PanelTexts& panel) {
  const auto lines = Lines(input);
  std::size_t at = 1;
  const auto next = [&]() -> std::vector<std::string> {
    return at < lines.size() ? Tokens(lines[at++]) : std::vector<std::string>{};
  };
  const auto counts = next();
  const int nodes = counts.size() > 0 ? Row(counts[0], kMaxNodes) : 0;
  const int elements = counts.size() > 1 ? Row(counts[1], kMaxElements) : 0;
  if (counts.size() > 2) panel.SetE0Text(counts[2]);
  for (int row = 1; row <= nodes; ++row) {
    const auto t = next();
    if (t.size() > 0) panel.SetText(row, NodeText::X, t[0]);
    if (t.size() > 1) panel.SetText(row, NodeText::Z, t[1]);
    if (t.size() > 2) panel.SetText(row, NodeText::LoadX, t[2]);
    if (t.size() > 3) panel.SetText(row, NodeText::LoadZ, t[3]);
    if (t.size() > 4) {
      panel.SetFlag(row, NodeFlag::FixX, t[4].find('x') != std::string::npos);
      panel.SetFlag(row, NodeFlag::FixZ, t[4].find('z') != std::string::npos);
    }
  }
  if (elements == 0) panel.SetText(1, ElementText::Left, "-1");
  for (int row = 1; row <= elements; ++row) {
    const auto t = next();
    const ElementText order[] = {ElementText::Left, ElementText::Right, ElementText::YoungRatio,
                                 ElementText::Area, ElementText::SecondMoment};
    for (std::size_t k = 0; k < t.size() && k < 5; ++k) panel.SetText(row, order[k], t[k]);
  }
  while (at < lines.size()) {
    const auto t = next();
    if (t.size() < 2) continue;
    const int row = Row(t[0], kMaxNodes);
    if (row == 0) continue;
    const bool x = TextValue(t[1]) == 1;
    if (t.size() == 2)
      panel.SetFlag(row, x ? NodeFlag::FixX : NodeFlag::FixZ, true);
    else
      panel.SetText(row, x ? NodeText::LoadX : NodeText::LoadZ, t[2]);
  }
}

// Whether a number that the results window keeps in single precision (a
// displacement or a load value) lies beyond that range; such a report may be
// refused.
bool BeyondSingle(const std::string& report) {
  bool displacements = false, beyond = false;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    const std::string_view line(report.data() + start, end - start);
    start = end + 2;
    if (line == "Displacements:") displacements = true;
    if (line == "Tension/Stress") displacements = false;
    const std::size_t value = line.find("(value=,");
    std::vector<std::string_view> fields;
    if (value != std::string_view::npos) fields.push_back(line.substr(value + 8));
    if (displacements)
      for (std::size_t comma = line.find(','); comma != std::string_view::npos;
           comma = line.find(',', comma + 1))
        fields.push_back(line.substr(comma + 1));
    for (std::string_view f : fields)
      beyond = beyond || std::fabs(TextValue(f.substr(0, f.find(',')))) > FLT_MAX;
  }
  return beyond;
}

// A report of any run: complete from its first line, numbers finite, and
// read back by the results window whenever it has results, which are then
// drawn and listed.
void CheckReport(const std::string& path, double currentE0) {
  Check(Exists(path), "no report");
  const std::string report = ReadBytes(path);
  Check(report.rfind("FEM, /plane truss/, 04-09-1990\r\n", 0) == 0, "report header");
  // The line after the first "---" echoes the title of the data file as it
  // stands; every other line holds only fixed texts and numbers.
  std::string numbers = report;
  const std::size_t rule = numbers.find("\r\n---\r\n");
  if (rule != std::string::npos) {
    const std::size_t title = rule + 7;
    numbers.erase(title, numbers.find("\r\n", title) - title);
  }
  Check(!HasNonFiniteWord(numbers), "non-finite in the report:\n" + report);
  const ResultsReadResult read = ReadResultsFile(path);
  const bool results = report.find("\r\n--- Results ---\r\n") != std::string::npos;
  if (read.ok) {
    Check(results, "a report without results read back");
    CheckResults(read.data, currentE0);
  } else {
    Check(!results || BeyondSingle(report),
          "the results window cannot read the report: " + ReportFaultLine(read.fault, "Truss.csv") +
              "\n" + report);
  }
}

// The input itself as a scratch file: whatever it holds, the run reports.
void AnalyseRaw(std::string_view input) {
  const std::string scratch = ScratchFile("raw.$$$");
  const std::string results = ScratchFile("raw.csv");
  WriteBytes(scratch, input);
  RecordingStatusLine status;
  const AnalysisOutcome outcome = RunAnalysis(scratch, results, status);
  CheckReport(results, outcome.e0.value_or(200000));
  Check(!status.Text().empty(), "a run that ended without a message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  AnalyseRaw(input);

  PanelTexts panel;
  Decode(input, panel);

  const std::string scratch = ScratchFile("Truss_x.$$$");
  const std::string results = ScratchFile("Truss.csv");
  std::filesystem::remove(scratch);
  std::filesystem::remove(results);
  RecordingStatusLine status;
  // The property reads the files the run left, not its outcome.
  static_cast<void>(AnalyzePanels(panel, scratch, results, status));

  if (!Exists(scratch)) {
    // A refused model leaves only the report's heading, so that no earlier
    // model's results look current.
    Check(!Exists(results) || ReadBytes(results) == "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n",
          "analysed without a scratch file:\n" + (Exists(results) ? ReadBytes(results) : ""));
    Check(status.CurrentColour() == kRed, "a refused write not reported in red");
    return 0;
  }
  const std::string written = ReadBytes(scratch);
  // Typed texts that read as 0 ("inf" reads so) are written as typed.
  if (!HasNonFiniteWord(input)) Check(!HasNonFiniteWord(written), "non-finite in:\n" + written);
  const ParseResult parsed = ParseDataFile(written, ElementRecord::WithSecondMoment, ReadLimits{});
  Check(parsed.ok, "the scratch file does not read back: " + parsed.message + "\n" + written);

  CheckReport(results, panel.E0Value());
  Check(!status.Text().empty(), "the run ended without a message");
  return 0;
}
