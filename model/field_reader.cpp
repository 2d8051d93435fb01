// The field reader: blanks, commas and line ends as separators, numbers and
// integers as the files carry them.
#include "model/field_reader.h"

#include <cmath>

#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss {

namespace {

bool IsLineEndChar(char c) { return c == '\r' || c == '\n'; }

// Nearest integer, halves to the even neighbour, whatever the rounding mode.
double RoundHalfEven(double v) {
  double r = std::floor(v);
  const double rest = v - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

}  // namespace

bool FieldReader::AtLineEnd() const { return pos_ < text_.size() && IsLineEndChar(text_[pos_]); }

void FieldReader::PassLineEnd() {
  if (text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;
  }
  ++posLine_;
}

void FieldReader::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

void FieldReader::PassSeparator() {
  SkipBlanks();
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == ',') {
    ++pos_;
  } else if (AtLineEnd()) {
    PassLineEnd();
  }
}

bool FieldReader::StartNumericField() {
  // Blanks and empty lines before a number only separate fields.
  for (;;) {
    SkipBlanks();
    if (!AtLineEnd()) break;
    PassLineEnd();
  }
  line_ = posLine_;
  if (pos_ >= text_.size()) {
    failure_ = Failure::EndOfFile;
    return false;
  }
  return true;
}

std::optional<std::string> FieldReader::ReadText() {
  SkipBlanks();
  line_ = posLine_;
  if (pos_ >= text_.size()) {
    failure_ = Failure::EndOfFile;
    return std::nullopt;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
  std::string field(TrimBlanks(text_.substr(start, pos_ - start)));
  PassSeparator();
  failure_ = Failure::None;
  return field;
}

std::optional<double> FieldReader::ReadDouble() {
  if (!StartNumericField()) return std::nullopt;
  // The number read where it stands: the field ends at a blank, a comma or a
  // line end, none of which a number holds, so it is the field's leading
  // number. Whatever follows it in the field is passed over.
  const NumberAtStart number = ReadNumberAtStart(text_.substr(pos_));
  pos_ += number.length;
  while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != ',' &&
         !IsLineEndChar(text_[pos_])) {
    ++pos_;
  }
  PassSeparator();
  if (number.number.overflow) {
    failure_ = Failure::OutOfRange;
    return std::nullopt;
  }
  failure_ = Failure::None;
  return number.number.value;
}

std::optional<std::int16_t> FieldReader::ReadInt16() {
  const auto value = ReadDouble();
  if (!value) return std::nullopt;
  const double rounded = RoundHalfEven(*value);
  if (rounded < -32768.0 || rounded > 32767.0) {
    failure_ = Failure::OutOfRange;
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace truss
