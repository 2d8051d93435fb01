// The report's pictures drawn by passes of their own (a member's influence
// line, a mode shape of vibration or of buckling): one drawing for the PDF's
// page and for the LaTeX picture file report.tex inputs.
#pragma once

#include <string>
#include <vector>

#include "results/results_data.h"
#include "results_view/canvas.h"
#include "results_view/influence_plot.h"
#include "results_view/mode_shape_plot.h"
#include "results_view/report_content.h"

namespace truss {

// What those pictures are drawn from besides the report's content.
struct ReportPlotSources {
  const ResultsData* data = nullptr;                           // the truss, for the mode shapes
  const ReportDynamics* dynamics = nullptr;                    // the shapes, if any
  const std::vector<InfluencePlot>* influencePlots = nullptr;  // one per influence figure
};

// The influence line's words in the report's language.
InfluencePlotWords ReportInfluenceWords(ReportLanguage language);

// Draws the figure's picture when it is one of these kinds and its plot is
// there; false (nothing drawn) otherwise.
bool DrawReportPlot(const ReportFigure& figure, const ReportPlotSources& sources,
                    ReportLanguage language, Canvas& canvas);

// The LaTeX picture file of such a figure ("report-influence-8.tex",
// "report-mode-1.tex", "report-buckling-mode-1.tex"); empty for the others,
// which report.tex draws through Truss-1.tex and Truss-2.tex.
std::string ReportPictureName(const ReportFigure& figure);

}  // namespace truss
