// The texts that panels and files carry for numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace truss {

// A value as the panels show it: at most 15 significant digits, "0.5", "10",
// "-3.2", exponent form ("1.5E-05", "1E+15") outside 0.001 <= |v| < 1e15.
// Callers pass finite values; a non-finite one gives "0".
std::string NumberText(double value);

// An integer as plain digits, with a minus sign when negative.
std::string IntegerText(std::int64_t value);

enum class Trim { No, Yes };

// A number as files and pictures carry it: no zero before the point (".5"),
// no trailing zeros, exponent form outside 0.001 <= |v| < 1e15 (double) or
// 1e7 (single). Untrimmed, a value that is not negative starts with a blank.
// Callers pass finite values; a non-finite one is written as 0.
std::string StrForm(double value, Trim trim = Trim::No);
std::string StrForm(float value, Trim trim = Trim::No);
std::string StrForm(std::int16_t value, Trim trim = Trim::No);

// The untrimmed StrForm followed by one blank: a number as an item of a line.
std::string PrintForm(double value);
std::string PrintForm(float value);
std::string PrintForm(std::int16_t value);

// The same forms held in place, for writers that append many numbers without
// making a string of each. A view of one lasts only as long as it does.
struct FormText {
  char data[32];  // the longest form, "-1.23456789012345E-308 ", has 23
  std::uint8_t size = 0;

  std::string_view View() const { return {data, size}; }
  operator std::string_view() const { return View(); }
};
FormText StrFormText(double value, Trim trim = Trim::No);
FormText StrFormText(float value, Trim trim = Trim::No);
FormText StrFormText(std::int16_t value, Trim trim = Trim::No);
FormText PrintFormText(double value);
FormText PrintFormText(float value);
FormText PrintFormText(std::int16_t value);

}  // namespace truss
