// fenrik-batch size: the members sized from a section table, every analysis
// run as analyze runs it, into sized.dat, the report and pictures of the
// design, check.csv and sizing.csv.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "analysis/model_checks.h"
#include "analysis/run_analysis.h"
#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combination_run.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/check_file.h"
#include "design/combinations_file.h"
#include "design/folder_analyser.h"
#include "design/section_record.h"
#include "design/self_weight.h"
#include "design/sizing.h"
#include "model/analysed_model.h"
#include "model/atomic_file.h"
#include "model/csv_text.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_text.h"
#include "model/staged_folder.h"
#include "model/status_line.h"
#include "model/unreachable.h"
#include "model/work_folder_lock.h"
#include "results/results_data.h"
#include "results_view/canvas.h"
#include "results_view/post_process.h"

namespace fenrik::batch {
namespace {

namespace design = truss::design;

constexpr const char* kSizedName = "sized.dat";
constexpr const char* kCheckName = design::kCheckFileName;
constexpr const char* kSizingName = "sizing.csv";

// The files a sizing writes into its folder, whose leftover temporary files
// its lock clears (an earlier version wrote them in place).
constexpr const char* kSizingFiles[] = {
    "Truss_x.$$$", "Truss.csv", "Truss-1.tex", "Truss-2.tex",
    kSizedName,    kCheckName,  kSizingName,   design::kSectionRecordName};
// Every file a sizing may leave in OUTDIR; a new sizing replaces them all.
constexpr const char* kResultFiles[] = {"Truss_x.$$$",
                                        "Truss.csv",
                                        "Truss-1.tex",
                                        "Truss-2.tex",
                                        kSizedName,
                                        kCheckName,
                                        kSizingName,
                                        design::kSectionRecordName,
                                        design::kReactionsFileName,
                                        design::kDeflectionFileName,
                                        design::kCombinationsFileName};
// The sizing's work folder inside OUTDIR, gone when the sizing ends.
constexpr const char* kWorkFolderName = "sizing-work";

// A combination's folder of an earlier sizing: ULS1, SLS12, ...
bool IsCombinationFolder(const std::string& name) {
  if (name.size() < 4 || (!name.starts_with("ULS") && !name.starts_with("SLS"))) return false;
  for (std::size_t i = 3; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return name[3] != '0';
}

std::string SizingCsv(const design::SizingResult& r,
                      const std::vector<design::MemberGroup>& groups) {
  std::string text = truss::CsvRow(
      {"analysis", "total mass (kg)", "largest ratio", "members that fail", "groups changed"});
  for (const design::SizingStep& step : r.history) {
    std::string failing, changed;
    for (const int m : step.failing) failing += (failing.empty() ? "" : " ") + std::to_string(m);
    // Each group as its members, the groups apart by "; ": a range such as
    // "1-6" alone in a cell is read by spreadsheets as a date.
    for (const std::size_t g : step.changed) {
      if (!changed.empty()) changed += "; ";
      std::string members;
      for (const int m : groups[g].members)
        members += (members.empty() ? "" : " ") + std::to_string(m);
      changed += members;
    }
    const std::string ratio = std::isinf(step.largestRatio)
                                  ? std::string("inf")
                                  : truss::StrForm(step.largestRatio, truss::Trim::Yes);
    text += truss::CsvRow({std::to_string(step.analysis),
                           truss::StrForm(step.mass, truss::Trim::Yes), ratio, failing, changed});
  }
  return text;
}

std::string Mass(double kg) { return truss::NumberText(kg, truss::kMassStyle); }

// The model with the self-weight of its sections added when asked.
truss::TrussModel AsAnalysed(const design::SizingResult& r, const design::SectionTable& table,
                             bool selfWeight) {
  if (!selfWeight) return r.model;
  std::vector<double> masses;
  for (const std::size_t s : r.memberSections) masses.push_back(table.sections[s].massPerMetre);
  return design::WithAddedLoads(r.model, design::SelfWeightOf(r.model, masses).loads);
}

}  // namespace

int Size(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CheckOptions options;
  std::vector<std::string> names;
  std::optional<std::string> tablePath;
  CombinationOptions combinations;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string error;
    bool taken = false;
    if (!TakeCombinationOption(args, i, combinations, taken, error)) {
      err << "fenrik-batch: " << error << '\n';
      return kUnreadableInput;
    }
    if (taken) continue;
    switch (TakeCheckOption(args, i, options, error)) {
      case OptionTaken::kTaken:
        continue;
      case OptionTaken::kWrong:
        err << "fenrik-batch: " << error << '\n';
        return kUnreadableInput;
      case OptionTaken::kNotMine:
        break;
    }
    if (args[i] == "--sections") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "fenrik-batch: " << args[i] << " needs a value; see fenrik-batch --help\n";
        return kUnreadableInput;
      }
      if (tablePath) {
        err << "fenrik-batch: --sections is given twice\n";
        return kUnreadableInput;
      } else {
        tablePath = args[++i];
      }
    } else if (args[i].starts_with("--")) {
      err << "fenrik-batch: size takes no option " << Printable(args[i])
          << "; see fenrik-batch --help\n";
      return kUnreadableInput;
    } else {
      names.push_back(args[i]);
    }
  }
  if (names.size() != 2 || !tablePath || !options.StrengthGiven() || !options.texts.rule) {
    err << "fenrik-batch: size needs MODEL.dat, OUTDIR, --sections TABLE.csv, --strength F and "
           "--rule R ("
        << design::RuleList() << "); see fenrik-batch --help\n";
    return kUnreadableInput;
  }
  if (std::string error; !ReadCheckParameters(options, std::nullopt, error)) {
    err << "fenrik-batch: " << error << '\n';
    return kUnreadableInput;
  }
  const std::string& modelPath = names[0];
  const std::string dir = names[1].empty() ? "." : names[1];

  truss::PanelTexts panel(truss::kFileFormatCapacity);
  if (const int read = ReadModel(modelPath, panel, err); read != kDone) return read;
  const design::SectionTableRead table = design::ReadSectionTable(*tablePath);
  if (!table) {
    err << "fenrik-batch: " << Printable(table.message) << '\n';
    return kUnreadableInput;
  }
  const truss::AnalysedModelRead analysed = truss::AnalysedModelOf(panel);
  if (!analysed) {
    out << "red: " << analysed.message << '\n';
    return kFailed;
  }
  const truss::TrussModel* model = &analysed.model;
  const int memberCount = static_cast<int>(model->elements.size());
  // Every member in one group, bounded by the model's members.
  if (std::string error; !ReadCheckParameters(options, memberCount, error)) {
    err << "fenrik-batch: " << error << '\n';
    return kUnreadableInput;
  }
  if (const truss::ModelCheck fault = truss::ModelFault(*model, truss::kFileFormatCapacity);
      !fault) {
    out << "red: " << truss::ModelFaultText(fault) << '\n';
    return kFailed;
  }
  design::DesignLoads loads;
  design::LoadCombination single;
  if (std::string error;
      ReadDesignLoads(combinations, panel, *model, loads, single, error) != kDone) {
    err << "fenrik-batch: " << error << '\n';
    return kUnreadableInput;
  }
  const bool selfWeight = combinations.selfWeight;
  bool anySelf = selfWeight;
  for (const auto* list : {&loads.uls, &loads.sls})
    for (const design::LoadCombination& c : *list) anySelf |= c.SelfFactor() > 0;
  if (const design::SectionWeightCheck weights =
          design::CheckSectionWeights(*model, table.table, anySelf);
      !weights) {
    err << "fenrik-batch: " << Printable(*tablePath) << ": "
        << Printable(design::SectionWeightFaultText(weights, table.table)) << ".\n";
    return kUnreadableInput;
  }

  if (!MakeOutputFolder(dir, err)) return kFailed;
  truss::WorkFolderLock::Options lockOptions;
  lockOptions.files = kSizingFiles;
  const truss::WorkFolderLock lock(dir, lockOptions);
  if (!lock) {
    out << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }

  // Every analysis of the sizing and the final files are made in the work
  // folder; they take their places in OUTDIR together at the end.
  std::vector<const design::LoadCombination*> combinationList;
  for (const auto* list : {&loads.uls, &loads.sls})
    for (const design::LoadCombination& c : *list) combinationList.push_back(&c);
  std::vector<std::string> entries;
  for (const design::LoadCombination* c : combinationList) {
    for (const char* file : truss::kWorkFileNames) entries.push_back(c->name + "/" + file);
    entries.push_back(c->name);
  }
  for (const char* file : kResultFiles) entries.push_back(file);
  truss::StagedFolder work(dir, kWorkFolderName, entries);
  if (!work) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kWrite, Printable(work.Path()), work.Failure())
        << '\n';
    return kFailed;
  }
  const std::string staged = work.Path();

  design::SizingParameters parameters;
  parameters.check = options.parameters;
  parameters.check.groups.clear();
  parameters.groups = options.parameters.groups;
  parameters.selfWeight = selfWeight;
  parameters.loads = loads;
  design::FolderAnalyser analyser(staged);
  const design::SizingResult r =
      design::SizeMembers(*model, table.table, parameters,
                          [&analyser](const truss::TrussModel& m) { return analyser(m); });
  const auto& sections = table.table.sections;

  int code = kDone;
  const std::size_t groupCount = parameters.groups.size();
  switch (r.stop) {
    case design::SizingStop::kSettled:
      break;
    case design::SizingStop::kRepeated:
      out << "The design came back after " << r.analyses
          << " analyses: the forces go round in a cycle. "
          << (r.AllPass() ? "Kept the lightest design that passed."
                          : "No design passed; kept the last one.")
          << '\n';
      break;
    case design::SizingStop::kLimit:
      out << "Stopped after " << r.analyses << " analyses, as many as " << groupCount
          << (groupCount == 1 ? " group allows. " : " groups allow. ")
          << (r.AllPass() ? "Kept the lightest design that passed."
                          : "No design passed; kept the last one.")
          << '\n';
      break;
    case design::SizingStop::kAnalysisFailed:
      out << "red: Analysis " << r.analyses
          << " of the sizing did not complete: " << design::SizingFaultText(r.failure) << '\n';
      code = kFailed;
      break;
  }
  if (r.check.empty()) return kFailed;  // not one design analysed
  for (const design::HopelessGroup& h : r.hopeless) {
    const std::vector<int>& members = parameters.groups[h.group].members;
    out << (members.size() == 1 ? "Member " : "Members ") << MemberList(members)
        << (members.size() == 1 ? " fails" : " fail") << " even with "
        << Printable(sections[h.section].name) << " (ratio " << RatioText(h.ratio) << ").\n";
    code = kFailed;
  }

  // The design kept: its file, its reports and pictures, its check.
  std::vector<std::string> produced;
  truss::PanelTexts sized(truss::kFileFormatCapacity);
  truss::FillPanels(r.model, truss::ElementRecord::WithSecondMoment, sized);
  const std::string sizedPath = staged + "/" + kSizedName;
  if (const truss::DataFileWriteResult written = truss::WriteDataFile(sizedPath, sized); !written) {
    err << "fenrik-batch: " << truss::DataFileWriteLine(written, dir + "/" + kSizedName) << '\n';
    code = kFailed;
  } else {
    produced.push_back(kSizedName);
  }
  std::vector<double> masses;
  for (const std::size_t s : r.memberSections) masses.push_back(sections[s].massPerMetre);
  std::vector<design::MemberCheck> rows;
  std::vector<CombinationAnalysis> analyses;
  std::vector<design::DeflectionRow> deflections;
  if (loads.Single()) {
    design::AnalysedTruss final = analyser(AsAnalysed(r, table.table, selfWeight));
    final.outOfPlaneSecondMoments = design::OutOfPlaneSecondMoments(table.table, r.memberSections);
    if (!final || !analyser.Report()) {
      out << "red: " << final.message << '\n';
      return kFailed;
    }
    truss::NullCanvas picture1, picture2, picture3;
    const truss::ResultsView view =
        truss::PostProcess(*analyser.Report(), analyser.Panel().E0Value(), truss::kBlack, picture1,
                           picture2, picture3);
    const truss::PictureWriteResult pictures = truss::WritePictureFiles(
        view, staged + "/" + truss::kPlanPictureName, staged + "/" + truss::kObliquePictureName);
    if (!pictures) {
      out << "red: " << pictures.message << '\n';
      code = kFailed;
    }
    for (const char* file : truss::kWorkFileNames) produced.push_back(file);
    rows = design::CheckGrouped(final.Input(), parameters);
    CombinationAnalysis a;
    a.combination = &single;
    a.analysis = final;
    if (selfWeight) a.shares = design::SelfWeightOf(r.model, masses).supports;
    analyses.push_back(std::move(a));
  } else {
    std::ostringstream said;
    if (AnalyseCombinations(staged, truss::WorkFolderLock(), sized, combinationList, masses, said,
                            analyses) != kDone) {
      out << said.str();
      return kFailed;
    }
    std::vector<std::vector<design::MemberCheck>> checks;
    std::vector<std::string> names;
    for (CombinationAnalysis& a : analyses) {
      a.analysis.outOfPlaneSecondMoments =
          design::OutOfPlaneSecondMoments(table.table, r.memberSections);
      produced.push_back(a.combination->name);
      if (a.combination->kind != design::CombinationKind::kUltimate) continue;
      checks.push_back(design::CheckGrouped(a.analysis.Input(), parameters));
      names.push_back(a.combination->name);
    }
    rows = design::GoverningRows(checks, names);
  }
  if (loads.maxDeflection) deflections = Deflections(analyses, loads.maxDeflection->value);
  for (design::MemberCheck& row : rows)
    row.section = sections[r.memberSections[row.member - 1]].name;
  for (const auto& [name, text] :
       {std::pair<const char*, std::string>{kCheckName, design::CheckCsv(rows)},
        std::pair<const char*, std::string>{kSizingName, SizingCsv(r, parameters.groups)},
        std::pair<const char*, std::string>{
            design::kSectionRecordName,
            design::SectionRecordCsv(r.model, table.table, r.memberSections)}}) {
    const std::string path = staged + "/" + name;
    if (const truss::WriteResult written = truss::WriteFileAtomically(path, text); !written) {
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kWrite, Printable(dir + "/" + name),
                                    written.failure)
          << '\n';
      code = kFailed;
    } else {
      produced.push_back(name);
    }
  }
  if (WriteCombinationFiles(staged, analyses, deflections, err)) {
    produced.push_back(design::kReactionsFileName);
    if (!deflections.empty()) produced.push_back(design::kDeflectionFileName);
    if (HaveCombinations(analyses)) produced.push_back(design::kCombinationsFileName);
  } else {
    code = kFailed;
  }
  if (const truss::StagedFolder::Commit commit =
          work.Publish(produced, kResultFiles, IsCombinationFolder);
      !commit) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kWrite, Printable(*commit.failed),
                                  commit.failure)
        << '\n';
    code = kFailed;
  }
  const design::CheckSummary summary = design::Summarise(rows);
  out << "Total mass of the members "
      << Mass(design::DesignMass(*model, table.table, r.memberSections)) << " kg after "
      << r.analyses << (r.analyses == 1 ? " analysis.\n" : " analyses.\n");
  out << CheckLine(summary) << '\n';
  bool deflectionsPass = true;
  if (!deflections.empty()) {
    out << design::DeflectionLine(deflections) << '\n';
    for (const design::DeflectionRow& d : deflections) deflectionsPass &= d.passes;
  }
  out.flush();
  if (!summary.AllPass() || !deflectionsPass) code = kFailed;
  return code;
}

}  // namespace fenrik::batch
