// Arbitrary text as a section table: the reader never fails without its
// reason and line, and a table it takes holds only named sections of positive
// finite values (the second moment out of the plane too), each name once,
// lightest first.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "design/section_table.h"

using namespace truss;

namespace {

// Aborts with the message, so libFuzzer keeps the input as a crash.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "\nproperty broken: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const design::SectionTableRead read = design::ParseSectionTable(content, "t.csv");
  if (!read) {
    Check(!read.message.empty(), "a refusal without a message");
    Check(read.message.starts_with("t.csv"), "a refusal that does not name the file");
    Check(read.table.sections.empty(), "a refusal that keeps sections");
    std::size_t lines = 1;
    for (const char c : content) lines += c == '\n';
    Check(read.line >= 0 && static_cast<std::size_t>(read.line) <= lines,
          "a refusal on a line beyond the text");
    return 0;
  }
  Check(read.message.empty(), "a table read with a message");
  Check(!read.table.sections.empty(), "a table without sections");
  std::set<std::string> names;
  const design::Section* before = nullptr;
  for (const design::Section& s : read.table.sections) {
    Check(!s.name.empty(), "a section without a name");
    Check(names.insert(s.name).second, "a name twice");
    for (const double v : {s.area, s.secondMoment, s.massPerMetre, s.OutOfPlaneSecondMoment()})
      Check(std::isfinite(v) && v > 0, "a value that is not positive and finite");
    if (before)
      Check(before->massPerMetre < s.massPerMetre ||
                (before->massPerMetre == s.massPerMetre && before->area <= s.area),
            "sections out of order");
    before = &s;
    const auto match = read.table.Matching(s.area, s.secondMoment);
    Check(match.has_value(), "a section its own values do not match");
  }
  return 0;
}
