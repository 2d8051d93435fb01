// The LaTeX report: the heading, the tables as longtables with booktabs
// rules and their heading repeated on every page, and the pictures.
#include "results_view/report_latex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "model/utf8_text.h"
#include "results_view/report_plots.h"

namespace truss {

std::string LatexText(const std::string& raw) {
  // Bytes that are no text, or control characters, as \xNN: TeX stops on them.
  const std::string text = PrintableText(raw);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size() && std::strchr("234", text[i + 1]) != nullptr) {
      out += "\\textsuperscript{";
      out += text[++i];
      out += '}';
      continue;
    }
    // The Greek of the rules' formulas and the minus sign, in math: every
    // engine's fonts have them.
    bool greek = false;
    for (const auto& [letter, command] :
         {std::pair{"\u03b1", "$\\alpha$"}, std::pair{"\u03b3", "$\\gamma$"},
          std::pair{"\u03bd", "$\\nu$"}, std::pair{"\u00d7", "$\\times$"},
          std::pair{"\u03c3", "$\\sigma$"}, std::pair{"\u03c7", "$\\chi$"},
          std::pair{"\u0394", "$\\Delta$"}, std::pair{"\u00b0", "$^\\circ$"},
          std::pair{"\u2212", "$-$"}}) {
      if (text.compare(i, std::strlen(letter), letter) == 0) {
        out += command;
        i += std::strlen(letter) - 1;
        greek = true;
        break;
      }
    }
    if (greek) continue;
    if (text.compare(i, std::strlen(ReportContent::kNone), ReportContent::kNone) == 0) {
      out += "---";
      i += std::strlen(ReportContent::kNone) - 1;
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '%':
      case '_':
        out += '\\';
        out += c;
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        // The default OT1 text font has an em dash in the bar's place.
        out += "\\textbar{}";
        break;
      case '-':
        // "--" would become a dash, "-" alone stays a minus sign's hyphen.
        out += i + 1 < text.size() && text[i + 1] == '-' ? "-{}" : "-";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// Judges by the first character of each filled cell. Blank and dash cells don't count, so a column
// without filled cells is right-aligned too.
bool IsNumberColumn(const ReportTable& t, std::size_t column) {
  for (const std::vector<std::string>& row : t.rows) {
    const std::string& cell = row[column];
    if (cell.empty() || cell == ReportContent::kNone) continue;
    const char c = cell.front();
    if (!(c == '-' || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void Table(std::string& out, const ReportTable& t, const std::string& continued) {
  const std::size_t n = t.headings.size();
  std::string alignment = "@{}";
  for (std::size_t k = 0; k < n; ++k) alignment += IsNumberColumn(t, k) ? 'r' : 'l';
  alignment += "@{}";
  std::string headings;
  for (std::size_t k = 0; k < n; ++k) headings += (k ? " & " : "") + LatexText(t.headings[k]);
  const std::string width = std::to_string(n);
  // The caption stays with its heading and first three rows.
  const std::size_t first = std::min<std::size_t>(t.rows.size(), 3);
  out += "\\reportkeep{" + std::to_string(first + 4) + "\\baselineskip}\n";
  // A table of many columns (the member check under combinations) closer
  // together, to stay within the text's width.
  out += std::string("{\\small") + (n >= 8 ? "\\setlength{\\tabcolsep}{3pt}" : "") +
         "\n\\begin{longtable}{" + alignment + "}\n";
  out += "\\multicolumn{" + width + "}{@{}l}{\\normalsize\\bfseries " + LatexText(t.caption) +
         "}\\\\\n\\toprule\n" + headings + "\\\\\n\\midrule\n\\endfirsthead\n";
  out += "\\multicolumn{" + width + "}{@{}l}{\\normalsize\\bfseries " +
         LatexText(t.caption + continued) + "}\\\\\n\\toprule\n" + headings +
         "\\\\\n\\midrule\n\\endhead\n";
  out += "\\bottomrule\n\\endlastfoot\n";
  for (const std::vector<std::string>& row : t.rows) {
    for (std::size_t k = 0; k < n; ++k) out += (k ? " & " : "") + LatexText(row[k]);
    out += "\\\\\n";
  }
  out += "\\end{longtable}\n}\n";
  if (!t.note.empty()) out += "\\noindent{\\small " + LatexText(t.note) + "}\n\n";
}

// A break before what needs more room than the page has left: a section's
// heading or a table's caption never stands alone at a page's foot.
constexpr const char* kKeepMacro =
    "\\makeatletter\n"
    "\\providecommand{\\reportkeep}[1]{\\par\\begingroup\\dimen@=#1\\relax"
    "\\dimen@ii=\\pagegoal\\advance\\dimen@ii-\\pagetotal"
    "\\ifdim\\dimen@>\\dimen@ii\\ifdim\\dimen@ii>\\z@\\vfil\\fi\\break\\fi\\endgroup}\n"
    "\\makeatother\n";

// A section's heading, kept with the start of its first table (or, for the
// pictures, with the first picture).
void Section(std::string& out, const std::string& heading, const ReportTable* first) {
  const std::string room =
      first != nullptr
          ? std::to_string(std::min<std::size_t>(first->rows.size(), 3) + 7) + "\\baselineskip"
          : "0.4\\textheight";
  out += "\\reportkeep{" + room + "}\n";
  out += "\\subsection*{" + LatexText(heading) + "}\n";
}

std::string Body(const ReportContent& c, const std::string& plan, const std::string& oblique) {
  std::string out = kKeepMacro;
  out += "\\begin{center}\n{\\Large\\bfseries " + LatexText(c.title) + "}\n\\end{center}\n";
  out += "\\noindent\\begin{tabular}{@{}ll@{}}\n";
  for (const auto& [label, value] : c.facts)
    out += LatexText(label) + " & " + LatexText(value) + "\\\\\n";
  out += "\\end{tabular}\n\n";
  Section(out, c.modelSection, &c.nodes);
  Table(out, c.nodes, c.continued);
  Table(out, c.members, c.continued);
  if (c.actions) Table(out, *c.actions, c.continued);
  Section(out, c.resultsSection, &c.displacements);
  Table(out, c.displacements, c.continued);
  Table(out, c.forces, c.continued);
  Table(out, c.reactions, c.continued);
  out += "\\noindent " + LatexText(c.equilibrium) + "\n\n";
  if (c.supportTotals) Table(out, *c.supportTotals, c.continued);
  if (!c.basisSection.empty()) {
    Section(out, c.basisSection, nullptr);
    out += "\\noindent\\begin{tabular}{@{}p{0.34\\linewidth}p{0.62\\linewidth}@{}}\n";
    for (const auto& [label, value] : c.basis)
      out += LatexText(label) + " & " + LatexText(value) + "\\\\\n";
    out += "\\end{tabular}\n\n\\noindent " + LatexText(c.assumptions) + "\n\n";
  }
  if (c.check) {
    Section(out, c.checkSection, &*c.check);
    Table(out, *c.check, c.continued);
    out += "\\noindent " + LatexText(c.checkVerdict) + "\n\n";
  }
  if (c.deflection) {
    Table(out, *c.deflection, c.continued);
    out += "\\noindent " + LatexText(c.deflectionVerdict) + "\n\n";
  }
  if (!c.dynamicsSection.empty()) {
    Section(out, c.dynamicsSection, c.modes ? &*c.modes : c.factors ? &*c.factors : nullptr);
    if (c.modes) Table(out, *c.modes, c.continued);
    if (c.factors) Table(out, *c.factors, c.continued);
    if (!c.factorLine.empty()) out += "\\noindent " + LatexText(c.factorLine) + "\n\n";
  }
  if (!c.influenceSection.empty() && (c.vehicle || !c.vehicleAxles.empty())) {
    Section(out, c.influenceSection, c.vehicle ? &*c.vehicle : nullptr);
    if (c.vehicle) Table(out, *c.vehicle, c.continued);
    if (!c.vehicleAxles.empty()) out += "\\noindent " + LatexText(c.vehicleAxles) + "\n\n";
  }
  Section(out, c.picturesSection, nullptr);
  const std::string files[] = {plan, oblique};
  for (std::size_t k = 0; k < c.latexPictures.size() && k < 2; ++k) {
    // The picture files set \unitlength; the group keeps it theirs.
    out += "\\begin{center}\n\\input{" + files[k] +
           "}\n\n\\smallskip\n\\parbox{\\linewidth}{"
           "\\centering\\small " +
           LatexText(c.latexPictures[k].caption) + "}\n\\end{center}\n";
  }
  // The influence lines and mode shapes, each from its own picture file.
  for (const ReportFigure& figure : c.views) {
    const std::string name = ReportPictureName(figure);
    if (name.empty()) continue;
    out += "\\reportkeep{0.42\\textheight}\n\\begin{center}\n\\input{" + name +
           "}\n\n\\smallskip\n\\parbox{\\linewidth}{\\centering\\small " +
           LatexText(figure.caption) +
           (figure.latexNote.empty() ? "" : "\\\\\n" + LatexText(figure.latexNote)) +
           "}\n\\end{center}\n";
  }
  return out;
}

}  // namespace

static std::vector<char32_t> CharactersBeyondLatin(const std::string& text) {
  std::set<char32_t> found;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = std::max<std::size_t>(Utf8CharacterLength(text.substr(at)), 1);
    if (length > 1) {
      const auto byte = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + k]));
      };
      char32_t code = byte(0) & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
      for (std::size_t k = 1; k < length; ++k) code = code << 6 | (byte(k) & 0x3F);
      if (code >= 0x100) found.insert(code);
    }
    at += length;
  }
  return {found.begin(), found.end()};
}

