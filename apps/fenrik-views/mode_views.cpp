// The mode pictures of an output folder of fenrik-batch modes or buckling.
#include "apps/fenrik-views/mode_views.h"

#include <cstdio>
#include <filesystem>

#include "apps/fenrik-views/views_command.h"
#include "design/modes_file.h"
#include "model/analysed_model.h"
#include "model/file_failure.h"
#include "model/whole_file.h"
#include "results/results_data.h"
#include "results_window/mode_image.h"

namespace fenrik::views {
namespace {

namespace design = truss::design;

std::string Short(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

struct Geometry {
  bool ok = false;
  std::vector<truss::NodeCoord> nodes;
  std::vector<std::pair<int, int>> members;
};

Geometry GeometryOf(const std::string& outdir, const std::string& modelFile, std::ostream& err) {
  Geometry g;
  const std::string reportPath = (std::filesystem::path(outdir) / "Truss.csv").string();
  std::error_code ignored;
  if (std::filesystem::exists(reportPath, ignored)) {
    const truss::ResultsReadResult read =
        truss::ReadResultsFile(reportPath, truss::kFileFormatCapacity);
    if (!read) {
      err << "fenrik-views: " << truss::ReportFaultText(read.fault, reportPath) << '\n';
      return g;
    }
    g.nodes = read.data.nodes;
    for (const truss::Element& e : read.data.elements) g.members.emplace_back(e.left, e.right);
  } else if (!modelFile.empty()) {
    const truss::AnalysedModelRead read = truss::ReadAnalysedModel(modelFile);
    if (!read) {
      err << "fenrik-views: "
          << (read.unreadable
                  ? truss::FileFailureText(truss::FileAction::kRead, modelFile, read.message)
                  : modelFile + ": " + read.message)
          << '\n';
      return g;
    }
    g.nodes = read.model.nodes;
    for (const truss::Element& e : read.model.elements) g.members.emplace_back(e.left, e.right);
  } else {
    err << "fenrik-views: " << outdir
        << " holds no Truss.csv; give the model with --model MODEL.dat for the truss's shape\n";
    return g;
  }
  g.ok = true;
  return g;
}

}  // namespace

int WriteModeViews(const std::string& outdir, ModeKind kind, std::optional<int> count,
                   const std::string& modelFile, results_window::ImageFormat format,
                   std::ostream& out, std::ostream& err, truss::FileSystem& fs) {
  const bool vibration = kind == ModeKind::kVibration;
  const std::filesystem::path folder(outdir);
  const std::string tablePath =
      (folder / (vibration ? design::kModesFileName : design::kBucklingFileName)).string();
  const truss::WholeFile table = truss::ReadWholeFile(tablePath);
  if (!table) {
    err << "fenrik-views: "
        << truss::FileFailureText(truss::FileAction::kRead, tablePath, truss::FailureOf(table))
        << '\n';
    return kUnreadableInput;
  }
  std::vector<std::pair<std::string, std::vector<double>>> modes;  // title, shape
  int nodeCount = 0;
  std::string fault;
  if (vibration) {
    design::ModesRead read = design::ReadModesCsv(table.content);
    fault = read.message;
    nodeCount = read.nodeCount;
    for (std::size_t k = 0; k < read.modes.size(); ++k)
      modes.emplace_back(
          "Mode " + std::to_string(k + 1) + ": " + Short(read.modes[k].frequency) + " Hz",
          std::move(read.modes[k].shape));
    if (!read) modes.clear();
  } else {
    design::BucklingRead read = design::ReadBucklingCsv(table.content);
    fault = read.message;
    nodeCount = read.nodeCount;
    for (std::size_t k = 0; k < read.modes.size(); ++k)
      modes.emplace_back(
          "Buckling mode " + std::to_string(k + 1) + ": alpha " + Short(read.modes[k].factor),
          std::move(read.modes[k].shape));
    if (!read) modes.clear();
  }
  if (!fault.empty()) {
    err << "fenrik-views: cannot read " << tablePath << ": " << fault << '\n';
    return kUnreadableInput;
  }
  const Geometry geometry = GeometryOf(outdir, modelFile, err);
  if (!geometry.ok) return kUnreadableInput;
  if (static_cast<int>(geometry.nodes.size()) != nodeCount) {
    err << "fenrik-views: " << tablePath << " holds the shapes of " << nodeCount
        << " nodes, the truss has " << geometry.nodes.size() << '\n';
    return kUnreadableInput;
  }

  int status = kWritten;
  const std::size_t drawn =
      count ? std::min(modes.size(), static_cast<std::size_t>(*count)) : modes.size();
  for (std::size_t k = 0; k < drawn; ++k) {
    const truss::ModeShapePlot plot{modes[k].first, geometry.nodes, geometry.members,
                                    modes[k].second};
    const std::string path =
        (folder / ((vibration ? "mode-" : "buckling-mode-") + std::to_string(k + 1) +
                   results_window::ImageExtension(format)))
            .string();
    const truss::WriteResult written = results_window::SaveModeShape(plot, format, path, fs);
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
