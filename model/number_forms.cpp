// The number conversions: leading-number values of typed texts, and the
// printed and string forms of numbers.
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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text with blanks and tabs skipped, one significant character at a
// time.
class BlankSkipper {
 public:
  explicit BlankSkipper(std::string_view text) : text_(text) { Skip(); }
  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Advance() {
    ++pos_;
    Skip();
  }
  std::size_t Mark() const { return pos_; }
  void Restore(std::size_t mark) { pos_ = mark; }

 private:
  void Skip() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Written exponents saturate this far beyond the double range (about 1e-324
// .. 1.8e308) plus the length of the text, so that no count of digits before
// or after the point can bring a saturated exponent back into the range.
constexpr long long kExponentLimit = 100000;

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

namespace {

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A number written without blanks inside it and with an E exponent, if any,
// as reports and files hold them, read in one go by std::from_chars; none
// for anything else, which the full grammar then reads. Both round the same
// decimal value to the nearest double.
std::optional<LeadingNumber> PlainLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  bool anyDigit = false;
  while (i < text.size() && IsDigit(text[i])) ++i, anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, anyDigit = true;
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j == text.size() || !IsDigit(text[j])) return std::nullopt;
    while (j < text.size() && IsDigit(text[j])) ++j;
    i = j;
  }
  // Blanks are skipped within a number, so what follows them may continue it.
  if (i < text.size() &&
      (IsBlank(text[i]) || IsDigit(text[i]) || text[i] == '.' || IsExponentLetter(text[i])))
    return std::nullopt;
  double value = 0;
  const auto parsed = std::from_chars(text.data() + start, text.data() + i, value);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + i || std::isinf(value))
    return std::nullopt;
  LeadingNumber result;
  result.hasDigits = true;
  result.value = value == 0 ? 0.0 : (negative ? -value : value);
  return result;
}

}  // namespace

LeadingNumber ScanLeadingNumber(std::string_view text) {
  if (const std::optional<LeadingNumber> plain = PlainLeadingNumber(text)) return *plain;
  BlankSkipper in(text);
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Advance();
  }

  // Significant digits without leading zeros, and the count of digits read
  // after the point, which lowers the exponent.
  std::string digits;
  long long pointShift = 0;
  bool anyDigit = false;
  while (IsDigit(in.Peek())) {
    anyDigit = true;
    if (!(digits.empty() && in.Peek() == '0')) digits.push_back(in.Peek());
    in.Advance();
  }
  if (in.Peek() == '.') {
    in.Advance();
    while (IsDigit(in.Peek())) {
      anyDigit = true;
      if (!(digits.empty() && in.Peek() == '0')) digits.push_back(in.Peek());
      --pointShift;
      in.Advance();
    }
  }
  LeadingNumber result;
  if (!anyDigit) return result;
  result.hasDigits = true;

  long long exponent = 0;
  const char letter = in.Peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    const std::size_t mark = in.Mark();
    in.Advance();
    bool exponentNegative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      exponentNegative = in.Peek() == '-';
      in.Advance();
    }
    if (IsDigit(in.Peek())) {
      const long long limit = kExponentLimit + static_cast<long long>(text.size());
      while (IsDigit(in.Peek())) {
        if (exponent < limit) exponent = exponent * 10 + (in.Peek() - '0');
        in.Advance();
      }
      if (exponentNegative) exponent = -exponent;
    } else {
      in.Restore(mark);  // a letter without digits is not part of the number
    }
  }

  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++pointShift;
  }
  if (digits.empty()) return result;  // zero, unsigned whatever its sign
  exponent += pointShift;
  // Decimal exponent of the first significant digit.
  const long long magnitude = exponent + static_cast<long long>(digits.size()) - 1;
  const double sign = negative ? -1.0 : 1.0;
  const auto overflow = [&] {
    result.value = sign * std::numeric_limits<double>::infinity();
    result.overflow = true;
    return result;
  };
  if (magnitude > 400) return overflow();
  if (magnitude < -400) return result;  // underflow

  std::string normal = digits;
  normal.push_back('e');
  normal.append(std::to_string(exponent));
  double value = 0;
  auto parsed = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                std::chars_format::scientific);
  if (parsed.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return overflow();
    return result;  // underflow
  }
  if (std::isinf(value)) return overflow();
  result.value = sign * value;
  return result;
}

double TextValue(std::string_view text) { return ScanLeadingNumber(text).value; }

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

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace truss
