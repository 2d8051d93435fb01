// Arbitrary text as a typed number: TextValue, ScanLeadingNumber and
// ReadNumberAtStart agree with an independent reading, and the number forms
// of the result read back as the value rounded to their digits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/number_forms.h"
#include "model/number_reading.h"

using namespace truss;
using namespace truss::fuzz;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of the text with blanks and tabs dropped, read by strtod
// after the exponent letter D is turned into E. nullopt-like: hasDigits false.
struct Reference {
  bool hasDigits = false;
  double value = 0;
  std::size_t length = 0;  // of the number, in the text with blanks dropped
};
Reference Read(const std::string& raw) {
  std::string t;
  for (char c : raw)
    if (c != ' ' && c != '\t') t.push_back(c);
  std::size_t i = 0;
  std::string number;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) number.push_back(t[i++]);
  bool digits = false;
  while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]), digits = true;
  if (i < t.size() && t[i] == '.') {
    number.push_back(t[i++]);
    while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]), digits = true;
  }
  if (!digits) return {};
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent.push_back(t[j++]);
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) exponent.push_back(t[j++]);
      number += exponent;
    }
  }
  return {true, std::strtod(number.c_str(), nullptr), number.size()};
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LeadingNumber scan = ScanLeadingNumber(text);
  const double v = TextValue(text);
  Check(Same(v, scan.value), "TextValue and ScanLeadingNumber differ");
  Check(!std::isnan(v), "TextValue gave nan");
  Check(scan.overflow == std::isinf(v), "overflow flag and infinity disagree");

  const Reference ref = Read(text);
  Check(scan.hasDigits == ref.hasDigits, "digits found differently from the reference");
  // strtod keeps the sign of zero; TextValue writes every zero unsigned.
  Check(v == ref.value,
        "value differs from strtod: " + NumberText(v) + " against " + NumberText(ref.value));
  Check(!std::signbit(v) || v != 0, "a negative zero");

  // The number where it stands, in the text up to its first blank: what
  // strtod reads there, and its length.
  const std::string_view unblanked(text.data(), std::min(text.find_first_of(" \t"), text.size()));
  const NumberAtStart at = ReadNumberAtStart(unblanked);
  const Reference atRef = Read(std::string(unblanked));
  Check(at.number.hasDigits == atRef.hasDigits && at.length == atRef.length,
        "a number where it stands found differently from the reference");
  Check(at.number.value == atRef.value && at.number.overflow == std::isinf(at.number.value),
        "a number where it stands differs from strtod: " + NumberText(at.number.value));
  Check(!std::signbit(at.number.value) || at.number.value != 0, "a negative zero where it stands");
  if (!std::isfinite(v)) return 0;

  const double rounded = Round15(v);
  const std::string panel = NumberText(v);
  Check(!HasNonFiniteWord(panel), "NumberText of a finite value: " + panel);
  Check(TextValue(panel) == rounded, "NumberText does not read back: " + panel);
  Check(NumberText(TextValue(panel)) == panel, "NumberText is not a fixed point: " + panel);
  Check(panel.front() != ' ' && panel.back() != ' ' && panel.back() != '.',
        "NumberText form: " + panel);

  const std::string file = StrForm(v);
  Check(!HasNonFiniteWord(file), "StrForm of a finite value: " + file);
  Check(TextValue(file) == rounded, "StrForm does not read back: " + file);
  Check((file.front() == '-') == (rounded < 0) && (file.front() == ' ') == !(rounded < 0),
        "StrForm sign position: " + file);
  Check(StrForm(v, Trim::Yes) == std::string(TrimBlanks(file)), "trimmed StrForm");
  Check(PrintForm(v) == file + " ", "PrintForm");
  // No zero before the point, no trailing zeros in the fixed form.
  Check(file.find(" 0.") == std::string::npos && file.find("-0.") == std::string::npos,
        "StrForm with a leading zero: " + file);

  const float single = static_cast<float>(v);
  if (std::isfinite(single)) {
    const std::string load = StrForm(single);
    Check(!HasNonFiniteWord(load), "single StrForm: " + load);
    Check(TextValue(load) == Round7(single), "single StrForm does not read back: " + load);
  }
  return 0;
}
