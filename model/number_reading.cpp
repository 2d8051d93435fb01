// The values of numbers in typed texts and files, leading a text or where
// they stand, and blanks trimmed.
#include "model/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "model/number_forms.h"

namespace truss {

namespace {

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

// A number without blanks at the start of a text: its extent, and the digits
// as an integer with the power of ten that scales them.
struct PlainScan {
  std::size_t length = 0;  // 0 when the text does not start with a number
  bool negative = false;
  bool exact = false;  // the value is the integer scaled exactly, see ExactValue
  std::uint64_t significand = 0;
  long long power = 0;
};

// The value of a digit character, or a value above 9 for any other.
unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

PlainScan ScanPlain(std::string_view text) {
  PlainScan scan;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  scan.negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const char* const digitsStart = p;
  std::uint64_t significand = 0;  // exact while there are at most 19 digits
  for (unsigned d; p != end && (d = DigitValue(*p)) <= 9; ++p) significand = significand * 10 + d;
  std::size_t digitCount = static_cast<std::size_t>(p - digitsStart);
  std::size_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fractionStart = ++p;
    for (unsigned d; p != end && (d = DigitValue(*p)) <= 9; ++p) significand = significand * 10 + d;
    fractionDigits = static_cast<std::size_t>(p - fractionStart);
    digitCount += fractionDigits;
  }
  if (digitCount == 0) return scan;
  bool exact = digitCount <= kExactDigitLimit;
  long long exponent = 0;
  if (p != end && IsExponentLetter(*p)) {
    const char* q = p + 1;
    const bool exponentNegative = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    // A letter without digits is not part of the number.
    if (q != end && IsDigit(*q)) {
      for (unsigned d; q != end && (d = DigitValue(*q)) <= 9; ++q) {
        if (exponent < kExponentLimit)
          exponent = exponent * 10 + d;
        else
          exact = false;  // the exponent saturates
      }
      if (exponentNegative) exponent = -exponent;
      p = q;
    }
  }
  scan.length = static_cast<std::size_t>(p - begin);
  scan.significand = significand;
  scan.power = exponent - static_cast<long long>(fractionDigits);
  scan.exact = exact && (significand == 0 ||
                         (significand <= kLargestExactInteger &&
                          scan.power >= -kLargestExactPower && scan.power <= kLargestExactPower));
  return scan;
}

// The common case without from_chars: an integer of at most 53 bits and a
// power of ten that a double holds exactly are both exact, so the one
// multiplication or division, rounded by IEEE arithmetic to the nearest
// double, gives the correctly rounded value that from_chars gives.
LeadingNumber ExactValue(const PlainScan& scan) {
  LeadingNumber result;
  result.hasDigits = true;
  if (scan.significand == 0) return result;  // zero, unsigned whatever its sign
  const double integer = static_cast<double>(scan.significand);
  const double value = scan.power >= 0 ? integer * kExactPowersOfTen[scan.power]
                                       : integer / kExactPowersOfTen[-scan.power];
  result.value = scan.negative ? -value : value;
  return result;
}

// Any text with the whole grammar, blanks inside included.
LeadingNumber FullGrammarNumber(std::string_view text) {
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

// A plain number that the exact reading does not take, the text holding it
// alone: read in one go by from_chars where it can (an E exponent or none),
// else by the whole grammar; both round the same decimal value to the
// nearest double. Out of line and given only the text, so that the exact
// reading keeps nothing across the call and needs no stack frame.
[[gnu::noinline]] NumberAtStart InexactNumber(std::string_view number) {
  const bool negative = number.front() == '-';
  const std::size_t start = number.front() == '+' || negative ? 1 : 0;
  if (number.find_first_of("Dd") == std::string_view::npos) {
    double value = 0;
    const char* end = number.data() + number.size();
    const auto parsed = std::from_chars(number.data() + start, end, value);
    if (parsed.ec == std::errc() && parsed.ptr == end && !std::isinf(value)) {
      NumberAtStart result;
      result.number.hasDigits = true;
      result.number.value = value == 0 ? 0.0 : (negative ? -value : value);
      result.length = number.size();
      return result;
    }
  }
  return {FullGrammarNumber(number), number.size()};
}

}  // namespace

NumberAtStart ReadNumberAtStart(std::string_view text) {
  const PlainScan scan = ScanPlain(text);
  if (scan.length == 0) return {};
  if (!scan.exact) return InexactNumber(text.substr(0, scan.length));
  return {ExactValue(scan), scan.length};
}

LeadingNumber ScanLeadingNumber(std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && IsBlank(text[blanks])) ++blanks;
  const std::string_view rest = text.substr(blanks);
  const NumberAtStart plain = ReadNumberAtStart(rest);
  // Blanks are skipped within a number, so what follows them may continue it.
  if (plain.length == 0) return FullGrammarNumber(text);
  if (plain.length < rest.size()) {
    const char next = rest[plain.length];
    if (IsBlank(next) || IsDigit(next) || next == '.' || IsExponentLetter(next))
      return FullGrammarNumber(text);
  }
  return plain.number;
}

double TextValue(std::string_view text) { return ScanLeadingNumber(text).value; }

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

FullNumber ReadFullNumber(std::string_view text, Signs signs) {
  std::string_view digits = text;
  const bool negative = signs == Signs::kOne && digits.starts_with('-');
  if (negative || (signs == Signs::kOne && digits.starts_with('+'))) digits.remove_prefix(1);
  const auto isDigit = [&](std::size_t k) {
    return k < digits.size() && digits[k] >= '0' && digits[k] <= '9';
  };
  std::size_t i = 0;
  while (isDigit(i)) ++i;
  std::size_t mantissaDigits = i;
  if (i < digits.size() && digits[i] == '.') {
    const std::size_t point = ++i;
    while (isDigit(i)) ++i;
    mantissaDigits += i - point;
  }
  if (mantissaDigits == 0) return {};
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    ++i;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) ++i;
    if (!isDigit(i)) return {};
    while (isDigit(i)) ++i;
  }
  if (i != digits.size()) return {};
  double value = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value, std::chars_format::general);
  // The grammar above is within from_chars', so a failure here is the range.
  if (error != std::errc() || end != last || !std::isfinite(value)) {
    return {FullNumber::Kind::kOutOfRange, 0};
  }
  return {FullNumber::Kind::kNumber, negative ? -value : value};
}

}  // namespace truss
