#include "apps/fenrik-batch/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "apps/fenrik-batch/printable_text.h"
#include "model/number_reading.h"

namespace fenrik::batch {

std::optional<double> SignedNumber(std::string_view text, bool* outOfRange) {
  const truss::FullNumber number = truss::ReadFullNumber(text, truss::Signs::kOne);
  if (outOfRange && number.kind == truss::FullNumber::Kind::kOutOfRange) *outOfRange = true;
  if (!number) return std::nullopt;
  return number.value;
}

std::optional<int> CountOf(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 1)
    return std::nullopt;
  return n;
}

std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

std::string OutOfRangeText(const std::string& text) {
  const bool large = std::fabs(std::strtod(text.c_str(), nullptr)) >= 1;
  return Quoted(text) + " is out of range (" +
         (large ? "larger than a double holds" : "too small for a double, yet not 0") + ")";
}

}  // namespace fenrik::batch
