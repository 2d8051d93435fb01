// Reads a text file as a stream of fields separated by blanks, a comma or a
// line end (CR LF, LF or CR); a tab counts as a blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace truss {

class FieldReader {
 public:
  enum class Failure { None, EndOfFile, OutOfRange };

  explicit FieldReader(std::string_view content) : text_(content) {}

  // A text field: from its first non-blank character to the first comma or
  // line end, bytes taken as they are.
  std::optional<std::string> ReadText();
  // A numeric field, read with TextValue's grammar; a field that is not a
  // number reads as 0, one beyond the double range fails.
  std::optional<double> ReadDouble();
  // A numeric field rounded to the nearest integer (halves to even); outside
  // -32768..32767 fails.
  std::optional<std::int16_t> ReadInt16();

  // Why the last read failed.
  Failure LastFailure() const { return failure_; }
  // 1-based line of the field read last (or where reading stopped).
  int Line() const { return line_; }
  // Where reading stands in the text: just after the last field read and its
  // separator.
  std::size_t Offset() const { return pos_; }

 private:
  // Passes the blanks and empty lines before a numeric field; false at the
  // end of the text.
  bool StartNumericField();
  void SkipBlanks();
  void PassSeparator();
  bool AtLineEnd() const;
  void PassLineEnd();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;     // line of the field read last
  int posLine_ = 1;  // line that pos_ lies on
  Failure failure_ = Failure::None;
};

}  // namespace truss
