// The report as LaTeX: report.tex, a complete article, and report-body.tex,
// the same without its preamble, for \input into another document. Both
// \input the two picture files, which must stand beside them.
#pragma once

#include <string>

#include "results_view/report_content.h"

namespace truss {

inline constexpr const char* kReportTexName = "report.tex";
inline constexpr const char* kReportBodyName = "report-body.tex";

struct ReportLatex {
  std::string document;  // report.tex
  std::string body;      // report-body.tex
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
