// UTF-8 text as the files' readers and writers take it: characters, and the
// control characters that no table, report or terminal should get raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace truss {

// The length of the valid UTF-8 character at the start of text (1 to 4),
// else 0: a stray or missing continuation byte, an overlong form, a
// surrogate or a code beyond U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text);

// Whether the character (one, valid) is a control character: C0, DEL or C1.
bool IsControlCharacter(std::string_view character);

// What a text from a user's file holds that cannot go into a file as text.
enum class TextFlaw { kNone, kNotUtf8, kControl };
struct TextCheck {
  TextFlaw flaw = TextFlaw::kNone;
  std::size_t at = 0;  // the byte where the first flaw starts
};
[[nodiscard]] TextCheck CheckText(std::string_view text);

// text with every byte that is not printable written as \xNN: the control
// characters (C0, DEL and C1) and the bytes that are not part of a valid
// UTF-8 character. Everything else, UTF-8 letters included, stays.
std::string PrintableText(std::string_view text);

}  // namespace truss
