// The printed and string forms of numbers, and the texts the panels show.
// Writers print thousands of numbers a model, so a number is worked out in
// buffers of fixed size and reaches the heap only when a caller asks for a
// std::string.
#include "model/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

namespace truss {

namespace {

// The digits and exponent of a number written d.ddd...E+x, as the rounded
// representation of a value.
struct Decimal {
  bool negative = false;
  char digits[24] = {'0'};  // significant digits, no trailing zeros; "0" for zero
  int count = 1;
  int exponent = 0;  // decimal exponent of the first digit

  std::string_view Digits() const { return {digits, static_cast<std::size_t>(count)}; }
  bool Is(std::string_view text) const { return Digits() == text; }
  void DropTrailingZeros() {
    while (count > 1 && digits[count - 1] == '0') --count;
  }
};

// Splits std::to_chars' scientific output, [-]d[.ddd]e(+|-)dd[d] as in
// "-1.2345e+06", into its parts.
Decimal SplitScientific(const char* text, const char* end) {
  Decimal d;
  if (*text == '-') {
    d.negative = true;
    ++text;
  }
  const char* const e = static_cast<const char*>(std::memchr(text, 'e', end - text));
  d.digits[0] = *text++;
  d.count = 1;
  if (text < e && *text == '.') {
    // At most 17 digits: the shortest double, or a rounding to 15.
    const auto fraction = static_cast<int>(e - text - 1);
    std::memcpy(d.digits + 1, text + 1, static_cast<std::size_t>(fraction));
    d.count += fraction;
  }
  const bool negativeExponent = e[1] == '-';
  for (const char* digit = e + 2; digit < end; ++digit)
    d.exponent = 10 * d.exponent + (*digit - '0');
  if (negativeExponent) d.exponent = -d.exponent;
  d.DropTrailingZeros();
  if (d.Is("0")) {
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
  if (shortest.count > fractionDigits + 1) return false;
  const T magnitude = std::fabs(value);
  if (magnitude == 0) return true;
  if (magnitude < std::numeric_limits<T>::min()) return false;  // subnormal: coarse steps
  if constexpr (std::is_same_v<T, double>) return true;
  // Below a power of ten the steps are ten times finer, and the value may lie there.
  const int finer = shortest.Is("1") ? 1 : 0;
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
  const int size = shortest.count;
  if (size <= keep || (size == keep + 1 && shortest.digits[keep] == '5')) return std::nullopt;
  Decimal d = shortest;
  d.count = keep;
  if (shortest.digits[keep] >= '5') {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits[0] = '1';  // 9.99...|9 becomes 10
      ++d.exponent;
    }
  }
  d.DropTrailingZeros();
  return d;
}

// The value rounded to fractionDigits + 1 significant digits.
template <typename T>
Decimal RoundedDecimal(T value, int fractionDigits) {
  char buffer[64];
  // The shortest form is much cheaper to find than a rounding to a precision.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  Decimal d = SplitScientific(buffer, result.ptr);
  if (ShortestIsTheRounding(value, d, fractionDigits)) return d;
  if (std::fabs(value) >= std::numeric_limits<T>::min()) {
    if (std::optional<Decimal> rounded = RoundedShortest(d, fractionDigits + 1)) return *rounded;
  }
  result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                         fractionDigits);
  return SplitScientific(buffer, result.ptr);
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
    Decimal d;
    d.negative = value < 0;
    d.count =
        static_cast<int>(std::to_chars(d.digits, d.digits + sizeof d.digits, whole).ptr - d.digits);
    d.DropTrailingZeros();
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
  constexpr std::string_view kLargest = "179769313486231";
  if (d.exponent == 308 && d.Digits() > kLargest) {
    kLargest.copy(d.digits, kLargest.size());
    d.count = static_cast<int>(kLargest.size());
  }
  return d;
}

// Appends to a FormText; the forms are never longer than its buffer.
class FormWriter {
 public:
  explicit FormWriter(FormText& text) : text_(text) {}
  void Put(char c) { text_.data[text_.size++] = c; }
  void Put(std::string_view s) {
    std::memcpy(text_.data + text_.size, s.data(), s.size());
    text_.size += static_cast<std::uint8_t>(s.size());
  }
  void Repeat(char c, int count) {
    for (int k = 0; k < count; ++k) Put(c);
  }
  template <typename Integer>
  void PutInteger(Integer value) {
    char* const begin = text_.data + text_.size;
    text_.size += static_cast<std::uint8_t>(
        std::to_chars(begin, text_.data + sizeof text_.data, value).ptr - begin);
  }

