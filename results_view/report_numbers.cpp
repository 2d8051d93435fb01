// Five significant digits through std::to_chars, which rounds the exact
// binary value to nearest, halves to even.
#include "results_view/report_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace truss {

std::string ReportNumber(double value, double columnLargest) {
  if (std::isnan(value)) return "nan";
  if (value == 0 || std::fabs(value) < 1e-9 * std::fabs(columnLargest)) return "0";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[40];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::scientific, kReportDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // "-d.dddde+XX": the sign, the five digits and the exponent of the first.
  const bool negative = text.front() == '-';
  const std::size_t at = negative ? 1 : 0;
  std::string digits{text[at]};
  digits.append(text.substr(at + 2, kReportDigits - 1));
  int exponent = 0;
  const std::size_t e = text.find('e') + 1;
  std::from_chars(text.data() + e + (text[e] == '+' ? 1 : 0), text.data() + text.size(), exponent);

  std::string out = negative ? "-" : "";
  auto trimmed = [](std::string s) {
    if (s.find('.') == std::string::npos) return s;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  };
  if (exponent < -4 || exponent >= 10) {
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    out += trimmed(mantissa);
    char power[8];
    const std::to_chars_result p = std::to_chars(power, power + sizeof power, std::abs(exponent));
    out += exponent < 0 ? "e-" : "e+";
    if (std::abs(exponent) < 10) out += '0';
    out.append(power, p.ptr);
    return out;
  }
  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= kReportDigits) {
    fixed = digits + std::string(static_cast<std::size_t>(exponent + 1 - kReportDigits), '0');
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    fixed = digits.substr(0, whole) + "." + digits.substr(whole);
  }
  return out + trimmed(fixed);
}

}  // namespace truss
