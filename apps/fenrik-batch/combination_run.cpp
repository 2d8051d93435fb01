// check's and size's combinations: options, analyses and files.
#include "apps/fenrik-batch/combination_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/check_file.h"
#include "design/combinations_file.h"
#include "model/atomic_file.h"
#include "model/data_file.h"
#include "model/file_failure.h"
#include "runs/folder_analysis.h"

namespace fenrik::batch {
namespace {

namespace design = truss::design;

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
  const truss::WriteResult written = truss::WriteFileAtomically(path, text);
  if (!written)
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kWrite, Printable(path), written.failure)
        << '\n';
  return static_cast<bool>(written);
}

}  // namespace

bool MakeOutputFolder(const std::string& dir, std::ostream& err) {
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
  }
  // A folder that is a file is said as the folder it is not, not as the
  // first of the files that cannot be written into it.
  if (std::error_code error; !std::filesystem::is_directory(dir, error)) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kWrite, Printable(dir),
                                  truss::SystemFailure(error ? error.value() : ENOTDIR))
        << '\n';
    return false;
  }
  return true;
}

std::vector<Option> CombinationOptionTable() {
  return {{.name = "--uls", .value = "C", .repeatable = true},
          {.name = "--sls", .value = "C", .repeatable = true},
          {.name = "--max-deflection", .value = "D"}};
}

bool TakeCombinationOption(const std::vector<std::string>& args, std::size_t& i,
                           CombinationOptions& options, bool& taken, std::string& error) {
  const std::string& name = args[i];
  taken =
      name == "--uls" || name == "--sls" || name == "--max-deflection" || name == "--self-weight";
  if (!taken) return true;
  if (name == "--self-weight") {
    options.selfWeight = true;
    return true;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value; see fenrik-batch --help";
    return false;
  }
  const std::string& value = args[++i];
  if (name == "--uls") {
    options.uls.push_back(value);
  } else if (name == "--sls") {
    options.sls.push_back(value);
  } else if (options.maxDeflection) {
    error = "--max-deflection is given twice";
    return false;
  } else {
    options.maxDeflection = value;
  }
  return true;
}

int ReadDesignLoads(const CombinationOptions& options, const truss::PanelTexts& model,
                    const truss::TrussModel& truss, design::DesignLoads& loads,
                    design::LoadCombination& single, std::string& error) {
  if (!options.sls.empty() && options.uls.empty()) {
    error = "--sls needs --uls as well: the members are checked under the ultimate combinations";
    return kUnreadableInput;
  }
  if (options.selfWeight && !options.uls.empty()) {
    error = "--self-weight is for the model's own loads; name self in each --uls or --sls";
    return kUnreadableInput;
  }
  if (options.maxDeflection && !options.uls.empty() && options.sls.empty()) {
    error = "--max-deflection needs an --sls combination to apply to";
    return kUnreadableInput;
  }
  for (const auto& [texts, kind, prefix] :
       {std::tuple{&options.uls, design::CombinationKind::kUltimate, "ULS"},
        std::tuple{&options.sls, design::CombinationKind::kServiceability, "SLS"}}) {
    int number = 0;
    for (const std::string& text : *texts) {
      const std::string option = kind == design::CombinationKind::kUltimate ? "--uls" : "--sls";
      const design::CombinationParse parse = design::ParseCombination(text);
      if (!parse) {
        error = option + " \"" + Printable(text) + "\" " + design::CombinationFaultReason(parse);
        return kUnreadableInput;
      }
      design::CombinationRead read = design::ReadCombination(
          std::string(prefix) + std::to_string(++number), kind, parse.terms, model);
      if (read.kind == design::CombinationRead::Kind::kUnreadable) {
        error = truss::FileFailureText(truss::FileAction::kRead, Printable(read.path), read.reason);
        return kUnreadableInput;
      }
      if (!read) {
        error = Printable(read.path) + " is not a load case of the model: " + read.reason;
        return kUnreadableInput;
      }
      (kind == design::CombinationKind::kUltimate ? loads.uls : loads.sls)
          .push_back(std::move(read.combination));
    }
  }
  single = {};
  single.terms.push_back(design::CaseTerm(1, model));
  if (options.selfWeight) single.terms.push_back({1, true, {}, {}, {}});
  if (options.maxDeflection) {
    const std::optional<design::DeflectionLimit> limit =
        design::ParseDeflectionLimit(*options.maxDeflection);
    if (!limit) {
      error = "--max-deflection needs a positive number of mm or span/N, not \"" +
              Printable(*options.maxDeflection) + "\"";
      return kUnreadableInput;
    }
    const std::optional<double> mm = design::LimitMillimetres(*limit, truss.nodes, truss.fixed);
    if (!mm) {
      error = "--max-deflection " + Printable(*options.maxDeflection) +
              ": the model has no span (it needs two nodes fixed in z apart)";
      return kUnreadableInput;
    }
    loads.maxDeflection = design::DeflectionLimit{false, *mm};
  }
  return kDone;
}

