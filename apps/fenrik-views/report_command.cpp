// The report files of fenrik-views --report, each written whole through the
// atomic writer.
#include "apps/fenrik-views/report_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>

#include "apps/fenrik-views/views_command.h"
#include "design/check_file.h"
#include "design/combinations_file.h"
#include "design/deflection_check.h"
#include "design/influence_file.h"
#include "design/modes_file.h"
#include "design/reactions_file.h"
#include "fenrik_build_info.h"
#include "model/whole_file.h"
#include "results_view/latex_picture.h"
#include "results_view/post_process.h"
#include "results_view/report_latex.h"
#include "results_view/report_plots.h"
#include "results_window/influence_image.h"
#include "results_window/report_pdf.h"
#include "results_window/results_window.h"

namespace fenrik::views {
namespace {

constexpr const char* kSizedModelName = "sized.dat";

// The folder's own name, also for "." or a path ending in "/".
std::string FolderName(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(folder, error);
  if (error) full = std::filesystem::absolute(folder, error);
  std::string name = full.filename().string();
  if (name.empty()) name = full.parent_path().filename().string();
  return name.empty() ? full.string() : name;
}

// A file beside the report made of another analysis, left out.
void SayLeftOut(std::ostream& err, const char* file, const char* command) {
  err << "fenrik-views: " << file << " is not of this Truss.csv (run fenrik-batch " << command
      << " again); the report leaves it out.\n";
}

// The modes and factors written beside this report: modes.csv and
// buckling.csv of a truss of its nodes, buckling.csv no older than the report
// whose forces it was made of. A table of another truss or analysis is said
// on err and left out.
truss::ReportDynamics DynamicsBeside(const std::filesystem::path& folder,
                                     const truss::ResultsData& data, std::ostream& err) {
  namespace design = truss::design;
  truss::ReportDynamics dynamics;
  const std::string modesPath = (folder / design::kModesFileName).string();
  if (const truss::WholeFile file = truss::ReadWholeFile(modesPath)) {
    const design::ModesRead read = design::ReadModesCsv(file.content);
    if (read && read.nodeCount == data.nodeCount) {
      for (const design::Mode& m : read.modes)
        dynamics.modes.push_back({m.frequency, m.period, m.massX, m.massZ, m.shape});
    } else {
      SayLeftOut(err, design::kModesFileName, "modes");
    }
  }
  const std::string bucklingPath = (folder / design::kBucklingFileName).string();
  if (const truss::WholeFile file = truss::ReadWholeFile(bucklingPath)) {
    const design::BucklingRead read = design::ReadBucklingCsv(file.content);
    std::error_code error;
    const bool current = std::filesystem::last_write_time(bucklingPath, error) >=
                         std::filesystem::last_write_time(folder / "Truss.csv", error);
    if (read && read.nodeCount == data.nodeCount && current && !error) {
      dynamics.factors.emplace();
      for (const design::BucklingMode& m : read.modes) {
        dynamics.factors->push_back(m.factor);
        dynamics.bucklingShapes.push_back(m.shape);
      }
    } else {
      SayLeftOut(err, design::kBucklingFileName, "buckling");
    }
  }
  return dynamics;
}

// reactions.csv and deflection.csv that fenrik-batch check wrote beside
// this report: each row's reactions those of its analysis (this report's,
// or its combination's); a file of another analysis is said on err and left
// out.
struct CheckBeside {
  std::vector<truss::design::ReactionRow> reactions;
  std::vector<truss::design::DeflectionRow> deflections;
};
using AnalysisOf = std::function<const truss::ResultsData*(const std::string& combination)>;

// Whether the rows are a check of the analyses: a row per member, each with
// the member's area, second moment and force as its combination's report
// holds them.
bool CheckIsOfAnalyses(const std::vector<truss::design::MemberCheck>& rows, int members,
                       const AnalysisOf& analysisOf) {
  if (rows.size() != static_cast<std::size_t>(members)) return false;
  for (const truss::design::MemberCheck& row : rows) {
    const truss::ResultsData* d = analysisOf(row.combination);
    if (d == nullptr || row.member < 1 || row.member > d->elementCount) return false;
    const std::size_t j = static_cast<std::size_t>(row.member - 1);
    if (row.area != d->elements[j].area || row.secondMoment != d->elements[j].secondMoment ||
        row.force != d->members[j].axialForce)
      return false;
  }
  return true;
}

CheckBeside ReadCheckBeside(const std::filesystem::path& folder, const AnalysisOf& analysisOf,
                            std::ostream& err) {
  namespace design = truss::design;
  CheckBeside beside;
  if (const truss::WholeFile file =
          truss::ReadWholeFile((folder / design::kReactionsFileName).string())) {
    design::ReactionsFileRead read = design::ReadReactionsCsv(file.content);
    bool of = static_cast<bool>(read);
    for (const design::ReactionRow& r : read.rows) {
      const truss::ResultsData* data = analysisOf(r.combination);
      of = of && data != nullptr && r.node >= 1 &&
           static_cast<std::size_t>(r.node) <= data->printed.reactions.size();
      if (!of) break;
      const truss::PrintedPair& q = data->printed.reactions[static_cast<std::size_t>(r.node - 1)];
      of = (r.direction == 'x' ? q.x : q.z).value == r.analysis;
    }
    if (of) {
      beside.reactions = std::move(read.rows);
    } else {
      SayLeftOut(err, design::kReactionsFileName, "check");
    }
  }
  if (const truss::WholeFile file =
          truss::ReadWholeFile((folder / design::kDeflectionFileName).string())) {
    design::DeflectionFileRead read = design::ReadDeflectionCsv(file.content);
    bool of = static_cast<bool>(read);
    for (const design::DeflectionRow& r : read.rows) {
      const truss::ResultsData* data = analysisOf(r.combination);
      of = of && data != nullptr && r.node >= 1 && r.node <= data->nodeCount;
    }
    if (of) {
      beside.deflections = std::move(read.rows);
    } else {
      SayLeftOut(err, design::kDeflectionFileName, "check");
    }
  }
  return beside;
}

// The influence lines fenrik-batch influence wrote into the folder, and the
// vehicle's extremes: a picture per member of vehicle.csv (every member of
// influence.csv without one). Files that cannot be read, or that are not of
// this truss, are left out with a line on err.
struct InfluenceMade {
  bool lines = false;
  truss::ReportInfluence report;
  std::vector<truss::InfluencePlot> plots;
};
InfluenceMade ReadInfluence(const std::filesystem::path& folder, const truss::ResultsData& data,
                            std::ostream& err) {
  InfluenceMade made;
  std::error_code error;
  const std::filesystem::path table = folder / truss::design::kInfluenceFileName;
  if (!std::filesystem::exists(table, error)) return made;
  const truss::WholeFile file = truss::ReadWholeFile(table.string());
  const truss::design::InfluenceRead lines =
      file ? truss::design::ReadInfluenceCsv(file.content) : truss::design::InfluenceRead{};
  if (!lines) {
    err << "fenrik-views: cannot read " << table.string() << ": "
        << (file ? lines.message
                 : truss::FileFailureLine(truss::FileAction::kRead, "", truss::FailureOf(file)))
        << "; the report leaves the influence lines out.\n";
    return made;
  }
  std::vector<int> members;
  for (const truss::design::Quantity& q : lines.lines.quantities) {
    if (q.kind != truss::design::QuantityKind::kMemberForce) continue;
    if (q.number > data.elementCount) {
      err << "fenrik-views: " << table.string()
          << " is not of this Truss.csv; the report leaves the influence lines out.\n";
      return made;
    }
    members.push_back(q.number);
  }
  const std::filesystem::path extremes = folder / truss::design::kVehicleFileName;
  std::optional<truss::design::VehicleRead> vehicle;
  if (std::filesystem::exists(extremes, error)) {
    const truss::WholeFile v = truss::ReadWholeFile(extremes.string());
    if (v) vehicle = truss::design::ReadVehicleCsv(v.content);
    if (!vehicle || !*vehicle) {
      err << "fenrik-views: cannot read " << extremes.string()
          << "; the report leaves the vehicle out.\n";
      vehicle.reset();
    }
  }
  if (vehicle) {
    std::vector<int> asked;
    for (const truss::design::VehicleRow& row : vehicle->rows) {
      made.report.extremes.push_back(
          {row.quantity, row.largest, row.largestAt, row.smallest, row.smallestAt});
      int member = 0;
      if (std::sscanf(row.quantity.c_str(), "member %d force", &member) == 1 &&
          std::find(members.begin(), members.end(), member) != members.end())
        asked.push_back(member);
    }
    for (const truss::design::Axle& axle : vehicle->vehicle.axles)
      made.report.axles.push_back({axle.load, axle.offset});
    members = asked;
  }
  for (const int member : members) {
    truss::InfluencePlot plot = results_window::MemberPlot(lines.lines, member);
    if (vehicle) {
      const std::string name = "member " + std::to_string(member) + " force (N)";
      for (const truss::design::VehicleRow& row : vehicle->rows)
        if (row.quantity == name)
          results_window::PlaceVehicle(plot, vehicle->vehicle, row.largest, row.largestAt,
                                       row.smallest, row.smallestAt);
    }
    made.plots.push_back(plot);
  }
  made.report.members = members;
  made.lines = true;
  return made;
}

// What the combinations are, from combinations.csv, when it records exactly
// the combinations' folders; another record is said on err and left out.
std::optional<std::vector<truss::design::RecordedCombination>> DefinitionsBeside(
    const std::filesystem::path& folder, const std::vector<std::string>& names, std::ostream& err) {
  namespace design = truss::design;
  if (names.empty()) return std::nullopt;
  const truss::WholeFile file =
      truss::ReadWholeFile((folder / design::kCombinationsFileName).string());
  if (!file) return std::nullopt;
  design::CombinationsFileRead read = design::ReadCombinationsCsv(file.content);
  std::vector<std::string> recorded;
  for (const design::RecordedCombination& c : read.combinations) recorded.push_back(c.name);
  if (!read || recorded != names) {
    SayLeftOut(err, design::kCombinationsFileName, "check");
    return std::nullopt;
  }
  return std::move(read.combinations);
}

// The folders of fenrik-batch check's combinations (ULS1, ..., SLS1, ...)
// that hold a Truss.csv, the ultimate ones first, each by its number.
std::vector<std::string> CombinationFolders(const std::filesystem::path& folder) {
  std::vector<std::pair<std::pair<int, int>, std::string>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    int number = 0;
    char kind[4] = {};
    char rest = 0;
    if (std::sscanf(name.c_str(), "%3[ULS]%d%c", kind, &number, &rest) != 2 ||
        (std::string(kind) != "ULS" && std::string(kind) != "SLS") ||
        name != kind + std::to_string(number))
      continue;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(entry.path() / "Truss.csv", ignored))
      found.push_back({{kind[0] == 'U' ? 0 : 1, number}, name});
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(f.second);
  return names;
}

}  // namespace

