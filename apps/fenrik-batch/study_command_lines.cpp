// The command lines of study and combine, read into their requests.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/check_options.h"
#include "apps/fenrik-batch/combine.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/option_values.h"
#include "apps/fenrik-batch/study.h"

namespace fenrik::batch {
namespace {

// The model names on standard input, one a line; false with the reason said.
bool ReadModelNames(std::istream& in, std::vector<std::string>& models, std::ostream& err) {
  std::size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // No file name holds a NUL byte: the line would name another file.
    if (line.find('\0') != std::string::npos) {
      err << "fenrik-batch: line " << number
          << " of standard input holds a NUL byte, which no file name holds\n";
      return false;
    }
    if (!line.empty()) models.push_back(line);
  }
  if (models.empty()) {
    err << "fenrik-batch: no model file names on standard input\n";
    return false;
  }
  return true;
}

// "K/N": the K-th of N slices.
std::optional<Shard> ShardOf(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<int> k = CountOf(std::string_view(text).substr(0, slash));
  const std::optional<int> n = CountOf(std::string_view(text).substr(slash + 1));
  if (!k || !n || *k > *n) return std::nullopt;
  return Shard{static_cast<std::size_t>(*k), static_cast<std::size_t>(*n)};
}

int RunStudy(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  StudyOptions options;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (const std::string* jobs = line.Value("-j")) {
    const std::optional<int> n = CountOf(*jobs);
    if (!n) {
      err << "fenrik-batch: -j needs a whole number of threads, 1 or more, not " << Quoted(*jobs)
          << "\n";
      return kUsageError;
    }
    options.threads = *n;
    if (*n > kMostStudyThreads) {
      err << "fenrik-batch: -j " << *n << ": a study runs at most " << kMostStudyThreads
          << " threads; it uses " << kMostStudyThreads << "\n";
      options.threads = kMostStudyThreads;
    }
  }
  if (const std::string* shard = line.Value("--shard")) {
    options.shard = ShardOf(*shard);
    if (!options.shard) {
      err << "fenrik-batch: --shard needs K/N, whole numbers with 1 <= K <= N, not "
          << Quoted(*shard) << "\n";
      return kUsageError;
    }
  }
  CheckOptions check;
  std::string checkError;
  if (!ReadCheckOptions(line, check, checkError)) {
    err << "fenrik-batch: " << checkError << '\n';
    return kUsageError;
  }
  if (check.given != 0 && !check.StrengthGiven()) {
    err << "fenrik-batch: study checks the members only with --strength F; see "
           "fenrik-batch --help\n";
    return kUsageError;
  }
  // Each model's groups are its own: a member it lacks is passed over.
  if (check.StrengthGiven() && !ReadCheckParameters(check, std::nullopt, checkError)) {
    err << "fenrik-batch: " << checkError << '\n';
    return kUsageError;
  }
  const std::vector<std::string>& names = line.operands();
  // - stands for standard input, so it is no root, and stands alone.
  if (names.front() == "-") {
    err << "fenrik-batch: - is no OUTROOT (./- names a folder called -); see fenrik-batch "
           "--help\n";
    return kUsageError;
  }
  if (names.size() > 2 && std::find(names.begin() + 1, names.end(), "-") != names.end()) {
    err << "fenrik-batch: - reads the model names from standard input and comes alone "
           "after OUTROOT (./- names a file called -); see fenrik-batch --help\n";
    return kUsageError;
  }
  options.outRoot = names.front();
  if (names.size() == 2 && names[1] == "-") {
    if (!ReadModelNames(std::cin, options.models, err)) return kUsageError;
  } else {
    options.models.assign(names.begin() + 1, names.end());
  }
  options.progress = ::isatty(STDERR_FILENO) == 1;
  return Study(options, out, err,
               check.StrengthGiven() ? std::optional(check.parameters) : std::nullopt);
}

int RunMerge(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  const std::vector<std::string>& names = line.operands();
  return MergeShards(names.front(), {names.begin() + 1, names.end()}, out, err);
}

int RunCombine(const ParsedLine& line, std::ostream&, std::ostream& err) {
  const std::vector<std::string>& names = line.operands();
  if (names.size() % 2 == 0) {
    err << "fenrik-batch: " << UsageFaultText(line.command(), {UsageFault::Kind::kMissing, {}, {}})
        << '\n';
    return kUsageError;
  }
  std::vector<LoadCase> cases;
  for (std::size_t i = 1; i + 1 < names.size(); i += 2) {
    bool outOfRange = false;
    const std::optional<double> factor = SignedNumber(names[i], &outOfRange);
    if (!factor) {
      if (outOfRange)
        err << "fenrik-batch: the factor " << OutOfRangeText(names[i]) << '\n';
      else
        err << "fenrik-batch: a factor must be a decimal number, not " << Quoted(names[i]) << "\n";
      return kUsageError;
    }
    cases.push_back({*factor, names[i + 1]});
  }
  return Combine(names[0], cases, line.Has("--force"), err);
}

std::vector<Option> StudyOptionTable() {
  std::vector<Option> options{{.name = "-j", .value = "N"}, {.name = "--shard", .value = "K/N"}};
  for (const Option& option : CheckOptionTable(false)) options.push_back(option);
  return options;
}

}  // namespace

