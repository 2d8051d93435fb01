// The analysis report's content, one for its two forms (the PDF the results
// window and fenrik-views draw, and the LaTeX document): the heading, the
// model's and the results' tables with their numbers already printed, the
// equilibrium line and the captions and legends of the pictures, in the
// windows' language.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/colours.h"
#include "results_view/results_data.h"

namespace truss {

enum class ReportLanguage { Japanese, English };

// The report's numbers that the views keep in single precision or not at
// all, as doubles of their text in Truss.csv. Indexed like ResultsData.
struct ReportValues {
  struct Pair {
    double x = 0;
    double z = 0;
  };
  std::vector<double> loads;        // beside ResultsData::forces
  std::vector<Pair> displacements;  // mm, per node
  std::vector<Pair> reactions;      // N, per node, "Reaction (or Applied) forces"
};

// What a report is made from: the report read as the views read it, and its
// numbers as its text holds them.
struct ReportSource {
  ResultsData data;
  ReportValues values;
  // When the analysis wrote Truss.csv (its modification time), so that a
  // report made twice of one analysis is the same.
  std::time_t analysisTime = 0;
};

struct ReportSourceResult {
  bool ok = false;
  std::string message;  // as ReadResultsFile words it, for the status line
  explicit operator bool() const { return ok; }
  ReportSource source;
};

// Reads the report as ReadResultsFile does, and also its reactions, which
// must then follow the member forces.
ReportSourceResult ParseReportSource(std::string_view content,
                                     std::string_view fileName = "Truss.csv");
ReportSourceResult ReadReportSource(const std::string& path);

// Who makes the report and of what.
struct ReportMeta {
  std::string modelName;  // the model file's name, or the report's folder name
  std::string program;    // "Fenrik"
  std::string version;    // "0.1"
  ReportLanguage language = ReportLanguage::Japanese;
  double e0 = 0;  // the E0 the buckling marks use (the windows': the program's)
};

// A column heading's unit may hold "^2" and "^4", which each form sets as
// a superscript.
struct ReportTable {
  std::string caption;
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;  // each as many cells as headings
  std::string note;                            // below the table; may be empty
};

// One legend line of a picture: a coloured stroke (width 0 for none) and
// its text.
struct ReportLegendEntry {
  Colour colour = kBlack;
  int width = 0;  // pixels at 96 DPI, as the pictures' lines
  std::string text;
};

struct ReportFigure {
  int view = 1;  // 1 stress, 2 axial force, 3 deformed shape; LaTeX: 1 plan, 2 oblique
  std::string caption;
  std::vector<ReportLegendEntry> legend;
};

struct ReportContent {
  ReportLanguage language = ReportLanguage::Japanese;
  std::string title;
  std::vector<std::pair<std::string, std::string>> facts;  // the heading's lines
  std::string modelSection, resultsSection, picturesSection;
  std::string continued;  // after a table's caption on the pages it continues on
  ReportTable nodes, members, displacements, forces, reactions;
  std::string equilibrium;
  std::vector<ReportFigure> views;          // the three views of the windows
  std::vector<ReportFigure> latexPictures;  // Truss-1.tex and Truss-2.tex
  // "—": a cell with nothing to show (no load, a direction without support).
  static constexpr const char* kNone = "\u2014";
};

// "2026-12-20 17:55", local time.
std::string ReportTime(std::time_t time);

ReportContent MakeReportContent(const ReportSource& source, const ReportMeta& meta);

}  // namespace truss
