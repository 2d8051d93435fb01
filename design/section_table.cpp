// The section table reader.
#include "design/section_table.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "model/file_failure.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/utf8_text.h"
#include "model/whole_file.h"

namespace truss::design {
namespace {

constexpr const char* kColumnNames[] = {"name", "area", "second moment", "mass per metre",
                                        "second moment out of plane"};

// The fields of one line (RFC 4180, without line breaks inside quotes); none
// when a quote is left open or text follows a closing quote.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      if (i < line.size() && line[i] != ',') return std::nullopt;
    } else {
      const std::size_t comma = std::min(line.find(',', i), line.size());
      field = std::string(TrimBlanks(line.substr(i, comma - i)));
      i = comma;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) return fields;
    ++i;  // the comma
  }
}

std::optional<double> Value(std::string_view text) {
  text = TrimBlanks(text);
  const NumberAtStart number = ReadNumberAtStart(text);
  if (number.length == 0 || number.length != text.size()) return std::nullopt;
  return number.number.value;
}

}  // namespace

double RoundedAsWritten(double value) { return TextValue(NumberText(value)); }

std::optional<std::size_t> SectionTable::Matching(double area, double secondMoment) const {
  const double a = RoundedAsWritten(area);
  const double i = RoundedAsWritten(secondMoment);
  for (std::size_t s = 0; s < sections.size(); ++s)
    if (RoundedAsWritten(sections[s].area) == a && RoundedAsWritten(sections[s].secondMoment) == i)
      return s;
  return std::nullopt;
}

SectionTableRead ParseSectionTable(std::string_view content, std::string_view fileName) {
  SectionTableRead read;
  const std::string file(fileName);
  auto fail = [&](TableFault fault, int line, std::string message, int column = 0) {
    read.fault = fault;
    read.line = line;
    read.column = column;
    read.message = std::move(message);
    read.table = {};
    return read;
  };
  auto at = [&](int line) { return file + ", line " + std::to_string(line) + ": "; };

  // A byte order mark, as spreadsheets write one.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  bool headerSeen = false;
  std::optional<std::size_t> outOfPlaneColumn;
  std::set<std::string> names;
  std::vector<Section>& sections = read.table.sections;
  int lineNumber = 0;
  while (!content.empty()) {
    const std::size_t end = std::min(content.find('\n'), content.size());
    std::string_view line = content.substr(0, end);
    content.remove_prefix(std::min(end + 1, content.size()));
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line).empty() || line.front() == '#') continue;
    const auto fields = Fields(line);
    if (!headerSeen) {
      headerSeen = true;
      const char* expected[] = {"name", "A (mm^2)", "I (mm^4)", "mass (kg/m)"};
      bool right = fields && fields->size() >= 4;
      for (int c = 0; right && c < 4; ++c) right = TrimBlanks((*fields)[c]) == expected[c];
      if (!right)
        return fail(TableFault::kWrongHeader, lineNumber,
                    at(lineNumber) + "the header is not \"" + kSectionTableHeader + "\".");
      for (std::size_t c = 4; c < fields->size(); ++c)
        if (TrimBlanks((*fields)[c]) == kOutOfPlaneColumn) outOfPlaneColumn = c;
      continue;
    }
    if (!fields || fields->size() < 4)
      return fail(TableFault::kShortRow, lineNumber,
                  at(lineNumber) + "a section needs a name, A, I and a mass per metre.");
    Section section;
    section.name = std::string(TrimBlanks((*fields)[0]));
    if (section.name.empty())
      return fail(TableFault::kEmptyName, lineNumber, at(lineNumber) + "the section has no name.");
    // The name goes into check.csv, the report and its LaTeX as it is.
    if (const TextCheck text = CheckText(section.name); text.flaw != TextFlaw::kNone)
      return fail(TableFault::kNameNotText, lineNumber,
                  at(lineNumber) + "the section's name " + PrintableText(section.name) +
                      (text.flaw == TextFlaw::kNotUtf8 ? " is not UTF-8 text."
                                                       : " holds a control character."));
    double* values[] = {&section.area, &section.secondMoment, &section.massPerMetre};
    for (int c = 1; c <= 3; ++c) {
      const auto value = Value((*fields)[c]);
      if (!value)
        return fail(TableFault::kNotANumber, lineNumber,
                    at(lineNumber) + "the " + kColumnNames[c] + " is not a number.", c + 1);
      if (!std::isfinite(*value) || *value <= 0)
        return fail(TableFault::kNotPositive, lineNumber,
                    at(lineNumber) + "the " + kColumnNames[c] + " is not a positive number.",
                    c + 1);
      *values[c - 1] = *value;
    }
    // An empty or missing cell of the optional column: the section's I.
    if (outOfPlaneColumn && *outOfPlaneColumn < fields->size() &&
        !TrimBlanks((*fields)[*outOfPlaneColumn]).empty()) {
      const int c = static_cast<int>(*outOfPlaneColumn);
      const auto value = Value((*fields)[*outOfPlaneColumn]);
      if (!value)
        return fail(TableFault::kNotANumber, lineNumber,
                    at(lineNumber) + "the " + kColumnNames[4] + " is not a number.", c + 1);
      if (!std::isfinite(*value) || *value <= 0)
        return fail(TableFault::kNotPositive, lineNumber,
                    at(lineNumber) + "the " + kColumnNames[4] + " is not a positive number.",
                    c + 1);
      section.outOfPlaneSecondMoment = *value;
    }
    if (!names.insert(section.name).second)
      return fail(TableFault::kDuplicateName, lineNumber,
                  at(lineNumber) + "a section named " + section.name + " is listed twice.");
    sections.push_back(std::move(section));
  }
  if (!headerSeen) return fail(TableFault::kNoHeader, 0, file + " has no header line.");
  if (sections.empty()) return fail(TableFault::kNoRows, 0, file + " holds no sections.");
  std::stable_sort(sections.begin(), sections.end(), [](const Section& a, const Section& b) {
    if (a.massPerMetre != b.massPerMetre) return a.massPerMetre < b.massPerMetre;
    return a.area < b.area;
  });
  return read;
}

SectionTableRead ReadSectionTable(const std::string& path) {
  const WholeFile file = ReadWholeFile(path);
  if (!file) {
    SectionTableRead read;
    read.fault = TableFault::kUnreadable;
    read.file = FailureOf(file);
    read.message = FileFailureText(FileAction::kRead, path, read.file);
    return read;
  }
  return ParseSectionTable(file.content, path);
}

}  // namespace truss::design
