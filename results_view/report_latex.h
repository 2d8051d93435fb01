// The report as LaTeX: report.tex, a complete article, and report-body.tex,
// the same without its preamble, for \input into another document. Both
// \input the two picture files, which must stand beside them.
#pragma once

#include <string>
#include <vector>

#include "results_view/report_content.h"

namespace truss {

inline constexpr const char* kReportTexName = "report.tex";
inline constexpr const char* kReportBodyName = "report-body.tex";

// The first line of an English report.tex that names characters beyond
// Latin-1 (a section 円管, □).
inline constexpr const char* kBeyondLatinNote =
    "% Typeset with lualatex: latex and pdflatex print the characters beyond Latin-1 in its "
    "names as their codes ([U+5186]).\n";

struct ReportLatex {
  std::string document;  // report.tex
  std::string body;      // report-body.tex
  // The characters of an English report beyond Latin-1 (from U+0100), which
  // latex and pdflatex print as their codes; lualatex typesets them.
  std::vector<char32_t> beyondLatin;
};

// The document loads geometry (25 mm margins), epic, eepic, eepicsup,
// booktabs and longtable, and LuaTeX-ja for a Japanese report, which then
// needs lualatex; an English one typesets with latex, pdflatex and lualatex.
// The pictures are the named files.
ReportLatex MakeReportLatex(const ReportContent& content, const std::string& planPicture,
                            const std::string& obliquePicture);

// The text with TeX's special characters made printable, "^2" and "^4" as
// superscripts and the dash of an empty cell as an em dash.
std::string LatexText(const std::string& text);

}  // namespace truss
