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

#include "design/combinations_file.h"
#include "design/deflection_check.h"
#include "design/member_check.h"
#include "design/reactions_file.h"
#include "model/colours.h"
#include "model/model_problems.h"
#include "results/results_data.h"

namespace truss {

enum class ReportLanguage { Japanese, English };

// The truss's modes of vibration and its critical load factors, as
// fenrik-batch modes and buckling write them beside the report.
struct ReportModeRow {
  double frequency = 0;  // Hz
  double period = 0;     // s
  double massX = 0;      // % of the free mass in x
  double massZ = 0;
  std::vector<double> shape{};  // x and z per node, node 1 first (mm); empty when not known
};
struct ReportDynamics {
  std::vector<ReportModeRow> modes;            // none when there is no modes.csv of this truss
  std::optional<std::vector<double>> factors;  // the positive alphas, smallest first, when a
                                               // buckling.csv of this truss is there
  std::vector<std::vector<double>> bucklingShapes{};  // of the factors, in their order, if known
};

// The report draws the shapes of this many of the lowest modes of vibration
// and of buckling (the first, alpha_cr's, is what a designer looks at).
inline constexpr std::size_t kReportModeShapes = 3;
inline constexpr std::size_t kReportBucklingShapes = 1;

// Influence lines and a vehicle's extremes made of the model (fenrik-batch
// influence's influence.csv and vehicle.csv).
struct ReportVehicleRow {
  std::string quantity;  // as vehicle.csv names it: "member 8 force (N)"
  double largest = 0, largestAt = 0, smallest = 0, smallestAt = 0;
};
struct ReportInfluence {
  std::vector<int> members;                // a picture of each member's line
  std::vector<ReportVehicleRow> extremes;  // empty without a vehicle
  struct Axle {
    double load = 0, offset = 0;  // N; mm behind the front axle
  };
  std::vector<Axle> axles;
};

// What a member check was made against beyond what its rows record (each
// row holds its rule, F, factors, K, out-of-plane length and governing
// combination): the slenderness limits, which the member check window knows
// and check.csv does not. A check.csv of an earlier version records none of
// it (recorded false): the report then says the basis is not recorded.
struct ReportBasis {
  bool recorded = true;
  bool limitsKnown = false;
  std::optional<double> maxSlenderness{};  // of a member not in tension; none for no limit
  std::optional<double> maxSlendernessTension{};
};

// Who makes the report and of what.
struct ReportMeta {
  std::string modelName;  // the model file's name, or the report's folder name
  std::string program;    // "Fenrik"
  std::string version;    // "0.1"
  ReportLanguage language = ReportLanguage::Japanese;
  double e0 = 0;  // the E0 the buckling marks use (the windows': the program's)
  // The member check made of these results, if any (the member check
  // window's rows, or check.csv read back).
  const std::vector<design::MemberCheck>* check = nullptr;
  bool nameIsFolder = false;                 // modelName is the folder's: the model file is unknown
  std::string sizedModelName{};              // the model a sizing wrote and analysed; may be empty
  const ReportDynamics* dynamics = nullptr;  // the modes and factors, if any
  const ReportInfluence* influence = nullptr;  // influence lines made, if any
  const ReportBasis* basis = nullptr;          // beside the check's rows; none: as recorded
  // reactions.csv (the self-weight's share in the supports) and
  // deflection.csv of the check, if any.
  const std::vector<design::ReactionRow>* reactions = nullptr;
  const std::vector<design::DeflectionRow>* deflections = nullptr;
  // The load combinations of a check made under them, the first the one
  // whose results the report's tables show; empty for a single analysis.
  std::vector<std::string> combinations{};
  // What each of them is (combinations.csv), when recorded; each is a line of
  // the basis of design: "ULS1 = 1.35 × dead.dat + 1.35 × self-weight".
  const std::vector<design::RecordedCombination>* definitions = nullptr;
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
  // 1 stress, 2 axial force, 3 deformed shape, kModelFigure the model as
  // analysed, kCheckFigure the members in their ratio bands; LaTeX: 1 plan,
  // 2 oblique.
  int view = 1;
  static constexpr int kModelFigure = 0;
  static constexpr int kCheckFigure = 4;
  static constexpr int kInfluenceFigure = 5;  // member's influence line
  static constexpr int kModeFigure = 6;       // a mode shape of vibration
  static constexpr int kBucklingFigure = 7;   // a buckling mode's shape
  std::string caption;
  std::vector<ReportLegendEntry> legend;
  int member = 0;  // of an influence line
  int mode = 0;    // of a mode shape, from 1
  // Below the caption in report.tex, whose pictures are black: what the
  // thin and thick lines are, where the legend's colours tell it.
  std::string latexNote{};
};

struct ReportContent {
  ReportLanguage language = ReportLanguage::Japanese;
  std::string title;
  std::vector<std::pair<std::string, std::string>> facts;  // the heading's lines
  std::string modelSection, resultsSection, picturesSection;
  std::string continued;  // after a table's caption on the pages it continues on
  ReportTable nodes, members, displacements, forces, reactions;
  // The settlements, springs, inclined rollers, temperature changes and
  // misfits, for a model with any.
  std::optional<ReportTable> actions;
  std::string equilibrium;
  // With a member check: its section, table and verdict (the check's picture
  // is among the views).
  std::string checkSection;
  // The basis of the design: its heading, the lines "label value" and the
  // assumptions' sentences (with a member check only).
  std::string basisSection;
  std::vector<std::pair<std::string, std::string>> basis;
  std::string assumptions;
  std::optional<ReportTable> check;
  std::string checkVerdict;
  // With reactions.csv: the reactions with the self-weight that goes straight
  // into the supports; with deflection.csv: the deflection check and its
  // verdict.
  std::optional<ReportTable> supportTotals;
  std::optional<ReportTable> deflection;
  std::string deflectionVerdict;
  // With modes or critical load factors: their section, tables and the line
  // that says what alpha_cr is.
  std::string dynamicsSection;
  std::optional<ReportTable> modes;
  std::optional<ReportTable> factors;
  std::string factorLine;
  // With influence lines: their section, the vehicle's extremes and axles.
  std::string influenceSection;
  std::optional<ReportTable> vehicle;
  std::string vehicleAxles;
  std::vector<ReportFigure> views;          // the model, the three views, the check's, the lines
  std::vector<ReportFigure> latexPictures;  // Truss-1.tex and Truss-2.tex
  // "—": a cell with nothing to show (no load, a direction without support).
  static constexpr const char* kNone = "\u2014";
};

// The model as analysed, as the model view draws a model: the nodes with
// their supports and loads, and the members.
PanelModel ReportModel(const ResultsData& data);

// "2026-12-20 17:55", local time.
std::string ReportTime(std::time_t time);

// Of a report read with Reactions::kRequired.
ReportContent MakeReportContent(const ResultsData& data, const ReportMeta& meta);

}  // namespace truss
