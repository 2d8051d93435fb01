// The three views of a report written as image files, as the results
// window's "Save view as…" writes each of them.
#include "apps/fenrik-views/views_command.h"

#include <filesystem>

#include "results/results_data.h"

namespace fenrik::views {

int WriteViews(const std::string& outdir, results_window::ImageFormat format, std::ostream& out,
               std::ostream& err, truss::FileSystem& fs) {
  const std::filesystem::path folder(outdir);
  const std::string report = (folder / "Truss.csv").string();
  const truss::ResultsReadResult read = truss::ReadResultsFile(report, truss::kFileFormatCapacity);
  if (!read) {
    err << "fenrik-views: " << truss::ReportFaultText(read.fault, report) << '\n';
    return kUnreadableInput;
  }
  int status = kWritten;
  for (const results_window::ResultView view :
       {results_window::ResultView::Stress, results_window::ResultView::AxialForce,
        results_window::ResultView::Deformed}) {
    const std::string path = (folder / (std::string(results_window::ViewFileStem(view)) +
                                        results_window::ImageExtension(format)))
                                 .string();
    const truss::WriteResult written =
        results_window::SaveView(read.data, read.data.reportE0, view, format, path, fs);
    if (written) {
      out << path << '\n';
    } else {
      err << "fenrik-views: "
          << truss::FileFailureText(truss::FileAction::kWrite, path, written.failure) << '\n';
      status = kNotAllWritten;
    }
  }
  return status;
}

}  // namespace fenrik::views
