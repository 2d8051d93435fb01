// Decoding by the lead byte's pattern, each continuation checked.
#include "model/utf8_text.h"

#include <cstdint>

namespace truss {

std::size_t Utf8CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0, least = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0)
    length = 2, code = lead & 0x1F, least = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, code = lead & 0x0F, least = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, code = lead & 0x07, least = 0x10000;
  else
    return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and what lies beyond Unicode are no characters.
  if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

bool IsControlCharacter(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  // U+0080..U+009F, the C1 controls.
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

TextCheck CheckText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text.substr(at));
    if (length == 0) return {TextFlaw::kNotUtf8, at};
    if (IsControlCharacter(text.substr(at, length))) return {TextFlaw::kControl, at};
    at += length;
  }
  return {};
}

std::string PrintableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8CharacterLength(text);
    const std::size_t taken = length == 0 ? 1 : length;
    const std::string_view character = text.substr(0, taken);
    if (length == 0 || IsControlCharacter(character)) {
      for (const char c : character) {
        const auto b = static_cast<unsigned char>(c);
        shown += "\\x";
        shown += kHex[b >> 4];
        shown += kHex[b & 0xF];
      }
    } else {
      shown += character;
    }
    text.remove_prefix(taken);
  }
  return shown;
}

}  // namespace truss
