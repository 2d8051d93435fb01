// Form2's "Save report as PDF…" and "Print…": the report of the analysis
// loaded, in the windows' language.
#include <QPrinter>
#include <filesystem>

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

}  // namespace

// The report is made when it is asked for: in the language in use, with the
// E0 the window's buckling marks use.
void ResultsWindow::SaveReportAsPdf() {
  if (!data_) return;
  if (!report_) {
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
  const truss::ReportContent content = truss::MakeReportContent(
      *report_, {modelName_, "Fenrik", FENRIK_VERSION, ReportLanguageInUse(), e0_});
  truss::FileSystem& fs = fileSystem_ != nullptr ? *fileSystem_ : truss::RealFileSystem();
  const ReportFileResult written = SaveReportPdf({&content, &*data_, e0_}, answer.path, fs);
  if (!written && status_ != nullptr) truss::ShowError(*status_, written.message);
}

void ResultsWindow::PrintReport() {
  if (!data_) return;
  if (!report_) {
    if (status_ != nullptr) truss::ShowError(*status_, reportRefusal_);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!AskPrinter(printer)) return;
  const truss::ReportContent content = truss::MakeReportContent(
      *report_, {modelName_, "Fenrik", FENRIK_VERSION, ReportLanguageInUse(), e0_});
  if (!results_window::PrintReport(printer, {&content, &*data_, e0_}) && status_ != nullptr)
    truss::ShowError(*status_, "Cannot print the report: the printer did not start.");
}

}  // namespace results_window
