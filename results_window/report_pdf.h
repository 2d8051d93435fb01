// The analysis report drawn with Qt: A4 pages of the heading, the tables
// (each page a table continues on repeats its caption and heading), the
// equilibrium line and the three views, drawn by the views' own drawing
// passes, with their legends. The same pages go to a PDF file and to a
// printer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/atomic_file.h"
#include "results_view/influence_plot.h"
#include "results_view/report_content.h"

class QPagedPaintDevice;
class QPrinter;

namespace results_window {

inline constexpr const char* kReportPdfName = "report.pdf";

// The pictures are as wide as the window's picture this many times, and
// drawn at most kPaperMaxScale times their size in the window.
inline constexpr double kReportViewScale = 1.25;
inline constexpr double kPaperMaxScale = 1.6;

struct PaperPicture;

// Where a view stands: its page (from 0), its top-left corner and its size
// in pixels at 96 DPI from the paper's corner, and the picture drawn there
// (its texts' boxes and its bounds, in the drawing pass's twips).
struct ReportViewPlace {
  int view = 1;
  int page = 0;
  double left = 0, top = 0;
  double width = 0, height = 0;
  std::shared_ptr<const PaperPicture> picture;
};

struct ReportPages {
  int pages = 0;
  std::vector<ReportViewPlace> views;
};

// What the report is drawn from; e0 is the one the buckling marks use.
struct ReportDrawing {
  const truss::ReportContent* content = nullptr;
  const truss::ResultsData* data = nullptr;  // also the model as analysed, for its picture
  double e0 = 0;
  // The member check's ratios, one per element, for its picture.
  std::vector<double> ratios;
  // The influence lines drawn, one per influence figure of the content.
  std::vector<truss::InfluencePlot> influencePlots;
  // The mode shapes of the content's mode figures, if any.
  const truss::ReportDynamics* dynamics = nullptr;
};

// Draws the report on the device's A4 pages from its paper's corner (the
// device's margins are left at 0). Needs a QGuiApplication.
ReportPages PaintReport(QPagedPaintDevice& device, const ReportDrawing& report);

// The report as a PDF file's bytes (A4, fonts embedded).
std::string RenderReportPdf(const ReportDrawing& report, ReportPages* pages = nullptr);

struct [[nodiscard]] ReportFileResult {
  bool ok = false;
  std::string message;  // "Cannot write NAME: REASON" when !ok, for the status line
  explicit operator bool() const { return ok; }
};

// Writes the PDF through a temporary file that then replaces path; when it
// fails, the old file stays.
ReportFileResult SaveReportPdf(const ReportDrawing& report, const std::string& path,
                               truss::FileSystem& fs = truss::RealFileSystem());

// Prints the report on A4 through the printer, which has been set up (by
// the print dialog or otherwise); false when the printer cannot start.
bool PrintReport(QPrinter& printer, const ReportDrawing& report);

// Sets the printer up through the system's print dialog over the active
// window; false when the user cancels. A handler set in its place (tests
// print to a file) answers instead; an empty one restores the dialog.
bool AskPrinter(QPrinter& printer);
void SetPrinterHandler(std::function<bool(QPrinter&)> handler);

// The report's language: the windows' language in use; the desktop's, by
// the windows' rule, for a program without windows; the one a --lang value
// ("ja", "en") names, none for any other value.
truss::ReportLanguage ReportLanguageInUse();
truss::ReportLanguage DesktopReportLanguage();
std::optional<truss::ReportLanguage> ReportLanguageNamed(std::string_view name);

}  // namespace results_window
