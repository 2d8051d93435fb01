// The PDF's map from glyphs back to characters, mended for CJK faces whose
// character map gives one glyph both to a radical (U+2E80-U+2FDF: ⽇, ⼒,
// ⻑) and to the ideograph it looks like (日, 力, 長). Qt's writer maps each
// glyph back to the lowest character that has it, the radical, so that a
// reader copying or searching the text would get radicals where the report
// drew ideographs.
#pragma once

#include <map>
#include <string>

class QFont;

namespace results_window {

// Radical -> ideograph of the same glyph in the font (the lowest ideograph
// from U+3400 on that has it); radicals with a glyph of their own are left
// out.
std::map<char32_t, char32_t> RadicalTwins(const QFont& font);

// The PDF with every ToUnicode entry of a radical in twins replaced by its
// ideograph. Both are four hexadecimal digits, so no offset moves.
void MendRadicalsInTextMap(std::string& pdf, const std::map<char32_t, char32_t>& twins);

}  // namespace results_window