ReportLatex MakeReportLatex(const ReportContent& content, const std::string& planPicture,
                            const std::string& obliquePicture) {
  ReportLatex latex;
  latex.body = "% " + std::string(kReportBodyName) +
               ": \\input into a document that loads epic, eepic, eepicsup, booktabs and "
               "longtable" +
               (content.language == ReportLanguage::Japanese ? " (and luatexja)" : "") + ".\n" +
               Body(content, planPicture, obliquePicture);
  const std::string body = Body(content, planPicture, obliquePicture);
  latex.document.clear();
  if (content.language == ReportLanguage::English) latex.beyondLatin = CharactersBeyondLatin(body);
  if (!latex.beyondLatin.empty()) latex.document += kBeyondLatinNote;
  latex.document += "\\documentclass[a4paper]{article}\n";
  if (content.language == ReportLanguage::Japanese) {
    latex.document += "\\usepackage{luatexja}\n";
  } else if (!latex.beyondLatin.empty()) {
    // A model or section named beyond Latin-1 (円管, □): lualatex sets it
    // with LuaTeX-ja's fonts; latex and pdflatex, whose fonts have no such
    // characters, print each as its code.
    latex.document += "\\usepackage{iftex}\n";
    latex.document += "\\ifLuaTeX\\usepackage{luatexja}\\fi\n";
    latex.document +=
        "\\ifLuaTeX\\else\n"
        "\\newcommand{\\reportcode}[1]{\\mbox{\\footnotesize[U+#1]}}\n";
    for (const char32_t code : latex.beyondLatin) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
      latex.document +=
          "\\DeclareUnicodeCharacter{" + std::string(hex) + "}{\\reportcode{" + hex + "}}\n";
    }
    latex.document += "\\fi\n";
  }
  latex.document +=
      "\\usepackage[margin=25mm]{geometry}\n"
      "\\usepackage{epic,eepic,eepicsup}\n"
      "\\usepackage{booktabs,longtable}\n"
      // Each page numbered "n / N", N from the label on the last page (a
      // second run sets it, as longtable's columns need one).
      "\\makeatletter\n"
      "\\def\\ps@reportpages{\\let\\@oddhead\\@empty\\let\\@evenhead\\@empty"
      "\\def\\@oddfoot{\\hfil\\thepage\\ / \\pageref{reportlastpage}\\hfil}"
      "\\let\\@evenfoot\\@oddfoot}\n"
      "\\makeatother\n"
      "\\pagestyle{reportpages}\n"
      "\\begin{document}\n" +
      body + "\\label{reportlastpage}\n\\end{document}\n";
  return latex;
}

}  // namespace truss
