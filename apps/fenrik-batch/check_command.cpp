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
#include "design/section_record.h"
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
  truss::design::CheckTexts& t = options.texts;
  const std::pair<const char*, std::optional<std::string>*> kOptions[] = {
      {"--strength", &t.strength},
      {"--rule", &t.rule},
      {"--safety", &t.safety},
      {"--gamma-m0", &t.gammaM0},
      {"--gamma-m1", &t.gammaM1},
      {"--term", &t.term},
      {"--k", &t.k},
      {"--max-slenderness", &t.maxSlenderness},
      {"--max-slenderness-tension", &t.maxSlendernessTension},
      {"--group", nullptr},
  };
  const std::string& name = args[i];
  int which = -1;
  for (int k = 0; k < static_cast<int>(std::size(kOptions)); ++k)
    if (name == kOptions[k].first) which = k;
  if (which < 0) return OptionTaken::kNotMine;
  std::optional<std::string>* text = kOptions[which].second;
  // Each option once but a list: a second one is a slip, not a change of mind.
  if (text && text->has_value()) {
    error = name + " is given twice";
    return OptionTaken::kWrong;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value; see fenrik-batch --help";
    return OptionTaken::kWrong;
  }
  options.given |= 1u << which;
  const std::string& value = args[++i];
  if (text)
    *text = value;
  else
    t.groups.push_back(value);
  return OptionTaken::kTaken;
}

bool ReadCheckParameters(CheckOptions& options, std::optional<int> memberCount,
                         std::string& error) {
  const truss::design::CheckReading read =
      truss::design::ReadCheckTexts(options.texts, memberCount);
  if (!read) {
    error = truss::design::CheckReadingText(read);
    return false;
  }
  options.parameters = read.parameters;
  return true;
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
  if (names.empty() || names.size() > 2 || !options.StrengthGiven() || !options.texts.rule) {
    err << "fenrik-batch: check needs OUTDIR, --strength F and --rule R (" +
               truss::design::RuleList() + "); see fenrik-batch --help\n";
    return kUnreadableInput;
  }
  if (std::string error; !ReadCheckParameters(options, std::nullopt, error)) {
    err << "fenrik-batch: " << error << '\n';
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
  // The groups are bounded by the report's members; nothing is written for
  // a group that is wrong.
  if (std::string error; !ReadCheckParameters(options, read.data.elementCount, error)) {
    err << "fenrik-batch: " << error << '\n';
    return kUnreadableInput;
  }
  truss::design::AnalysedTruss analysed =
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
  // A sizing's record of its sections names them and gives their second
  // moments out of the plane, for the members that still have them.
  std::vector<std::string> sectionNames;
  if (const truss::WholeFile recorded =
          truss::ReadWholeFile(dir + "/" + truss::design::kSectionRecordName);
      recorded) {
    if (const auto record = truss::design::ReadSectionRecord(recorded.content))
      sectionNames = truss::design::ApplySectionRecord(*record, analysed);
  }
  std::vector<MemberCheck> rows = truss::design::CheckMembers(analysed.Input(), options.parameters);
  for (std::size_t j = 0; j < sectionNames.size() && j < rows.size(); ++j)
    rows[j].section = sectionNames[j];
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
