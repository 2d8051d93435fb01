// The leading-number values of typed texts, and blanks trimmed.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "model/number_forms.h"

namespace truss {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
unsigned Digit(char c) { return static_cast<unsigned>(c - '0'); }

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

}  // namespace

namespace {

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The powers of ten that a double holds exactly: 5^22 < 2^53.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
// Digits that a 64-bit integer holds whatever they are.
constexpr std::size_t kExactDigitLimit = 19;

// A number written without blanks inside it and with an E exponent, if any,
// as reports and files hold them, read in one go; none for anything else,
// which the full grammar then reads. Both round the same decimal value to the
// nearest double.
std::optional<LeadingNumber> PlainLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  // The digits as an integer, exact while there are at most 19 of them, and
  // the count after the point, which lowers the exponent.
  std::uint64_t significand = 0;
  while (i < text.size() && IsDigit(text[i])) significand = significand * 10 + Digit(text[i++]);
  std::size_t digitCount = i - start;
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) significand = significand * 10 + Digit(text[i++]);
    fractionDigits = i - fractionStart;
    digitCount += fractionDigits;
  }
  if (digitCount == 0) return std::nullopt;
  bool exact = digitCount <= kExactDigitLimit;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    const bool exponentNegative = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j == text.size() || !IsDigit(text[j])) return std::nullopt;
    for (; j < text.size() && IsDigit(text[j]); ++j) {
      if (exponent < kExponentLimit)
        exponent = exponent * 10 + Digit(text[j]);
      else
        exact = false;  // the exponent saturates
    }
    if (exponentNegative) exponent = -exponent;
    i = j;
  }
  // Blanks are skipped within a number, so what follows them may continue it.
  if (i < text.size() &&
      (IsBlank(text[i]) || IsDigit(text[i]) || text[i] == '.' || IsExponentLetter(text[i])))
    return std::nullopt;

  LeadingNumber result;
  result.hasDigits = true;
  // The common case exactly without from_chars: an integer of at most 53
  // bits and a power of ten that a double holds exactly are both exact, so
  // the one multiplication or division, rounded by IEEE arithmetic to the
  // nearest double, gives the correctly rounded value from_chars gives.
  const long long power = exponent - static_cast<long long>(fractionDigits);
  if (exact && significand <= kLargestExactInteger && power >= -kLargestExactPower &&
      power <= kLargestExactPower) {
    if (significand == 0) return result;  // zero, unsigned whatever its sign
    const double integer = static_cast<double>(significand);
    const double value =
        power >= 0 ? integer * kExactPowersOfTen[power] : integer / kExactPowersOfTen[-power];
    result.value = negative ? -value : value;
    return result;
  }

  double value = 0;
  const auto parsed = std::from_chars(text.data() + start, text.data() + i, value);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + i || std::isinf(value))
    return std::nullopt;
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

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace truss