int WriteReport(const std::string& outdir, truss::ReportLanguage language,
                const std::string& modelFile, std::ostream& out, std::ostream& err,
                truss::FileSystem& fs) {
  const std::filesystem::path folder(outdir);
  const std::string report = (folder / "Truss.csv").string();
  truss::ResultsReadResult read =
      truss::ReadResultsFile(report, truss::Reactions::kRequired, truss::kFileFormatCapacity);
  // A folder of fenrik-batch check's combinations holds no Truss.csv of its
  // own: the report shows the first combination's results beside the check
  // of them all.
  std::map<std::string, truss::ResultsData> combinations;
  std::vector<std::string> names;
  if (!read) names = CombinationFolders(folder);
  if (!read && names.empty()) {
    err << "fenrik-views: " << truss::ReportFaultText(read.fault, report) << '\n';
    return kUnreadableInput;
  }
  for (const std::string& name : names) {
    const std::string path = (folder / name / "Truss.csv").string();
    truss::ResultsReadResult one =
        truss::ReadResultsFile(path, truss::Reactions::kRequired, truss::kFileFormatCapacity);
    if (!one) {
      err << "fenrik-views: " << truss::ReportFaultText(one.fault, path) << '\n';
      return kUnreadableInput;
    }
    combinations.emplace(name, one.data);
    if (name == names.front()) read = std::move(one);
  }
  const truss::ResultsData& data = read.data;
  const double e0 = data.reportE0;
  truss::ReportMeta meta{FolderName(folder), "fenrik-views", FENRIK_VERSION, language, e0};
  if (modelFile.empty()) {
    meta.nameIsFolder = true;
  } else {
    meta.modelName = std::filesystem::path(modelFile).filename().string();
  }
  // fenrik-batch size analysed the sized model it wrote here.
  std::error_code error;
  if (std::filesystem::is_regular_file(folder / kSizedModelName, error))
    meta.sizedModelName = kSizedModelName;
  // A member check made of this report (fenrik-batch check) goes in too.
  std::optional<std::vector<truss::design::MemberCheck>> check;
  truss::ReportBasis basis;
  if (const truss::WholeFile file =
          truss::ReadWholeFile((folder / truss::design::kCheckFileName).string()))
    if (truss::design::CheckFileRead rows = truss::design::ReadCheckCsv(file.content)) {
      check = std::move(rows.rows);
      basis.recorded = rows.basisRecorded;
    }
  // Each row of its combination's forces, or of this report's.
  const auto analysisOf = [&](const std::string& combination) -> const truss::ResultsData* {
    if (names.empty()) return combination.empty() ? &data : nullptr;
    const auto at = combinations.find(combination);
    return at == combinations.end() ? nullptr : &at->second;
  };
  if (check && !CheckIsOfAnalyses(*check, data.elementCount, analysisOf)) {
    // An earlier analysis in this folder was checked, not this one.
    SayLeftOut(err, truss::design::kCheckFileName, "check");
    check.reset();
  }
  meta.check = check ? &*check : nullptr;
  meta.basis = &basis;
  meta.combinations = names;
  const std::optional<std::vector<truss::design::RecordedCombination>> definitions =
      DefinitionsBeside(folder, names, err);
  if (definitions) meta.definitions = &*definitions;
  const CheckBeside beside = ReadCheckBeside(folder, analysisOf, err);
  if (check) {
    meta.reactions = &beside.reactions;
    meta.deflections = &beside.deflections;
  }
  const truss::ReportDynamics dynamics = DynamicsBeside(folder, data, err);
  meta.dynamics = &dynamics;
  const InfluenceMade influence = ReadInfluence(folder, data, err);
  if (influence.lines) meta.influence = &influence.report;
  const truss::ReportContent content = truss::MakeReportContent(data, meta);
  results_window::ReportDrawing drawing{&content, &data, e0, {}, influence.plots, &dynamics};
  if (check)
    for (const truss::design::MemberCheck& row : *check) drawing.ratios.push_back(row.ratio);

  int status = kWritten;
  auto done = [&](const std::string& path, const results_window::ReportFileResult& written) {
    if (written) {
      out << path << '\n';
    } else {
      err << "fenrik-views: " << written.message << '\n';
      status = kNotAllWritten;
    }
  };
  auto doneWriting = [&](const std::string& path, const std::string& name,
                         const truss::WriteResult& written) {
    done(path, written ? results_window::ReportFileResult{true, {}}
                       : results_window::ReportFileResult{
                             false, truss::FileFailureLine(truss::FileAction::kWrite, name,
                                                           written.failure)});
  };

  const std::string planPath = (folder / truss::kPlanPictureName).string();
  const std::string obliquePath = (folder / truss::kObliquePictureName).string();
  truss::NullCanvas none;
  const truss::ResultsView view = truss::PostProcess(data, e0, 0, none, none, none);
  const truss::PictureWriteResult pictures =
      truss::WritePictureFiles(view, planPath, obliquePath, fs);
  for (const std::string& path : {planPath, obliquePath}) {
    bool failed = false;
    for (const std::string& name : pictures.failedFiles)
      failed = failed || name == truss::FileNameOf(path);
    if (!failed) out << path << '\n';
  }
  if (!pictures) {
    err << "fenrik-views: " << pictures.message << '\n';
    status = kNotAllWritten;
  }

  // The influence lines' and mode shapes' pictures that report.tex inputs.
  const truss::ReportPlotSources plots{&data, &dynamics, &influence.plots};
  for (const truss::ReportFigure& figure : content.views) {
    const std::string name = truss::ReportPictureName(figure);
    truss::RecordingCanvas recorded;
    if (name.empty() || !truss::DrawReportPlot(figure, plots, language, recorded)) continue;
    const std::string path = (folder / name).string();
    doneWriting(path, name,
                truss::WriteFileAtomically(path, truss::LatexPicture(recorded.Primitives()), fs));
  }

  const truss::ReportLatex latex =
      truss::MakeReportLatex(content, truss::kPlanPictureName, truss::kObliquePictureName);
  if (!latex.beyondLatin.empty())
    err << "fenrik-views: report.tex names characters that latex and pdflatex print as their "
           "codes ([U+XXXX]); typeset it with lualatex.\n";
  for (const auto& [name, text] : {std::pair{truss::kReportTexName, &latex.document},
                                   std::pair{truss::kReportBodyName, &latex.body}}) {
    const std::string path = (folder / name).string();
    doneWriting(path, name, truss::WriteFileAtomically(path, *text, fs));
  }

  const std::string pdf = (folder / results_window::kReportPdfName).string();
  done(pdf, results_window::SaveReportPdf(drawing, pdf, fs));
  return status;
}

}  // namespace fenrik::views
