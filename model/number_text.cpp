#include "model/number_text.h"

#include <cmath>
#include <cstdio>

#include "model/unreachable.h"

namespace truss {
namespace {

std::string Printed(double value, NumberStyle style) {
  char text[400];  // %f of the largest double
  switch (style.kind) {
    case NumberStyle::Kind::kSignificant:
      std::snprintf(text, sizeof text, "%.*g", style.digits, value);
      return text;
    case NumberStyle::Kind::kDecimals:
      std::snprintf(text, sizeof text, "%.*f", style.digits, value);
      return text;
  }
  Unreachable();
}

}  // namespace

std::string NumberText(double value, NumberStyle style) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (std::isnan(value)) return "nan";
  std::string shown = Printed(value, style);
  if (shown[0] == '-' && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
  return shown;
}

}  // namespace truss
