// The printed and string forms of numbers, and the texts the panels show.
#include "model/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

namespace truss {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits and exponent of a number written d.ddd...E+x, as the rounded
// representation of a value.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no trailing zeros; "0" for zero
  int exponent = 0;    // decimal exponent of the first digit
};

// Splits std::to_chars' scientific output ("-1.2345e+06") into its parts.
Decimal SplitScientific(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (IsDigit(text[i])) d.digits.push_back(text[i]);
  }
  if (i < text.size()) {
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits == "0") {
    // Zero, negative zero included, is written as a plain, unsigned 0.
    d.negative = false;
    d.exponent = 0;
  }
  return d;
}

// Whether the shortest text that reads back as value, once it has at most
// fractionDigits + 1 digits, is also value rounded to that many digits: the
// value lies within half a unit in the last place of that text, so the text
// is the nearest step of the rounding whenever a step is longer than a unit
// in the last place. Always so for normal doubles at 15 digits (even in the
// decade below a power of ten); a float at 7 digits is checked.
template <typename T>
bool ShortestIsTheRounding(T value, const Decimal& shortest, int fractionDigits) {
  if (static_cast<int>(shortest.digits.size()) > fractionDigits + 1) return false;
  const T magnitude = std::fabs(value);
  if (magnitude == 0) return true;
  if (magnitude < std::numeric_limits<T>::min()) return false;  // subnormal: coarse steps
  if constexpr (std::is_same_v<T, double>) return true;
  // Below a power of ten the steps are ten times finer, and the value may lie there.
  const int finer = shortest.digits == "1" ? 1 : 0;
  const double step = std::pow(10.0, shortest.exponent - fractionDigits - finer);
  const double unit =
      static_cast<double>(std::nextafter(magnitude, std::numeric_limits<T>::infinity())) -
      static_cast<double>(magnitude);
  return unit < step;
}

// The shortest text rounded to keep digits, when that is the value rounded:
// a midpoint of the rounding has keep + 1 digits, so when the shortest text
// has more than that, no midpoint lies between it and the value (the
// shortest text would be one); with keep + 1 digits it is the closest of its
// length to the value, and only it may be the midpoint (last digit 5).
std::optional<Decimal> RoundedShortest(const Decimal& shortest, int keep) {
  const std::string& digits = shortest.digits;
  const auto size = static_cast<int>(digits.size());
  if (size <= keep || (size == keep + 1 && digits.back() == '5')) return std::nullopt;
  Decimal d = shortest;
  d.digits.resize(static_cast<std::size_t>(keep));
  if (digits[keep] >= '5') {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');  // 9.99...|9 becomes 10
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The value rounded to fractionDigits + 1 significant digits.
template <typename T>
Decimal RoundedDecimal(T value, int fractionDigits) {
  char buffer[64];
  // The shortest form is much cheaper to find than a rounding to a precision.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  Decimal d = SplitScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
  if (ShortestIsTheRounding(value, d, fractionDigits)) return d;
  if (std::fabs(value) >= std::numeric_limits<T>::min()) {
    if (std::optional<Decimal> rounded = RoundedShortest(d, fractionDigits + 1)) return *rounded;
  }
  result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                         fractionDigits);
  return SplitScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

// A float rounded to 7 significant digits. Between 0.001 and 1e7 the float
// times a power of ten up to 1e9 is exact in a double (24 bits of the float,
// at most 21 of the power of five), and lands in [1e6, 1e7): its nearest
// integer, ties to even as in any rounding of an exact value, holds the
// digits. Elsewhere the rounding to a precision does it.
Decimal SingleDecimal(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  double scale = 1;
  for (int k = 0; k <= 9; ++k, scale *= 10) {
    const double scaled = magnitude * scale;
    if (scaled >= 1e7) break;
    if (scaled < 1e6) continue;
    auto whole = static_cast<long long>(std::nearbyint(scaled));
    int exponent = 6 - k;
    if (whole == 10000000) {  // rounded up into the next decade
      whole = 1000000;
      ++exponent;
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
    Decimal d;
    d.negative = value < 0;
    d.digits.assign(buffer, end);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    d.exponent = exponent;
    return d;
  }
  return RoundedDecimal(value, 6);
}

// A double rounded to 15 significant digits. The few doubles at the very top
// of the range would round to 1.79769313486232E+308, which no longer reads
// back as a double; they keep the largest 15-digit text that does.
Decimal DoubleDecimal(double value) {
  Decimal d = RoundedDecimal(value, 14);
  constexpr const char* kLargest = "179769313486231";
  if (d.exponent == 308 && d.digits > kLargest) d.digits = kLargest;
  return d;
}

enum class LeadingZero { Drop, Keep };

// Lays out the digits in fixed form when the exponent lies in
// [-3, exponentBound), otherwise as mantissa, "E", sign and two or more digits.
std::string Layout(const Decimal& d, int exponentBound, LeadingZero zero) {
  const std::string& digits = d.digits;
  if (digits == "0") return "0";
  const int count = static_cast<int>(digits.size());
  std::string out;
  if (d.negative) out.push_back('-');
  if (d.exponent >= -3 && d.exponent < exponentBound) {
    if (d.exponent >= 0) {
      const int whole = d.exponent + 1;
      for (int k = 0; k < whole; ++k) out.push_back(k < count ? digits[k] : '0');
      if (count > whole) {
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(whole));
      }
    } else {
      if (zero == LeadingZero::Keep) out.push_back('0');
      out.push_back('.');
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out.append(digits);
    }
  } else {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(d.exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out.push_back('0');
    out.append(std::to_string(magnitude));
  }
  return out;
}

// A whole number below the bound of the fixed form, in the digits that the
// rounding gives it too; most coordinates, counts and loads are such.
std::optional<std::string> WholeNumberForm(double value, double bound) {
  if (!(std::fabs(value) < bound) || value != std::trunc(value)) return std::nullopt;
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
  return std::string(buffer, end);  // zero, negative zero too, as "0"
}

std::string Untrimmed(std::string text) {
  if (text.front() != '-') text.insert(text.begin(), ' ');
  return text;
}

std::string Finish(std::string text, Trim trim) {
  return trim == Trim::Yes ? text : Untrimmed(std::move(text));
}

}  // namespace

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  if (auto whole = WholeNumberForm(value, 1e15)) return *whole;
  return Layout(DoubleDecimal(value), 15, LeadingZero::Keep);
}

std::string IntegerText(std::int64_t value) { return std::to_string(value); }

std::string StrForm(double value, Trim trim) {
  if (!std::isfinite(value)) value = 0;
  if (auto whole = WholeNumberForm(value, 1e15)) return Finish(std::move(*whole), trim);
  return Finish(Layout(DoubleDecimal(value), 15, LeadingZero::Drop), trim);
}

std::string StrForm(float value, Trim trim) {
  if (!std::isfinite(value)) value = 0;
  if (auto whole = WholeNumberForm(value, 1e7)) return Finish(std::move(*whole), trim);
  return Finish(Layout(SingleDecimal(value), 7, LeadingZero::Drop), trim);
}

std::string StrForm(std::int16_t value, Trim trim) { return Finish(std::to_string(value), trim); }

std::string PrintForm(double value) { return StrForm(value) + ' '; }
std::string PrintForm(float value) { return StrForm(value) + ' '; }
std::string PrintForm(std::int16_t value) { return StrForm(value) + ' '; }

}  // namespace truss
