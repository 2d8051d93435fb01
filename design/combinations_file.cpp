// The combinations' record written and read back.
#include "design/combinations_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "design/check_file.h"
#include "model/csv_text.h"
#include "model/number_reading.h"
#include "model/utf8_text.h"

namespace truss::design {
namespace {

constexpr const char* kColumns[] = {"combination", "kind", "factor", "case"};
constexpr const char* kSelf = "self";

// A factor in its shortest form that reads back to it ("0.5", "1.35").
std::string FactorText(double factor) {
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, factor);
  return std::string(text, end.ptr);
}

const char* KindName(CombinationKind kind) {
  return kind == CombinationKind::kUltimate ? "ultimate" : "serviceability";
}

// ULS names ultimate combinations, SLS serviceability ones.
bool NameFitsKind(const std::string& name, CombinationKind kind) {
  const std::string prefix = kind == CombinationKind::kUltimate ? "ULS" : "SLS";
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

RecordedCombination RecordOf(const LoadCombination& combination) {
  RecordedCombination record{combination.name, combination.kind, {}};
  for (const LoadCombination::Term& t : combination.terms)
    record.terms.push_back({t.factor, t.self ? std::string() : t.path, t.self});
  return record;
}

std::string CombinationsCsv(std::span<const RecordedCombination> combinations) {
  std::string text = CsvRow(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)));
  for (const RecordedCombination& c : combinations)
    for (const RecordedCombination::Term& t : c.terms)
      text += CsvRow({TextCell(c.name), KindName(c.kind), FactorText(t.factor),
                      t.self ? kSelf : TextCell(PrintableText(t.path))});
  return text;
}

CombinationsFileRead ReadCombinationsCsv(std::string_view text) {
  CombinationsFileRead read;
  const auto rows = RowsUnderHeader(text, kColumns, read.line);
  if (!rows) return read;
  for (std::size_t k = 0; k < rows->size(); ++k) {
    const std::vector<std::string>& f = (*rows)[k];
    read.line = k + 2;
    const std::string name = Untexted(f[0]);
    CombinationKind kind = CombinationKind::kUltimate;
    if (f[1] == KindName(CombinationKind::kServiceability))
      kind = CombinationKind::kServiceability;
    else if (f[1] != KindName(CombinationKind::kUltimate))
      return read;
    const FullNumber factor = ReadFullNumber(f[2], Signs::kNone);
    const std::string path = Untexted(f[3]);
    if (!NameFitsKind(name, kind) || !factor || !std::isfinite(factor.value) ||
        !(factor.value > 0) || path.empty() || CheckText(path).flaw != TextFlaw::kNone)
      return read;
    // A combination's rows stand together; a name seen before starts none.
    if (read.combinations.empty() || read.combinations.back().name != name) {
      if (std::any_of(read.combinations.begin(), read.combinations.end(),
                      [&](const RecordedCombination& c) { return c.name == name; }))
        return read;
      read.combinations.push_back({name, kind, {}});
    } else if (read.combinations.back().kind != kind) {
      return read;
    }
    RecordedCombination& c = read.combinations.back();
    const bool self = path == kSelf;
    if (self && std::any_of(c.terms.begin(), c.terms.end(),
                            [](const RecordedCombination::Term& t) { return t.self; }))
      return read;
    c.terms.push_back({factor.value, self ? std::string() : path, self});
  }
  read.line = 0;
  read.ok = true;
  return read;
}

}  // namespace truss::design
