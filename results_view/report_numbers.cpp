// Five significant digits through std::to_chars, which rounds the exact
// binary value to nearest, halves to even.
#include "results_view/report_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "model/number_reading.h"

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
  // From 1e5 on the five digits would round left of the point: the whole
  // number, rounded to the nearest unit (halves to even), in their place.
  // Beyond 1e21 a double holds no units and the exponent form stays.
  if (exponent >= kReportDigits && exponent < 21) {
    const std::to_chars_result w =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, w.ptr);
  }
  if (exponent < -4 || exponent >= 21) {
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
  } else if (exponent + 1 == kReportDigits) {
    fixed = digits;
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    fixed = digits.substr(0, whole) + "." + digits.substr(whole);
  }
  return out + trimmed(fixed);
}

namespace {

// A printed number as units of 10^-decimals ("1.5e-05" is 15 of 10^-6);
// none for any other text, one beyond 18 digits or a positive exponent.
struct Decimal {
  long long units = 0;
  int decimals = 0;
};
std::optional<Decimal> DecimalOf(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  bool point = false;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c == 'e' && digits > 0) {
      int exponent = 0;
      const char* end = text.data() + text.size();
      const std::size_t from = i + 1 + (i + 1 < text.size() && text[i + 1] == '+');
      const std::from_chars_result r = std::from_chars(text.data() + from, end, exponent);
      if (r.ptr != end || r.ec != std::errc() || exponent > 0 || exponent < -24)
        return std::nullopt;
      d.decimals -= exponent;
      break;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (++digits > 18) return std::nullopt;
    d.units = d.units * 10 + (c - '0');
    if (point) ++d.decimals;
  }
  if (digits == 0) return std::nullopt;
  if (negative) d.units = -d.units;
  return d;
}

}  // namespace

std::string ReportSum(const std::vector<std::string>& printed, double largest) {
  __int128 sum = 0;
  int decimals = 0;
  std::vector<Decimal> terms;
  double approximate = 0;
  bool exact = true;
  for (const std::string& text : printed) {
    const std::optional<Decimal> d = DecimalOf(text);
    if (d) {
      terms.push_back(*d);
      decimals = std::max(decimals, d->decimals);
      approximate += std::strtod(text.c_str(), nullptr);
      continue;
    }
    const NumberAtStart n = ReadNumberAtStart(text);
    if (n.length == 0 || n.length != text.size()) continue;  // not a number
    exact = false;
    approximate += n.number.value;
  }
  if (!exact || decimals > 30) return ReportNumber(approximate, largest);
  for (const Decimal& d : terms) {
    __int128 units = d.units;
    for (int k = d.decimals; k < decimals; ++k) units *= 10;
    sum += units;
  }
  if (sum == 0) return "0";
  const bool negative = sum < 0;
  unsigned __int128 magnitude =
      negative ? static_cast<unsigned __int128>(-sum) : static_cast<unsigned __int128>(sum);
  std::string digits;
  while (magnitude > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  }
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  std::string out = digits;
  if (decimals > 0) {
    out.insert(out.size() - static_cast<std::size_t>(decimals), ".");
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return negative ? "-" + out : out;
}

}  // namespace truss
