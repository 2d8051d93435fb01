// The reading of a box's text: blanks anywhere are ignored, as TextValue
// ignores them, and the number at the start is the value.
#include "model/box_reading.h"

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

std::optional<Misreading> MisreadingOf(std::string_view text, std::optional<double> taken) {
  const BoxReading reading = ReadBoxText(text);
  if (!reading.Misread()) return std::nullopt;
  const double value = taken.value_or(reading.value);
  if (reading.kind == BoxReading::Kind::NotANumber)
    return Misreading{Misreading::Kind::NotANumber, value, std::string(TrimBlanks(text))};
  if (reading.unread.front() == ',') return Misreading{Misreading::Kind::Comma, value, {}};
  return Misreading{Misreading::Kind::EndsBefore, value, reading.unread};
}

}  // namespace truss
