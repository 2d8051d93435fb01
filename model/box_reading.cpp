// The reading of a box's text: blanks anywhere are ignored, as TextValue
// ignores them, and the number at the start is the value.
#include "model/box_reading.h"

#include <cmath>

#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss {

BoxReading ReadBoxText(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (const char c : text)
    if (c != ' ' && c != '\t') packed += c;
  BoxReading reading;
  if (packed.empty()) return reading;
  const NumberAtStart number = ReadNumberAtStart(packed);
  reading.value = number.number.value;
  if (number.length == 0) {
    reading.kind = BoxReading::Kind::NotANumber;
  } else if (number.length == packed.size()) {
    reading.kind = BoxReading::Kind::Number;
  } else {
    reading.kind = BoxReading::Kind::CutShort;
    reading.unread = packed.substr(number.length);
  }
  return reading;
}

std::optional<std::string> MisreadNote(std::string_view text, std::optional<double> taken) {
  const BoxReading reading = ReadBoxText(text);
  if (!reading.Misread()) return std::nullopt;
  const double value = taken.value_or(reading.value);
  const std::string readAs =
      "Read as " + (std::isfinite(value) ? NumberText(value) : "infinity") + ": ";
  if (reading.kind == BoxReading::Kind::NotANumber) {
    return readAs + "\"" + std::string(TrimBlanks(text)) + "\" is not a number.";
  }
  if (reading.unread.front() == ',') return readAs + "the comma ends the number.";
  return readAs + "the number ends before \"" + reading.unread + "\".";
}

}  // namespace truss
