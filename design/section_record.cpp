// sections.csv written and read back.
#include "design/section_record.h"

#include <cmath>

#include "model/csv_text.h"
#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss::design {
namespace {

const std::vector<std::string> kHeader = {"member", "section", "area (mm^2)",
                                          "second moment (mm^4)", "I out of plane (mm^4)"};

std::string Full(double value) { return StrForm(value, Trim::Yes); }

std::optional<double> Number(const std::string& cell) {
  const NumberAtStart n = ReadNumberAtStart(cell);
  if (n.length == 0 || n.length != cell.size() || !std::isfinite(n.number.value))
    return std::nullopt;
  return n.number.value;
}

}  // namespace

std::string SectionRecordCsv(const TrussModel& model, const SectionTable& table,
                             const std::vector<std::size_t>& memberSections) {
  std::string text = CsvRow(kHeader);
  for (std::size_t j = 0; j < model.elements.size(); ++j) {
    const Section& s = table.sections[memberSections[j]];
    text += CsvRow({std::to_string(j + 1), TextCell(s.name), Full(s.area), Full(s.secondMoment),
                    Full(s.OutOfPlaneSecondMoment())});
  }
  return text;
}

std::optional<std::vector<RecordedSection>> ReadSectionRecord(std::string_view text) {
  const std::vector<std::string_view> lines = CsvLines(text);
  if (lines.empty() || CsvFields(lines[0]) != kHeader) return std::nullopt;
  std::vector<RecordedSection> record;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty()) continue;
    const std::vector<std::string> cells = CsvFields(lines[l]);
    if (cells.size() != kHeader.size() || cells[0] != std::to_string(record.size() + 1))
      return std::nullopt;
    RecordedSection s;
    s.name = cells[1];
    // A name written as a text cell has its apostrophe taken off.
    if (s.name.size() > 1 && s.name[0] == '\'' && TextCell(s.name.substr(1)) == s.name)
      s.name.erase(0, 1);
    const auto area = Number(cells[2]);
    const auto moment = Number(cells[3]);
    const auto outOfPlane = Number(cells[4]);
    if (!area || !moment || !outOfPlane) return std::nullopt;
    s.area = *area;
    s.secondMoment = *moment;
    s.outOfPlaneSecondMoment = *outOfPlane;
    record.push_back(std::move(s));
  }
  return record;
}

std::vector<std::string> ApplySectionRecord(std::span<const RecordedSection> record,
                                            AnalysedTruss& analysed) {
  const std::size_t n = analysed.elements.size();
  std::vector<std::string> names(n);
  analysed.outOfPlaneSecondMoments.assign(n, 0);
  for (std::size_t j = 0; j < n; ++j) {
    const Element& e = analysed.elements[j];
    analysed.outOfPlaneSecondMoments[j] = e.secondMoment;
    if (j >= record.size() || RoundedAsWritten(record[j].area) != RoundedAsWritten(e.area) ||
        RoundedAsWritten(record[j].secondMoment) != RoundedAsWritten(e.secondMoment))
      continue;
    analysed.outOfPlaneSecondMoments[j] = record[j].outOfPlaneSecondMoment;
    names[j] = record[j].name;
  }
  return names;
}

}  // namespace truss::design
