// Quoting of comma-separated fields and rows.
#include "apps/fenrik-batch/csv_text.h"

namespace fenrik::batch {

std::string CsvField(std::string_view text) {
  // An empty text is written as nothing at all, and the test for it also guards front() and
  // back(), which need a character.
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                         text.back() == ' ' || text.back() == '\t'));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    // A text a"b comes out as "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string TextCell(std::string_view text) {
  // This is separate from the quoting: a cell goes through here first and CsvRow quotes it after,
  // so =A,B becomes '=A,B and then "'=A,B".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return "'" + std::string(text);
  return std::string(text);
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += CsvField(fields[i]);
  }
  row += "\r\n";
  return row;
}

}  // namespace fenrik::batch
