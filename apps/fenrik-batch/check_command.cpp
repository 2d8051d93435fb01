// fenrik-batch check: every member of a report against the allowable stress
// of a rule, into check.csv; and the check's options and texts.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combination_run.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/analysed_truss.h"
#include "design/check_file.h"
#include "model/atomic_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/whole_file.h"
#include "model/work_folder_lock.h"
#include "results/results_data.h"

namespace fenrik::batch {
namespace {

using truss::design::CheckCsv;
using truss::design::CheckSummary;
using truss::design::MemberCheck;

std::string RuleList() {
  std::string list;
  for (const truss::design::Rule rule : truss::design::kRules) {
    if (!list.empty()) list += ", ";
    list += truss::design::RuleName(rule);
  }
  return list;
}

}  // namespace

std::optional<double> PositiveNumber(const std::string& text, bool* outOfRange) {
  const truss::FullNumber number = truss::ReadFullNumber(text, truss::Signs::kNone);
  if (outOfRange && number.kind == truss::FullNumber::Kind::kOutOfRange) *outOfRange = true;
  if (!number || !(number.value > 0)) return std::nullopt;
  return number.value;
}

std::string NumberOptionError(const std::string& name, const std::string& value) {
  bool outOfRange = false;
  (void)PositiveNumber(value, &outOfRange);
  if (outOfRange) {
    const bool large = std::fabs(std::strtod(value.c_str(), nullptr)) >= 1;
    return name + " \"" + Printable(value) + "\" is out of range (" +
           (large ? "larger than a double holds" : "too small for a double, yet not 0") + ")";
  }
  return name + " needs a positive number, not \"" + Printable(value) + "\"";
}

OptionTaken TakeCheckOption(const std::vector<std::string>& args, std::size_t& i,
                            CheckOptions& options, std::string& error) {
  const std::string& name = args[i];
  truss::design::CheckParameters& p = options.parameters;
  static constexpr const char* kNames[] = {"--strength", "--rule", "--safety", "--k",
                                           "--max-slenderness"};
  int which = -1;
  for (int k = 0; k < 5; ++k)
    if (name == kNames[k]) which = k;
  if (which < 0) return OptionTaken::kNotMine;
  // Each option once: a second one is a slip, not a change of mind.
  if (options.given & (1u << which)) {
    error = name + " is given twice";
    return OptionTaken::kWrong;
  }
  options.given |= 1u << which;
  const std::string value = i + 1 < args.size() ? args[i + 1] : "";
  ++i;
  if (which == 1) {
    const auto rule = truss::design::RuleNamed(value);
    if (!rule) {
      error = "--rule needs one of " + RuleList() + ", not \"" + Printable(value) + "\"";
      return OptionTaken::kWrong;
    }
    p.rule = *rule;
    return OptionTaken::kTaken;
  }
  const std::optional<double> number = PositiveNumber(value);
  if (!number) {
    error = NumberOptionError(name, value);
    return OptionTaken::kWrong;
  }
  switch (which) {
    case 0:
      p.strength = *number;
      break;
    case 2:
      p.safety = *number;
      break;
    case 3:
      p.k = *number;
      break;
    default:
      p.maxSlenderness = *number;
      break;
  }
  return OptionTaken::kTaken;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CheckOptions options;
  CombinationOptions combinations;
  std::optional<std::string> tablePath;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string error;
    bool taken = false;
    if (!TakeCombinationOption(args, i, combinations, taken, error)) {
      err << "fenrik-batch: " << error << '\n';
      return kUnreadableInput;
    }
    if (taken) continue;
    if (args[i] == "--sections") {
      if (tablePath || i + 1 >= args.size() || args[i + 1].empty()) {
        err << "fenrik-batch: --sections "
            << (tablePath ? "is given twice\n" : "needs a value; see fenrik-batch --help\n");
        return kUnreadableInput;
      }
      tablePath = args[++i];
      continue;
    }
    switch (TakeCheckOption(args, i, options, error)) {
      case OptionTaken::kTaken:
        continue;
      case OptionTaken::kWrong:
        err << "fenrik-batch: " << error << '\n';
        return kUnreadableInput;
      case OptionTaken::kNotMine:
        break;
    }
    if (args[i].starts_with("--")) {
      err << "fenrik-batch: check takes no option " << Printable(args[i])
          << "; see fenrik-batch --help\n";
      return kUnreadableInput;
    }
    names.push_back(args[i]);
  }
  if (names.empty() || names.size() > 2 || !options.StrengthGiven()) {
    err << "fenrik-batch: check needs OUTDIR and --strength F; see fenrik-batch --help\n";
    return kUnreadableInput;
  }
  if (names.size() == 2)
    return CheckModel(names[0], names[1], options, combinations, tablePath, out, err);
  if (!combinations.uls.empty() || !combinations.sls.empty() || combinations.selfWeight ||
      combinations.maxDeflection || tablePath) {
    err << "fenrik-batch: --uls, --sls, --self-weight, --max-deflection and --sections need "
           "MODEL.dat before OUTDIR; see fenrik-batch --help\n";
    return kUnreadableInput;
  }
  const std::string dir = names[0].empty() ? "." : names[0];
  const std::string path = dir + "/Truss.csv";
  const std::string csvPath = dir + "/" + truss::design::kCheckFileName;

  const truss::WorkFolderLock lock(dir);
  if (!lock) {
    err << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }
  const truss::WholeFile report = truss::ReadWholeFile(path);
  if (!report) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kRead, path, truss::FailureOf(report)) << '\n';
    return kUnreadableInput;
  }
  const truss::ResultsReadResult read =
      truss::ParseResultsFile(report.content, truss::kFileFormatCapacity);
  if (!read) {
    // An analysis that refused its model wrote a report without results: no
    // member can be checked, and no check of an earlier model may remain.
    const bool noResults = report.content.find("--- Results ---") == std::string::npos;
    err << "fenrik-batch: " << truss::ReportFaultText(read.fault, path) << '\n';
    if (!noResults) return kUnreadableInput;
    const truss::WriteResult written = truss::WriteFileAtomically(csvPath, CheckCsv({}));
    if (!written)
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kWrite, csvPath, written.failure) << '\n';
    return kFailed;
  }
  const truss::design::AnalysedTruss analysed =
      truss::design::AnalysisOfReport(read.data, read.data.reportE0);
  if (const std::optional<truss::design::Imbalance> off = truss::design::FindImbalance(analysed)) {
    // The forces of an unstable truss's analysis: a check of them would pass
    // members that hold nothing. No check of an earlier model may remain.
    err << "fenrik-batch: " << Printable(path)
        << ": the member forces do not balance the loads at node " << off->node << " in "
        << truss::AxisName(off->direction)
        << " (the analysis found the truss unstable); no member is checked.\n";
    const truss::WriteResult cleared = truss::WriteFileAtomically(csvPath, CheckCsv({}));
    if (!cleared)
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kWrite, csvPath, cleared.failure) << '\n';
    return kFailed;
  }
  const std::vector<MemberCheck> rows =
      truss::design::CheckMembers(analysed.Input(), options.parameters);
  const truss::WriteResult written = truss::WriteFileAtomically(csvPath, CheckCsv(rows));
  if (!written) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kWrite, csvPath, written.failure) << '\n';
    return kFailed;
  }
  const CheckSummary summary = truss::design::Summarise(rows);
  out << CheckLine(summary) << '\n';
  out.flush();
  return summary.AllPass() ? kDone : kFailed;
}

}  // namespace fenrik::batch
