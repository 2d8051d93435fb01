// Numbers as sentences, labels and the windows' tables show them, beside the
// report's own forms (model/number_forms.h): one printer, in named styles.
#pragma once

#include <string>

namespace truss {

struct NumberStyle {
  enum class Kind {
    kSignificant,  // digits significant digits, as %g ("1.5", "2.5e+06")
    kDecimals,     // digits after the point, as %f ("1.50")
  };
  Kind kind = Kind::kSignificant;
  int digits = 6;
};

// A figure of a message or a picture's label: six significant digits.
inline constexpr NumberStyle kFigureStyle{NumberStyle::Kind::kSignificant, 6};
// A design's mass in kg, on the command line and in the window alike.
inline constexpr NumberStyle kMassStyle{NumberStyle::Kind::kDecimals, 2};

constexpr NumberStyle Significant(int digits) { return {NumberStyle::Kind::kSignificant, digits}; }
constexpr NumberStyle Decimals(int digits) { return {NumberStyle::Kind::kDecimals, digits}; }

// value in style; "inf", "-inf" and "nan" for what is no number, and a value
// that shows as zero without a sign ("0.00", not "-0.00").
std::string NumberText(double value, NumberStyle style);

}  // namespace truss