 private:
  FormText& text_;
};

enum class LeadingZero { Drop, Keep };

// Lays out the digits in fixed form when the exponent lies in
// [-3, exponentBound), otherwise as mantissa, "E", sign and two or more digits.
void Layout(const Decimal& d, int exponentBound, LeadingZero zero, FormWriter& out) {
  if (d.Is("0")) return out.Put('0');
  const std::string_view digits = d.Digits();
  const int count = d.count;
  if (d.negative) out.Put('-');
  if (d.exponent >= -3 && d.exponent < exponentBound) {
    if (d.exponent >= 0) {
      const int whole = d.exponent + 1;
      if (count > whole) {
        out.Put(digits.substr(0, static_cast<std::size_t>(whole)));
        out.Put('.');
        out.Put(digits.substr(static_cast<std::size_t>(whole)));
      } else {
        out.Put(digits);
        out.Repeat('0', whole - count);
      }
    } else {
      if (zero == LeadingZero::Keep) out.Put('0');
      out.Put('.');
      out.Repeat('0', -d.exponent - 1);
      out.Put(digits);
    }
  } else {
    out.Put(digits[0]);
    if (count > 1) {
      out.Put('.');
      out.Put(digits.substr(1));
    }
    out.Put('E');
    out.Put(d.exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out.Put('0');
    out.PutInteger(magnitude);
  }
}

// Whether the value is a whole number below the bound of the fixed form,
// written in the digits that the rounding gives it too; most coordinates,
// counts and loads are such.
bool IsWholeBelow(double value, double bound) {
  return std::fabs(value) < bound && value == std::trunc(value);
}

// Zero, negative zero too, as "0".
void PutWhole(double value, FormWriter& out) { out.PutInteger(static_cast<long long>(value)); }

// Untrimmed, a value that is not negative starts with a blank.
void Lead(bool negative, Trim trim, FormWriter& out) {
  if (trim == Trim::No && !negative) out.Put(' ');
}

template <typename T>
FormText StrFormOf(T value, Trim trim, double wholeBound, int exponentBound) {
  FormText text;
  FormWriter out(text);
  if (!std::isfinite(value)) value = 0;
  if (IsWholeBelow(value, wholeBound)) {
    Lead(value < 0, trim, out);
    PutWhole(value, out);
    return text;
  }
  Decimal d;
  if constexpr (std::is_same_v<T, float>)
    d = SingleDecimal(value);
  else
    d = DoubleDecimal(value);
  Lead(d.negative, trim, out);
  Layout(d, exponentBound, LeadingZero::Drop, out);
  return text;
}

FormText WithBlank(FormText text) {
  text.data[text.size++] = ' ';
  return text;
}

}  // namespace

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  FormText text;
  FormWriter out(text);
  if (IsWholeBelow(value, 1e15))
    PutWhole(value, out);
  else
    Layout(DoubleDecimal(value), 15, LeadingZero::Keep, out);
  return std::string(text.View());
}

std::string IntegerText(std::int64_t value) { return std::to_string(value); }

FormText StrFormText(double value, Trim trim) { return StrFormOf(value, trim, 1e15, 15); }
FormText StrFormText(float value, Trim trim) { return StrFormOf(value, trim, 1e7, 7); }
FormText StrFormText(std::int16_t value, Trim trim) {
  FormText text;
  FormWriter out(text);
  Lead(value < 0, trim, out);
  out.PutInteger(value);
  return text;
}

FormText PrintFormText(double value) { return WithBlank(StrFormText(value)); }
FormText PrintFormText(float value) { return WithBlank(StrFormText(value)); }
FormText PrintFormText(std::int16_t value) { return WithBlank(StrFormText(value)); }

std::string StrForm(double value, Trim trim) { return std::string(StrFormText(value, trim)); }
std::string StrForm(float value, Trim trim) { return std::string(StrFormText(value, trim)); }
std::string StrForm(std::int16_t value, Trim trim) { return std::string(StrFormText(value, trim)); }

std::string PrintForm(double value) { return std::string(PrintFormText(value)); }
std::string PrintForm(float value) { return std::string(PrintFormText(value)); }
std::string PrintForm(std::int16_t value) { return std::string(PrintFormText(value)); }

}  // namespace truss