int AnalyseCombinations(const std::string& dir, const truss::WorkFolderLock& outer,
                        const truss::PanelTexts& truss,
                        std::span<const design::LoadCombination* const> combinations,
                        std::span<const double> masses, std::ostream& out,
                        std::vector<CombinationAnalysis>& analyses) {
  for (const design::LoadCombination* c : combinations) {
    const std::string name = c->name.empty() ? "the analysis" : c->name;
    design::CombinedModel combined = design::Combine(truss, *c, masses);
    if (!combined) {
      out << "red: " << name << ": " << combined.refusal << '\n';
      return kFailed;
    }
    const std::string folder = c->name.empty() ? dir : dir + "/" + c->name;
    if (!MakeOutputFolder(folder, out)) return kFailed;
    truss::PanelTexts panel(truss::kFileFormatCapacity);
    truss::FillPanels(combined.model, truss::ElementRecord::WithSecondMoment, panel);
    // OUTDIR itself is held already; a combination's folder gets its own lock.
    const truss::WorkFolderLock own =
        c->name.empty() ? truss::WorkFolderLock() : truss::WorkFolderLock(folder);
    truss::runs::FolderAnalysis run =
        truss::runs::AnalyzeInFolder(panel, folder, c->name.empty() ? outer : own);
    if (!c->name.empty())
      for (truss::runs::StatusMessage& m : run.messages) m.text = c->name + ": " + m.text;
    PrintStatusMessages(run.messages, out);
    if (run.end != truss::runs::RunEnd::kDone || !run.readBack.read) {
      if (run.messages.empty()) out << "red: " << name << " did not complete.\n";
      return kFailed;
    }
    CombinationAnalysis a;
    a.combination = c;
    a.analysis = design::AnalysisOfReport(run.readBack.results, run.readBack.results.reportE0);
    a.shares = std::move(combined.supportShares);
    if (const std::optional<design::Imbalance> off = design::FindImbalance(a.analysis)) {
      out << "red: " << name << ": the member forces do not balance the loads at node " << off->node
          << " in " << truss::AxisName(off->direction)
          << " (the analysis found the truss unstable); no member is checked.\n";
      return kFailed;
    }
    analyses.push_back(std::move(a));
  }
  return kDone;
}

bool HaveCombinations(std::span<const CombinationAnalysis> analyses) {
  return !analyses.empty() && !analyses.front().combination->name.empty();
}

std::vector<design::DeflectionRow> Deflections(std::span<const CombinationAnalysis> analyses,
                                               double limit) {
  bool anyServiceability = false;
  for (const CombinationAnalysis& a : analyses)
    anyServiceability |= a.combination->kind == design::CombinationKind::kServiceability;
  std::vector<design::DeflectionRow> rows;
  for (const CombinationAnalysis& a : analyses)
    if (anyServiceability ? a.combination->kind == design::CombinationKind::kServiceability
                          : a.combination->name.empty())
      rows.push_back(design::LargestDeflection(a.combination->name, a.analysis.uz, limit));
  return rows;
}

bool WriteCombinationFiles(const std::string& dir, std::span<const CombinationAnalysis> analyses,
                           std::span<const design::DeflectionRow> deflections, std::ostream& err) {
  std::vector<design::ReactionRow> reactions;
  for (const CombinationAnalysis& a : analyses)
    for (design::ReactionRow& row : design::ReactionsOf(a.combination->name, a.analysis, a.shares))
      reactions.push_back(std::move(row));
  bool ok = WriteFile(dir + "/" + design::kReactionsFileName, design::ReactionsCsv(reactions), err);
  if (!deflections.empty())
    ok = WriteFile(dir + "/" + design::kDeflectionFileName, design::DeflectionCsv(deflections),
                   err) &&
         ok;
  if (HaveCombinations(analyses)) {
    std::vector<design::RecordedCombination> record;
    for (const CombinationAnalysis& a : analyses)
      record.push_back(design::RecordOf(*a.combination));
    ok = WriteFile(dir + "/" + design::kCombinationsFileName, design::CombinationsCsv(record),
                   err) &&
         ok;
  }
  return ok;
}

}  // namespace fenrik::batch
