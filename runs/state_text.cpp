/*
 * Writes and parses line records held in one string. The writer appends: a record name opens a
 * line and the field calls after it extend that line, so the name must come first. The reader
 * splits one line at a time into views of the caller's text, which must outlive it, and the field
 * calls consume those views in order.
 */
#include "runs/state_text.h"

#include <charconv>

namespace truss::runs {
namespace {

bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '+' || c == '_';
}

// Lower-case digits give -1, so an escape reads back just in the upper-case form the writer makes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

StateWriter& StateWriter::Record(std::string_view name) {
  if (!text_.empty()) text_ += '\n';
  text_ += name;
  return *this;
}

StateWriter& StateWriter::Number(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer suffices.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_ += ' ';
  text_.append(buffer, end);
  return *this;
}

StateWriter& StateWriter::Whole(std::uint64_t value) {
  text_ += ' ' + std::to_string(value);
  return *this;
}

StateWriter& StateWriter::Text(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  text_ += " =";  // so that an empty text is a field too
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (Plain(byte)) {
      text_ += c;
    } else {
      // A blank is byte 32: 32 >> 4 is 2 and 32 & 15 is 0, giving %20. A '%' in the text becomes
      // %25, so it cannot pass for an escape.
      text_ += '%';
      text_ += kHex[byte >> 4];
      text_ += kHex[byte & 15];
    }
  }
  return *this;
}

std::string StateWriter::Finish() { return text_ + "\n"; }

StateReader::StateReader(std::string_view text) : text_(text) {}

bool StateReader::Record(std::string_view name) {
  if (AtEnd()) return false;
  const std::size_t end = std::min(text_.find('\n', at_), text_.size());
  const std::string_view line = text_.substr(at_, end - at_);
  std::vector<std::string_view> fields;
  // With <=, an empty line still yields one empty field, which front() below needs.
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t blank = std::min(line.find(' ', start), line.size());
    fields.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  // Another name leaves the position and the current fields as they were, so the caller can try a
  // different one.
  if (fields.front() != name) return false;
  fields_.assign(fields.begin() + 1, fields.end());
  field_ = 0;
  at_ = end + 1;
  return true;
}

std::optional<double> StateReader::Number() {
  if (field_ >= fields_.size()) return std::nullopt;
  const std::string_view f = fields_[field_++];
  double value = 0;
  const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), value);
  // The whole field must parse: "12x" fails, and the field is used up all the same.
  if (f.empty() || error != std::errc() || end != f.data() + f.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> StateReader::Whole() {
  if (field_ >= fields_.size()) return std::nullopt;
  const std::string_view f = fields_[field_++];
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), value);
  // A minus sign or a value beyond 64 bits fails here too.
  if (f.empty() || error != std::errc() || end != f.data() + f.size()) return std::nullopt;
  return value;
}

std::optional<std::string> StateReader::Text() {
  if (field_ >= fields_.size()) return std::nullopt;
  const std::string_view f = fields_[field_++];
  if (!f.starts_with('=')) return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (f[i] != '%') {
      text += f[i];
      continue;
    }
    // An escape cut off by the field's end counts as a bad digit.
    const int high = i + 1 < f.size() ? HexValue(f[i + 1]) : -1;
    const int low = i + 2 < f.size() ? HexValue(f[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return text;
}

}  // namespace truss::runs
