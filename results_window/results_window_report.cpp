// Form2's "Save report as PDF…" and "Print…": the report of the analysis
// loaded, in the windows' language, with the member check when one has been
// made in its window, the influence line its window shows and the modes of
// the modes window.
#include <QPrinter>
#include <filesystem>
#include <memory>

#include "design/member_check.h"
#include "fenrik_build_info.h"
#include "results_window/report_pdf.h"
#include "results_window/results_window.h"

namespace results_window {
namespace {

// A file name without its ".dat".
std::string Stem(const std::string& name) {
  const std::filesystem::path path(name);
  return path.has_stem() ? path.stem().string() : name;
}

// The report and what its pages are drawn from, kept together.
struct MadeReport {
  std::vector<truss::design::MemberCheck> check;
  truss::ReportBasis basis;
  truss::ReportInfluence influence;
  truss::ReportDynamics dynamics;
  truss::ReportContent content;
  ReportDrawing drawing;
};

// The windows open beside the results window whose work goes in.
struct BesideWindows {
  const MemberCheckWindow* check = nullptr;
  const InfluenceWindow* influence = nullptr;
  const ModesWindow* modes = nullptr;
};

// The line shown, with the vehicle's extremes and axles when one is typed.
void TakeInfluence(MadeReport& made, const InfluenceWindow& window) {
  const truss::InfluencePlot& plot = *window.Shown();
  made.influence.members = {plot.member};
  if (const std::optional<truss::design::Envelope>& worst = window.Worst()) {
    made.influence.extremes.push_back({"member " + std::to_string(plot.member) + " force (N)",
                                       worst->largest.value, worst->largest.front,
                                       worst->smallest.value, worst->smallest.front});
    for (const truss::InfluencePlot::Axle& axle : plot.axles)
      made.influence.axles.push_back({axle.load, axle.offset});
  }
  made.drawing.influencePlots = {plot};
}

std::unique_ptr<MadeReport> Make(const truss::ResultsData& data, const std::string& modelName,
                                 double e0, const BesideWindows& beside) {
  const MemberCheckWindow* checkWindow = beside.check;
  auto made = std::make_unique<MadeReport>();
  if (checkWindow != nullptr) {
    made->check = checkWindow->Rows();
    for (const truss::design::MemberCheck& r : made->check) made->drawing.ratios.push_back(r.ratio);
  }
  truss::ReportMeta meta{modelName, "Fenrik", FENRIK_VERSION, ReportLanguageInUse(), e0};
  meta.check = made->check.empty() ? nullptr : &made->check;
  if (checkWindow != nullptr && checkWindow->Parameters()) {
    const truss::design::CheckParameters& p = *checkWindow->Parameters();
    made->basis = {true, true, p.maxSlenderness, p.maxSlendernessTension};
    meta.basis = &made->basis;
  }
  if (beside.influence != nullptr && beside.influence->Shown()) {
    TakeInfluence(*made, *beside.influence);
    meta.influence = &made->influence;
  }
  if (beside.modes != nullptr && beside.modes->Outcome()) {
    for (const truss::design::Mode& m : beside.modes->Outcome().modes)
      made->dynamics.modes.push_back({m.frequency, m.period, m.massX, m.massZ, m.shape});
    meta.dynamics = &made->dynamics;
    made->drawing.dynamics = &made->dynamics;
  }
  made->content = truss::MakeReportContent(data, meta);
  made->drawing.content = &made->content;
  made->drawing.data = &data;
  made->drawing.e0 = e0;
  return made;
}

}  // namespace

// The report is made when it is asked for, with the E0 the window's
// buckling marks use.
void ResultsWindow::SaveReportAsPdf() {
  if (!data_) return;
  if (!reportRefusal_.empty()) {
    if (status_ != nullptr) truss::ShowError(*status_, reportRefusal_);
    return;
  }
  toolkit::SaveFileQuestion question;
  question.caption = toolkit::Translated("Form2", kSaveReportCaption);
  question.directory = modelFolder_.empty() ? folder_ : modelFolder_;
  question.name = Stem(modelName_.empty() ? "Truss" : modelName_) + "-report";
  question.types = {{toolkit::Translated("Form2", kPdfType), ".pdf"}};
  const toolkit::SaveFileAnswer answer = toolkit::AskSaveFile(*window_, question);
  if (!answer.chosen) return;
  const std::unique_ptr<MadeReport> made =
      Make(*data_, modelName_, e0_, {check_.get(), influence_.get(), modes_.get()});
  truss::FileSystem& fs = fileSystem_ != nullptr ? *fileSystem_ : truss::RealFileSystem();
  const ReportFileResult written = SaveReportPdf(made->drawing, answer.path, fs);
  if (!written && status_ != nullptr) truss::ShowError(*status_, written.message);
}

void ResultsWindow::PrintReport() {
  if (!data_) return;
  if (!reportRefusal_.empty()) {
    if (status_ != nullptr) truss::ShowError(*status_, reportRefusal_);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!AskPrinter(printer)) return;
  const std::unique_ptr<MadeReport> made =
      Make(*data_, modelName_, e0_, {check_.get(), influence_.get(), modes_.get()});
  if (!results_window::PrintReport(printer, made->drawing) && status_ != nullptr)
    truss::ShowError(*status_, "Cannot print the report: the printer did not start.");
}

}  // namespace results_window