const Command& StudyCommand() {
  static const Command kCommand{
      .name = "study",
      .operands = "OUTROOT MODEL.dat...",
      .leastOperands = 2,
      .mostOperands = kAnyNumber,
      .needs = "OUTROOT and model files",
      .options = StudyOptionTable(),
      .help =
          "      Analyses every model as analyze does, each into a folder of its own,\n"
          "      OUTROOT/NNNN-NAME: NNNN its position in the list (four digits, more\n"
          "      when needed), NAME the file name without .dat (\"model\" when that\n"
          "      would be empty, . or ..; shortened to fit the file system, never\n"
          "      inside a UTF-8 character). With - alone in place of the models, their\n"
          "      names are read from standard input, one a line (a NUL byte in a line\n"
          "      is a usage error). N worker threads, by default one per processor;\n"
          "      the files do not depend on N. At most 64: a larger N is said on\n"
          "      standard error and 64 are used.\n"
          "      OUTROOT is locked while the study runs: another study of it waits up\n"
          "      to 5 seconds, then says \"Another study is using OUTROOT.\" and exits\n"
          "      1, changing nothing. An OUTROOT owned by another user (not root) is\n"
          "      refused. Inside it no link is followed: a model folder that is a\n"
          "      link, no folder or another user's is refused for that model with\n"
          "      its reason; a link in the place of a file written is replaced.\n"
          "      Then writes OUTROOT/summary.csv, one row per model in order: the\n"
          "      model file, the last status line message and its colour, the degree\n"
          "      of static indeterminacy, the largest displacement magnitude\n"
          "      sqrt(ux^2 + uz^2) and its node, the largest tension stress and the\n"
          "      largest compression stress with their members, the number of\n"
          "      members that buckle with the E0 the report echoes and that E0, and\n"
          "      the sums of the reactions in x and z at the supports. Numbers as the\n"
          "      report writes them, ties to the lowest node or member, CSV with CR LF;\n"
          "      the result fields are empty when the report has no results. A text\n"
          "      cell that begins with =, +, -, @, a tab or a CR gets a leading\n"
          "      apostrophe, so that no spreadsheet runs it as a formula.\n"
          "      When all models have the same nodes, members and supports, also\n"
          "      writes OUTROOT/envelope.csv: per member the largest tension and the\n"
          "      largest compression (force and stress) with the model giving each,\n"
          "      and whether any model marks it as buckling; per node the largest\n"
          "      displacement magnitude and its model. Otherwise one line on\n"
          "      standard output says why there is none.\n"
          "      With --strength F (and check's other options) every model's folder\n"
          "      gets its check.csv as check writes it, summary.csv three more\n"
          "      columns, largest ratio, in member and members that fail (also\n"
          "      those too slender below ratio 1), and envelope.csv per member the\n"
          "      largest ratio over the models and the model giving it.\n"
          "      With --shard K/N only the K-th of N slices of the list runs (the list\n"
          "      cut in N runs in order, as equal as can be), its folders numbered and\n"
          "      named as in the whole study, and OUTROOT/shard.txt records the slice\n"
          "      for merge; run every K from 1 to N, on one machine or many.\n"
          "      A progress line on standard error while it is a terminal.\n"
          "      Exit status: 2 when a model file cannot be read (the others still\n"
          "      run), else 1 when some model did not complete successfully, a file\n"
          "      could not be written, or OUTROOT was refused or locked, else 0.\n",
      .run = RunStudy,
  };
  return kCommand;
}

const Command& MergeCommand() {
  static const Command kCommand{
      .name = "merge",
      .operands = "OUTROOT SHARDROOT...",
      .leastOperands = 2,
      .mostOperands = kAnyNumber,
      .needs = "OUTROOT and the shards' roots",
      .options = {},
      .help =
          "      Joins the roots of the shards of one study (study --shard K/N, each\n"
          "      run on the same list with the same options, given in any order) into\n"
          "      OUTROOT/summary.csv and envelope.csv byte for byte as one study of the\n"
          "      whole list writes them, and prints what that study prints of its\n"
          "      envelope. The model folders stay in the shards' roots, named as in\n"
          "      the whole study (copy them into OUTROOT to have all in one place).\n"
          "      Refused, nothing written, when a root holds no shard or one changed\n"
          "      since, when the shards are of different lists or options, or when a\n"
          "      shard is missing or given twice. OUTROOT is locked as a study's.\n"
          "      Exit status: 2 refused; else the whole study's (2 when a model file\n"
          "      could not be read, 1 when some model did not complete successfully),\n"
          "      or 1 when a file could not be written or OUTROOT was refused or\n"
          "      locked.\n",
      .run = RunMerge,
  };
  return kCommand;
}

const Command& CombineCommand() {
  static const Command kCommand{
      .name = "combine",
      .operands = "NEW.dat F1 CASE1.dat [F2 CASE2.dat ...]",
      .leastOperands = 3,
      .mostOperands = kAnyNumber,
      .needs = "NEW.dat and pairs of a factor and a case",
      .options = {{.name = "--force"}},
      .help =
          "      Writes NEW.dat as Fenrik's Save would, with the nodes, members,\n"
          "      supports and E0 of the cases and the loads F1 x CASE1 + F2 x CASE2\n"
          "      + ... (each factor a decimal number, negative too, within the range\n"
          "      of a double). A load that is 0 in single precision gets no record.\n"
          "      Cases that differ in their nodes, members, supports or E0 are\n"
          "      refused with the first difference. A case's settlements,\n"
          "      temperature changes and misfits are factored with its loads and\n"
          "      summed by node direction or member (a sum of 0 is no action; a\n"
          "      member heated with two coefficients is refused); cases with\n"
          "      different springs or inclined rollers are another truss and are\n"
          "      refused. An existing non-empty NEW.dat is replaced only with\n"
          "      --force.\n"
          "      Exit status, as convert's: 0 done; 1 the model could not be\n"
          "      written; 2 a case cannot be read or the cases differ; 3 NEW.dat\n"
          "      exists and --force was not given.\n",
      .run = RunCombine,
  };
  return kCommand;
}

}  // namespace fenrik::batch
