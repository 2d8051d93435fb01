// The plain CSV of the design files (influence, vehicle, modes, buckling):
// fields that hold no comma, quote or line break, rows ended by CR LF,
// numbers as the report writes them; and their reading back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace truss::design::csv {

std::string Row(const std::vector<std::string>& fields);
// StrForm trimmed: 15 significant digits, ".5", "1E-05".
std::string Number(double value);

// A finite number as from_chars reads it, the whole field.
std::optional<double> ReadNumber(std::string_view text);
std::optional<int> ReadInteger(std::string_view text);
std::vector<std::string_view> Fields(std::string_view line);
// The lines without their CR LF or LF; a last line without one counts.
std::vector<std::string_view> Lines(std::string_view text);
// "line 3: what" for the 0-based line index.
std::string LineFault(std::size_t index, const std::string& what);

}  // namespace truss::design::csv
