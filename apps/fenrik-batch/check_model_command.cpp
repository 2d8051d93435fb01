// fenrik-batch check MODEL.dat OUTDIR: the model analysed under each of its
// combinations as analyze does, every member checked in every ultimate one,
// the deflections of the serviceability ones against their limit.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "analysis/model_checks.h"
#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combination_run.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/check_file.h"
#include "design/self_weight.h"
#include "model/analysed_model.h"
#include "model/atomic_file.h"
#include "model/work_folder_lock.h"

namespace fenrik::batch {

namespace design = truss::design;

int CheckModel(const std::string& modelPath, const std::string& outDir, const CheckOptions& options,
               const CombinationOptions& combinationOptions,
               const std::optional<std::string>& tablePath, std::ostream& out, std::ostream& err) {
  const std::string dir = outDir.empty() ? "." : outDir;
  truss::PanelTexts panel(truss::kFileFormatCapacity);
  if (const int read = ReadModel(modelPath, panel, err); read != kDone) return read;
  std::optional<design::SectionTable> table;
  if (const int read = ReadOptionalSectionTable(tablePath, table, err); read != kDone) return read;
  const truss::AnalysedModelRead analysed = truss::AnalysedModelOf(panel);
  if (!analysed) {
    out << "red: " << analysed.message << '\n';
    return kFailed;
  }
  const truss::TrussModel* model = &analysed.model;
  // The groups bounded by the model's members.
  CheckOptions checked = options;
  if (std::string error;
      !ReadCheckParameters(checked, static_cast<int>(model->elements.size()), error)) {
    err << "fenrik-batch: " << error << '\n';
    return kUnreadableInput;
  }
  std::string refusal;
  if (const truss::ModelCheck fault = truss::ModelFault(*model, truss::kFileFormatCapacity);
      !fault) {
    out << "red: " << truss::ModelFaultText(fault) << '\n';
    return kFailed;
  }
  design::DesignLoads loads;
  design::LoadCombination single;
  if (const int read = ReadDesignLoads(combinationOptions, panel, *model, loads, single, refusal);
      read != kDone) {
    err << "fenrik-batch: " << refusal << '\n';
    return read;
  }

  if (!MakeOutputFolder(dir, err)) return kFailed;
  const truss::WorkFolderLock lock(dir);
  if (!lock) {
    out << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }
  std::vector<const design::LoadCombination*> combinations;
  if (loads.Single()) combinations.push_back(&single);
  for (const auto* list : {&loads.uls, &loads.sls})
    for (const design::LoadCombination& c : *list) combinations.push_back(&c);
  const std::vector<double> masses =
      design::MemberMasses(*model, table ? &*table : nullptr, design::kSteelDensity);
  const std::string checkPath = dir + "/" + design::kCheckFileName;
  std::vector<CombinationAnalysis> analyses;
  if (AnalyseCombinations(dir, lock, panel, combinations, masses, out, analyses) != kDone) {
    // No check of an earlier design may remain beside the analyses.
    if (const truss::WriteResult cleared =
            truss::WriteFileAtomically(checkPath, design::CheckCsv({}));
        !cleared)
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kWrite, Printable(checkPath),
                                    cleared.failure)
          << '\n';
    out.flush();
    return kFailed;
  }
  // A member whose A and I are a section's of the table buckles out of the
  // plane with its I out of plane; the rest with their own I.
  std::vector<double> outOfPlane;
  std::vector<std::string> sectionNames;
  for (const truss::Element& e : model->elements) {
    const std::optional<std::size_t> s =
        table ? table->Matching(e.area, e.secondMoment) : std::optional<std::size_t>();
    outOfPlane.push_back(s ? table->sections[*s].OutOfPlaneSecondMoment() : e.secondMoment);
    sectionNames.push_back(s ? table->sections[*s].name : std::string());
  }
  std::vector<std::vector<design::MemberCheck>> checks;
  std::vector<std::string> names;
  for (const CombinationAnalysis& a : analyses)
    if (a.combination->kind == design::CombinationKind::kUltimate) {
      design::CheckInput input = a.analysis.Input();
      input.outOfPlaneSecondMoments = outOfPlane;
      checks.push_back(design::CheckMembers(input, checked.parameters));
      names.push_back(a.combination->name);
    }
  std::vector<design::MemberCheck> rows = design::GoverningRows(checks, names);
  for (std::size_t j = 0; j < rows.size() && j < sectionNames.size(); ++j)
    rows[j].section = sectionNames[j];
  const std::vector<design::DeflectionRow> deflections =
      loads.maxDeflection ? Deflections(analyses, loads.maxDeflection->value)
                          : std::vector<design::DeflectionRow>{};
  bool written = true;
  if (const truss::WriteResult w = truss::WriteFileAtomically(checkPath, design::CheckCsv(rows));
      !w) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kWrite, Printable(checkPath), w.failure)
        << '\n';
    written = false;
  }
  written = WriteCombinationFiles(dir, analyses, deflections, err) && written;
  const design::CheckSummary summary = design::Summarise(rows);
  out << CheckLine(summary) << '\n';
  bool deflectionPasses = true;
  if (!deflections.empty()) {
    out << design::DeflectionLine(deflections) << '\n';
    for (const design::DeflectionRow& d : deflections) deflectionPasses &= d.passes;
  }
  out.flush();
  return written && summary.AllPass() && deflectionPasses ? kDone : kFailed;
}

}  // namespace fenrik::batch
