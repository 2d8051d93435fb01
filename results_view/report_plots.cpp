// The influence and mode figures' drawing, shared by the report's two forms.
#include "results_view/report_plots.h"

namespace truss {

InfluencePlotWords ReportInfluenceWords(ReportLanguage language) {
  if (language == ReportLanguage::English) return {};
  return {"部材 %1 の影響線（1 N あたりの N）", "車両：前軸位置 %1 mm、部材軸力 %2 N", "節点"};
}

bool DrawReportPlot(const ReportFigure& figure, const ReportPlotSources& sources,
                    ReportLanguage language, Canvas& canvas) {
  if (figure.view == ReportFigure::kInfluenceFigure) {
    if (sources.influencePlots == nullptr) return false;
    for (const InfluencePlot& plot : *sources.influencePlots) {
      if (plot.member != figure.member) continue;
      DrawInfluencePlot(plot, canvas, ReportInfluenceWords(language));
      return true;
    }
    return false;
  }
  const bool vibration = figure.view == ReportFigure::kModeFigure;
  if ((!vibration && figure.view != ReportFigure::kBucklingFigure) || sources.data == nullptr ||
      sources.dynamics == nullptr || figure.mode < 1)
    return false;
  const std::size_t k = static_cast<std::size_t>(figure.mode - 1);
  const ReportDynamics& d = *sources.dynamics;
  const std::vector<double>* shape = nullptr;
  if (vibration && k < d.modes.size()) shape = &d.modes[k].shape;
  if (!vibration && k < d.bucklingShapes.size()) shape = &d.bucklingShapes[k];
  if (shape == nullptr || shape->size() != 2 * sources.data->nodes.size()) return false;
  // The caption above the picture is its title.
  ModeShapePlot plot{{}, sources.data->nodes, {}, *shape};
  for (const Element& e : sources.data->elements) plot.members.emplace_back(e.left, e.right);
  DrawModeShape(plot, canvas);
  return true;
}

std::string ReportPictureName(const ReportFigure& figure) {
  switch (figure.view) {
    case ReportFigure::kInfluenceFigure:
      return "report-influence-" + std::to_string(figure.member) + ".tex";
    case ReportFigure::kModeFigure:
      return "report-mode-" + std::to_string(figure.mode) + ".tex";
    case ReportFigure::kBucklingFigure:
      return "report-buckling-mode-" + std::to_string(figure.mode) + ".tex";
    default:
      return {};
  }
}

}  // namespace truss
