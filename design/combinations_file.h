// combinations.csv: what each load combination of a check or a sizing is, a
// row per term (its factor and its case file as given, or self for the
// members' own weight), so that the folder says how ULS1, SLS1, ... were made.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/load_combination.h"

namespace truss::design {

inline constexpr const char* kCombinationsFileName = "combinations.csv";

// A combination as recorded: its name, its kind and its terms in order.
struct RecordedCombination {
  std::string name;  // "ULS1"
  CombinationKind kind = CombinationKind::kUltimate;
  struct Term {
    double factor = 1;
    std::string path;  // the case file as given; empty for self
    bool self = false;
  };
  std::vector<Term> terms;
};

// The record of combinations read (their case paths kept as given).
RecordedCombination RecordOf(const LoadCombination& combination);

// The header and a row per term, combination by combination: `kind` is
// "ultimate" or "serviceability", `case` the case file or "self". A path
// that is not text is written with its odd bytes as \xNN.
std::string CombinationsCsv(std::span<const RecordedCombination> combinations);

struct [[nodiscard]] CombinationsFileRead {
  bool ok = false;
  std::size_t line = 0;  // the first line that is wrong, when !ok
  explicit operator bool() const { return ok; }
  std::vector<RecordedCombination> combinations;
};
// Fails on another header, a row short or long, a kind that is not one or
// not its name's (ULS ultimate, SLS serviceability), a factor that is not a
// positive finite number, an empty case, self twice in a combination, a
// combination's rows apart, or no row.
CombinationsFileRead ReadCombinationsCsv(std::string_view text);

}  // namespace truss::design
