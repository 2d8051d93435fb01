// The twins read from the font's own character map, through QRawFont; the
// PDF's ToUnicode streams (Qt writes them uncompressed, one "<XXXX>" per
// character) mended in place.
#include "results_window/pdf_text_map.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

namespace results_window {
namespace {

constexpr char32_t kRadicalsFirst = 0x2E80, kRadicalsLast = 0x2FDF;

// The glyphs of a run of code points in the BMP, one each (0 for none).
std::vector<quint32> GlyphsOf(const QRawFont& font, char32_t first, char32_t last) {
  QString text;
  for (char32_t c = first; c <= last; ++c) text += QChar(static_cast<char16_t>(c));
  std::vector<quint32> glyphs(static_cast<std::size_t>(text.size()));
  int count = text.size();
  if (!font.glyphIndexesForChars(text.constData(), text.size(), glyphs.data(), &count))
    return std::vector<quint32>(glyphs.size(), 0);
  return glyphs;
}

}  // namespace

std::map<char32_t, char32_t> RadicalTwins(const QFont& font) {
  std::map<char32_t, char32_t> twins;
  const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
  if (!raw.isValid()) return twins;
  const std::vector<quint32> radicals = GlyphsOf(raw, kRadicalsFirst, kRadicalsLast);
  // CJK Unified Ideographs Extension A and the unified block, then the
  // compatibility ideographs.
  std::map<quint32, char32_t> ideographOf;
  for (const auto& [first, last] :
       {std::pair<char32_t, char32_t>{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}}) {
    const std::vector<quint32> glyphs = GlyphsOf(raw, first, last);
    for (std::size_t k = 0; k < glyphs.size(); ++k)
      if (glyphs[k] != 0) ideographOf.emplace(glyphs[k], first + static_cast<char32_t>(k));
  }
  for (std::size_t k = 0; k < radicals.size(); ++k) {
    if (radicals[k] == 0) continue;
    const auto twin = ideographOf.find(radicals[k]);
    if (twin != ideographOf.end()) twins[kRadicalsFirst + static_cast<char32_t>(k)] = twin->second;
  }
  return twins;
}

void MendRadicalsInTextMap(std::string& pdf, const std::map<char32_t, char32_t>& twins) {
  if (twins.empty()) return;
  // A destination "<XXXX>" of a bfchar line (after its code) or a bfrange
  // line (after its two codes, alone or in brackets).
  auto mend = [&](std::size_t i) {
    unsigned code = 0;
    if (std::sscanf(pdf.c_str() + i + 1, "%4X", &code) != 1) return;
    const auto twin = twins.find(static_cast<char32_t>(code));
    if (twin == twins.end()) return;
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(twin->second));
    std::memcpy(&pdf[i + 1], hex, 4);
  };
  for (const auto& [begin, end, codes] :
       {std::tuple{"beginbfchar", "endbfchar", 1}, std::tuple{"beginbfrange", "endbfrange", 2}}) {
    for (std::size_t at = pdf.find(begin); at != std::string::npos; at = pdf.find(begin, at)) {
      const std::size_t stop = pdf.find(end, at);
      if (stop == std::string::npos) break;
      std::size_t line = pdf.find('\n', at);
      while (line != std::string::npos && line < stop) {
        const std::size_t next = std::min(pdf.find('\n', line + 1), stop);
        int token = 0;
        for (std::size_t i = line + 1; i + 5 < next; ++i) {
          if (pdf[i] != '<' || pdf[i + 5] != '>') continue;
          if (token++ >= codes) mend(i);
          i += 5;
        }
        line = next == stop ? std::string::npos : next;
      }
      at = stop;
    }
  }
}

}  // namespace results_window
