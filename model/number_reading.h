// Reading a number where it stands within a longer text, for readers that go
// through a file once.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/number_forms.h"

namespace truss {

// The longest number at the very start of the text, without blanks in or
// before it: TextValue's grammar otherwise (optional sign, digits, optional
// point and digits, optional exponent E or D with digits), and its length.
// Within a text without blanks, the same as ScanLeadingNumber of the text.
struct NumberAtStart {
  LeadingNumber number;    // no digits when the text does not start with one
  std::size_t length = 0;  // characters of the number; 0 when there is none
};
NumberAtStart ReadNumberAtStart(std::string_view text);

}  // namespace truss
