// The values of numbers in typed texts and files: leading a text, or where
// they stand within a longer text for readers that go through a file once.
#pragma once

#include <cstddef>
#include <string_view>

namespace truss {

// A blank between fields and around numbers: a space or a tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The longest leading decimal number of the text, blanks and tabs anywhere
// ignored: optional sign, digits, optional point and digits, optional exponent
// (E or D, either case, optional sign, digits). No leading number gives 0.
// Never fails; a number too large for a double gives +-infinity.
double TextValue(std::string_view text);

// The result of scanning a leading number with TextValue's grammar.
struct LeadingNumber {
  double value = 0;        // 0 when there are no digits; +-inf on overflow
  bool hasDigits = false;  // the text starts with a number
  bool overflow = false;   // its magnitude is beyond the double range
};
LeadingNumber ScanLeadingNumber(std::string_view text);

// Leading and trailing blanks (and tabs) removed.
std::string_view TrimBlanks(std::string_view text);

// The longest number at the very start of the text, without blanks in or
// before it: TextValue's grammar otherwise (optional sign, digits, optional
// point and digits, optional exponent E or D with digits), and its length.
// Within a text without blanks, the same as ScanLeadingNumber of the text.
struct NumberAtStart {
  LeadingNumber number;    // no digits when the text does not start with one
  std::size_t length = 0;  // characters of the number; 0 when there is none
};
NumberAtStart ReadNumberAtStart(std::string_view text);

// A number written in full, as command lines and typed lists take it: digits
// with an optional decimal point and an optional exponent (205000, 2.05E5,
// .5), with one leading sign where allowed; no blank, no D exponent, no
// hexadecimal, inf or nan. One that a double cannot hold (1e400, or 1e-99999,
// which is not 0) is out of range.
enum class Signs { kNone, kOne };
struct FullNumber {
  enum class Kind { kNumber, kNotANumber, kOutOfRange } kind = Kind::kNotANumber;
  double value = 0;
  explicit operator bool() const { return kind == Kind::kNumber; }
};
[[nodiscard]] FullNumber ReadFullNumber(std::string_view text, Signs signs);

}  // namespace truss
