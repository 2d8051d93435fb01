// The values of fenrik-batch's options and operands as the command line
// writes them, and the words for one that is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fenrik::batch {

// A number written in full (digits, an optional point and exponent) with
// one optional sign, as a factor is; one that a double cannot hold sets
// outOfRange.
std::optional<double> SignedNumber(std::string_view text, bool* outOfRange = nullptr);

// A whole number of at least 1, digits only.
std::optional<int> CountOf(std::string_view text);

// text in double quotes, as a message shows it: "\"2e5x\"".
std::string Quoted(std::string_view text);

// What a number out of a double's range is said to be: "\"1e400\" is out of
// range (larger than a double holds)".
std::string OutOfRangeText(const std::string& text);

}  // namespace fenrik::batch
