// Filling the numbered marks of a text (%1, %2 ...) with their values: the
// one way the programs put names and numbers into their sentences.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace truss {

// text with each %1 .. %9 replaced by values[0] .. values[8], in one pass
// from the start: what a value holds ("%2.dat", say) is never filled again.
// A mark that has no value (%0, %7 of three values) and a lone % stay as
// they are; a mark may stand more than once.
std::string FillPlaceholders(std::string_view text, std::span<const std::string> values);
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string> values);

}  // namespace truss
