// fenrik-batch: the analysis chain of Fenrik without windows, for scripts and
// checks.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combine.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/influence_command.h"
#include "apps/fenrik-batch/printable_text.h"
#include "apps/fenrik-batch/study.h"
#include "fenrik_build_info.h"
#include "model/atomic_file.h"
#include "model/number_reading.h"
#include "model/process_signals.h"

namespace {

// The caller picks the stream: standard output when the help was asked for, standard error when
// the command line was empty. The text is one literal joined from its pieces and takes nothing
// from the code, so an option, default or exit status that changes elsewhere must be changed here
// by hand.
void PrintHelp(std::ostream& out) {
  out << "Usage:\n"
         "  fenrik-batch analyze MODEL.dat OUTDIR\n"
         "      Reads MODEL.dat as Fenrik's Input does, writes it to OUTDIR/Truss_x.$$$\n"
         "      and analyses it into OUTDIR/Truss.csv, as Fenrik's Analyze does.\n"
         "      OUTDIR is created when missing. Every status line message is\n"
         "      printed in order, one a line, as \"black: TEXT\" or \"red: TEXT\".\n"
         "      Then reads OUTDIR/Truss.csv back, as Fenrik's results window does,\n"
         "      and writes the LaTeX pictures OUTDIR/Truss-1.tex and Truss-2.tex;\n"
         "      pictures are drawn only from a report that this run wrote, and a\n"
         "      report that cannot be read back is printed as a red line.\n"
         "      While it runs, OUTDIR is locked: another analyze or lists on it\n"
         "      waits up to 5 seconds, then prints \"red: Another analysis is\n"
         "      using this folder.\" and exits 1, changing nothing. A folder that\n"
         "      can be written but not read (-wx) cannot be locked and is refused:\n"
         "      \"red: This folder cannot be read, so it cannot be locked.\"\n"
         "      Exit status: 0 when the analysis completed successfully; 1 when\n"
         "      it ended on another message, the model, the report or the\n"
         "      pictures could not be written, the report could not be read\n"
         "      back, or OUTDIR was locked; 2 when MODEL.dat cannot be read.\n"
         "  fenrik-batch lists OUTDIR [--e0 VALUE]\n"
         "      Prints the three result lists of OUTDIR/Truss.csv one after the\n"
         "      other, as Fenrik's results window shows them: stresses, with (*)\n"
         "      after a member that buckles, axial forces, z displacements. Lines\n"
         "      end with CR LF. The buckling test uses E0 = VALUE (N/mm^2), by\n"
         "      default the modulus the report echoes. VALUE is digits with an\n"
         "      optional decimal point and an optional exponent (205000, 2.05E5,\n"
         "      .5), positive and finite; no sign, blank, hexadecimal, inf or nan.\n"
         "      Exit status: 0; 1 when OUTDIR is locked by another run for 5\n"
         "      seconds; 2 when the report cannot be read.\n"
         "  fenrik-batch convert OLD.dat NEW.dat [--force]\n"
         "      Reads OLD.dat in the older format (element records without a\n"
         "      second moment of area) and saves it as the current data file\n"
         "      NEW.dat, as Input then Save in Brisden do: every element gets the\n"
         "      second moment 3.333. An existing non-empty NEW.dat is replaced\n"
         "      only with --force. A file from which no node was read still\n"
         "      converts, with the warning \"no nodes were read from OLD.dat\".\n"
         "      Exit status: 0 done; 1 the model could not be written; 2 OLD.dat\n"
         "      cannot be read; 3 NEW.dat exists and --force was not given.\n"
         "  fenrik-batch study OUTROOT MODEL.dat... [-j N] [--strength F [--rule R]\n"
         "               [--safety NU] [--k K] [--max-slenderness LAMBDA]]\n"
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
         "      A progress line on standard error while it is a terminal.\n"
         "      Exit status: 2 when a model file cannot be read (the others still\n"
         "      run), else 1 when some model did not complete successfully, a file\n"
         "      could not be written, or OUTROOT was refused or locked, else 0.\n"
         "  fenrik-batch combine NEW.dat F1 CASE1.dat [F2 CASE2.dat ...] [--force]\n"
         "      Writes NEW.dat as Fenrik's Save would, with the nodes, members,\n"
         "      supports and E0 of the cases and the loads F1 x CASE1 + F2 x CASE2\n"
         "      + ... (each factor a decimal number, negative too, within the range\n"
         "      of a double). A load that is 0 in single precision gets no record.\n"
         "      Cases that differ in their nodes, members, supports or E0 are\n"
         "      refused with the first difference. An existing non-empty NEW.dat is\n"
         "      replaced only with --force.\n"
         "      Exit status, as convert's: 0 done; 1 the model could not be\n"
         "      written; 2 a case cannot be read or the cases differ; 3 NEW.dat\n"
         "      exists and --force was not given.\n"
         "  fenrik-batch influence MODEL.dat OUTDIR --path N1,N2,...,Nk [--direction x|z]\n"
         "               [--vehicle P1@D1,P2@D2,...] [--members LIST]\n"
         "      Influence lines of the deck N1..Nk (two or more distinct nodes in\n"
         "      use, in order; the position s is the distance travelled from N1): a\n"
         "      unit load, 1 N in +z (down) or +x with --direction x, at each path\n"
         "      node alone, the model's own loads ignored, its supports and members\n"
         "      checked and analysed as analyze does (a model analyze refuses, a\n"
         "      mechanism with what can move, is refused with its red line, nothing\n"
         "      written). The stiffness is factorised once. At a node supported in\n"
         "      the load's direction the load goes into the support: every ordinate\n"
         "      0 but that reaction, -1. Writes OUTDIR/influence.csv: a column per\n"
         "      path node (\"node 2 (s=3000)\"), a row per member force (N per N),\n"
         "      per reaction at a supported direction (N per N) and per path node's\n"
         "      displacement in the load's direction (mm per N). Between path nodes\n"
         "      every ordinate is linear (the deck hands a load to its two nodes).\n"
         "      --vehicle: axle loads P (N, positive) at offsets D (mm, the first 0,\n"
         "      increasing) behind the front axle, which travels from N1 until the\n"
         "      last axle has left Nk; writes OUTDIR/vehicle.csv: per quantity its\n"
         "      largest and smallest value and the front axle's position giving it,\n"
         "      found exactly at every position where an axle stands on a path node\n"
         "      or enters or leaves the path (both sides of such a jump; of equal\n"
         "      values the first position), then the axles. --members LIST (2,5,8)\n"
         "      keeps only those members' rows of vehicle.csv. Without --vehicle an\n"
         "      earlier vehicle.csv is removed. For the other direction of travel,\n"
         "      give the path reversed. Each file written is printed on a line.\n"
         "      Exit status as analyze's: 0 written; 1 refused, a file not written or\n"
         "      OUTDIR locked; 2 MODEL.dat cannot be read or a bad option (a path\n"
         "      node not in use, a bad offset list, a load not positive), with its\n"
         "      reason.\n"
         "  fenrik-batch check OUTDIR --strength F [--rule R] [--safety NU] [--k K]\n"
         "               [--max-slenderness LAMBDA]\n"
         "      Checks every member of OUTDIR/Truss.csv (read under OUTDIR's lock,\n"
         "      as lists reads it) against an allowable stress and writes\n"
         "      OUTDIR/check.csv (RFC 4180, CR LF, numbers as the report writes\n"
         "      them): member, section (empty), left node, right node, length (mm),\n"
         "      area (mm^2), second moment (mm^4), force (N), stress (N/mm^2),\n"
         "      slenderness K L / sqrt(I / A), allowable (N/mm^2), ratio |stress| /\n"
         "      allowable, governs (none, tension, compression, buckling,\n"
         "      slenderness), passes (yes when the ratio is at most 1). Prints one\n"
         "      line: \"All 13 members pass; largest ratio 0.93 in member 8\n"
         "      (buckling).\" or \"3 members fail: 8, 9, 10; ...\".\n"
         "      F is the yield or reference strength (N/mm^2). A tie may carry F/NU\n"
         "      (F/1.5 with aij); a strut what the rule R allows, with E = E/E0 x the\n"
         "      echoed E0 and Euler's stress s = pi^2 E I / (A (K L)^2):\n"
         "        euler    min(F, s) / NU (the default; with K = 1, NU = 1 and F\n"
         "                 above every s, a ratio exceeds 1 exactly for the members\n"
         "                 that lists marks with (*))\n"
         "        ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d\n"
         "                 chi F / NU on the flexural buckling curves after the\n"
         "                 European steel code (alpha 0.13, 0.21, 0.34, 0.49, 0.76)\n"
         "        aij      the long-term allowable compressive stress after Japanese\n"
         "                 steel design (NU not used)\n"
         "      The rules are formulas after the codes, not a code check: in-plane\n"
         "      buckling with the member's one second moment; connections and\n"
         "      out-of-plane buckling are the engineer's. A compressed member more\n"
         "      slender than LAMBDA fails. Defaults: NU 1, K 1. Numbers are written\n"
         "      in full and positive, as for --e0.\n"
         "      Exit status: 0 all members pass; 1 some fail, the report has no\n"
         "      results or its forces do not balance the loads (an unstable truss),\n"
         "      check.csv could not be written or OUTDIR is locked; 2 the report\n"
         "      cannot be read or an option is wrong.\n"
         "  fenrik-batch size MODEL.dat OUTDIR --sections TABLE.csv --strength F\n"
         "               [--rule R] [--safety NU] [--k K] [--group LIST]...\n"
         "               [--self-weight]\n"
         "      Fully stressed design: each group of members takes the lightest\n"
         "      section of TABLE.csv under which its members pass the check. A\n"
         "      table has the header \"name,A (mm^2),I (mm^4),mass (kg/m)\" (more\n"
         "      columns are ignored, lines beginning with # are comments); its\n"
         "      sections are ordered by mass, equal masses by area. --group LIST\n"
         "      (1-6, 7,9,11, or 1-6:0.9 with the group's own K) makes members share\n"
         "      a section; every member not named is a group of its own. Every group\n"
         "      starts at the lightest section; each analysis (run as analyze runs\n"
         "      it) gives each group the lightest section its members pass with\n"
         "      those forces, until none changes; then each group tries every\n"
         "      lighter section, lightest first, re-analysing, and keeps one under\n"
         "      which every member passes, until none can. A design that comes back\n"
         "      (the forces of an indeterminate truss can go round in a cycle) or\n"
         "      100 + 4 x groups analyses end the sizing with a line that says so\n"
         "      and the lightest passing design seen. A group that fails even with\n"
         "      the heaviest section is named (\"Members 7, 9, 11 fail even with\n"
         "      139.8x4.5 (ratio 1.4).\") and keeps it. --self-weight adds the\n"
         "      current sections' weights to the loads of every analysis, as\n"
         "      self-weight makes them. Writes OUTDIR/sized.dat (the model with each\n"
         "      member's A and I from its section, as Save writes it), the design's\n"
         "      Truss.csv and pictures, OUTDIR/check.csv with the sections named,\n"
         "      and OUTDIR/sizing.csv (per analysis: number, total mass (kg),\n"
         "      largest ratio, members that fail, groups changed). Prints the total\n"
         "      mass of the members (sum of mass x length) and the check's line.\n"
         "      Exit status: 0 every member passes; 1 some fail, an analysis did\n"
         "      not complete, a file could not be written or OUTDIR is locked; 2\n"
         "      MODEL.dat or TABLE.csv cannot be read or an option is wrong.\n"
         "  fenrik-batch self-weight MODEL.dat NEW.dat [--sections TABLE.csv]\n"
         "               [--density RHO] [--force]\n"
         "      Writes NEW.dat, the same truss whose only loads are its members'\n"
         "      weights, g m L / 1000 N each (g = 9.80665 m/s^2, L in mm), half at\n"
         "      each end node in +z (down): m is the mass per metre of the section\n"
         "      of TABLE.csv that has the member's A and I (to 15 significant\n"
         "      digits), else RHO x A x 1e-6 (RHO in kg/m^3, by default 7850).\n"
         "      combine adds the case to others. A share at a node fixed in z goes\n"
         "      straight into its support and is not written; prints the total\n"
         "      weight and each such share with its node. An existing non-empty\n"
         "      NEW.dat is replaced only with --force.\n"
         "      Exit status: 0 done; 1 NEW.dat could not be written; 2 MODEL.dat or\n"
         "      TABLE.csv cannot be read, the model has a fault or an option is\n"
         "      wrong; 3 NEW.dat exists and --force was not given.\n"
         "  Where a file name is expected, an argument beginning with -- is a usage\n"
         "  error (exit status 2). Output that cannot be written (a full disc) is\n"
         "  said on standard error and makes the exit status 1.\n"
         "  fenrik-batch --help\n"
         "      Shows this text.\n"
         "  fenrik-batch --version\n"
         "      Shows the version.\n";
}

// A number written in full (truss::ReadFullNumber) without a sign; one that
// a double cannot hold sets outOfRange.
std::optional<double> UnsignedDecimal(std::string_view text, bool* outOfRange = nullptr) {
  // An empty result has two causes, a text that is no number and a number that does not fit, and
  // only outOfRange tells them apart. It is set to true but never to false, so the caller must
  // start it as false; a null pointer means the caller does not ask.
  const truss::FullNumber number = truss::ReadFullNumber(text, truss::Signs::kNone);
  if (outOfRange && number.kind == truss::FullNumber::Kind::kOutOfRange) *outOfRange = true;
  if (!number) return std::nullopt;
  return number.value;
}

// What a number out of a double's range is said to be.
std::string OutOfRangeText(const std::string& text) {
  // Needs a text already found to be out of range. For such a text strtod gives an infinity when
  // it is too large and 0 or a tiny value when it is too small, so 1 separates the two: 1e400 is
  // larger than a double holds, 1e-400 too small. The absolute value is for factors, which may
  // carry a minus sign: -1e400 is large too.
  const bool large = std::fabs(std::strtod(text.c_str(), nullptr)) >= 1;
  return "\"" + fenrik::batch::Printable(text) + "\" is out of range (" +
         (large ? "larger than a double holds" : "too small for a double, yet not 0") + ")";
}

// A modulus: a number written in full, and positive.
std::optional<double> ModulusArgument(const std::string& text, bool* outOfRange) {
  const std::optional<double> value = UnsignedDecimal(text, outOfRange);
  // Zero is a well-formed number but no modulus. It is refused here with outOfRange left as it
  // was, so the caller reports it like a text that is no number.
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

// Where a file name is expected, an argument that looks like an option is a
// slip (a forgotten name before --force), not a file to create.
bool LooksLikeAnOption(const std::string& argument) { return argument.starts_with("--"); }

// A factor: a number written in full, with one optional sign.
std::optional<double> DecimalArgument(const std::string& text, bool* outOfRange) {
  // Unlike a modulus, a factor may be negative or 0: -1 takes a case away and 0 cancels its loads.
  // As in UnsignedDecimal, outOfRange is only ever set to true.
  const truss::FullNumber number = truss::ReadFullNumber(text, truss::Signs::kOne);
  if (outOfRange && number.kind == truss::FullNumber::Kind::kOutOfRange) *outOfRange = true;
  if (!number) return std::nullopt;
  return number.value;
}

// False, with the usage error said, for an option where a file name belongs.
bool FileNameArgument(const std::string& name) {
  // The message is printed here, so a caller just returns the usage error and adds no words. Only
  // two leading dashes count: a lone - passes, and StudyCommand deals with it.
  if (!LooksLikeAnOption(name)) return true;
  std::cerr << "fenrik-batch: " << fenrik::batch::Printable(name)
            << " stands where a file name belongs; see fenrik-batch --help\n";
  return false;
}

// args[0] is the command's name. The arguments are first sorted into options and names and then
// judged as a whole, so options may stand before, between or after the names.
int StudyCommand(const std::vector<std::string>& args) {
  fenrik::batch::StudyOptions options;
  // hardware_concurrency may return 0 when the number of processors is not known; a study still
  // needs one thread.
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> names;
  fenrik::batch::CheckOptions check;
  std::string checkError;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-j") {
      int n = 0;
      // A -j at the end of the line has no value. The empty text then fails the parse below and
      // gets the same message, with "" in it.
      const std::string text = i + 1 < args.size() ? args[i + 1] : "";
      // from_chars accepts neither a leading blank nor a plus sign and reports a number too large
      // for an int. It stops at the first character it cannot use, so the end must be checked as
      // well: 4x yields 4 with the x left over and is refused. -2 parses, and fails as less than
      // 1.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (error != std::errc() || end != text.data() + text.size() || n < 1) {
        std::cerr << "fenrik-batch: -j needs a whole number of threads, 1 or more, not \""
                  << fenrik::batch::Printable(text) << "\"\n";
        return fenrik::batch::kUsageError;
      }
      // Too many threads is no error: with a limit of 64, -j 100 is announced on standard error
      // and runs with 64.
      if (n > fenrik::batch::kMostStudyThreads) {
        std::cerr << "fenrik-batch: -j " << n << ": a study runs at most "
                  << fenrik::batch::kMostStudyThreads << " threads; it uses "
                  << fenrik::batch::kMostStudyThreads << "\n";
        n = fenrik::batch::kMostStudyThreads;
      }
      options.threads = n;
      // Steps over the number, which would otherwise be taken for a name in the next turn. The
      // branch below has no such step, because TakeCheckOption advances i itself.
      ++i;
    } else if (const fenrik::batch::OptionTaken taken =
                   fenrik::batch::TakeCheckOption(args, i, check, checkError);
               taken != fenrik::batch::OptionTaken::kNotMine) {
      // An option that was recognised but has a bad value ends the command at once, with the
      // reason TakeCheckOption left in checkError. kTaken needs no action here, since the value is
      // already in check.
      if (taken == fenrik::batch::OptionTaken::kWrong) {
        std::cerr << "fenrik-batch: " << checkError << '\n';
        return fenrik::batch::kUsageError;
      }
    } else {
      // Whatever is no known option is kept as a name, even with leading dashes. A mistyped option
      // is therefore caught later, by the FileNameArgument loop.
      names.push_back(args[i]);
    }
  }
  // This comes before the tests below, which use names.front() and names[1].
  if (names.size() < 2) {
    std::cerr << "fenrik-batch: study needs OUTROOT and model files; see fenrik-batch --help\n";
    return fenrik::batch::kUsageError;
  }
  // Options such as --rule or --k only shape a check that --strength starts. Given alone they
  // would have no effect, so they are refused rather than ignored. Past this point, check.given is
  // either 0 or includes the strength.
  if (check.given != 0 && !check.StrengthGiven()) {
    std::cerr << "fenrik-batch: study checks the members only with --strength F; see "
                 "fenrik-batch --help\n";
    return fenrik::batch::kUsageError;
  }
  for (const std::string& name : names)
    if (!FileNameArgument(name)) return fenrik::batch::kUsageError;
  // - stands for standard input, so it is no root, and stands alone.
  if (names.front() == "-") {
    std::cerr << "fenrik-batch: - is no OUTROOT (./- names a folder called -); see fenrik-batch "
                 "--help\n";
    return fenrik::batch::kUsageError;
  }
  // Two names with - as the second is the form that reads standard input, so only longer lists are
  // searched. The search starts after OUTROOT, which has just been tested.
  if (names.size() > 2 && std::find(names.begin() + 1, names.end(), "-") != names.end()) {
    std::cerr << "fenrik-batch: - reads the model names from standard input and comes alone "
                 "after OUTROOT (./- names a file called -); see fenrik-batch --help\n";
    return fenrik::batch::kUsageError;
  }
  options.outRoot = names.front();
  if (names.size() == 2 && names[1] == "-") {
    // Counts every line read, blank ones too, so that the number in the message is the one an
    // editor shows.
    std::size_t number = 0;
    for (std::string line; std::getline(std::cin, line);) {
      ++number;
      // A list saved with CR LF line ends leaves a CR on each line, which would otherwise become
      // part of the file name.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // No file name holds a NUL byte: the line would name another file.
      if (line.find('\0') != std::string::npos) {
        std::cerr << "fenrik-batch: line " << number
                  << " of standard input holds a NUL byte, which no file name holds\n";
        return fenrik::batch::kUsageError;
      }
      // Blank lines are skipped and give no model, so they do not use up a position in the list. A
      // name read here is taken as it stands: the test for leading dashes covers the command line
      // only.
      if (!line.empty()) options.models.push_back(line);
    }
    // An empty input, or one with blank lines only, is treated like a command line without models.
    if (options.models.empty()) {
      std::cerr << "fenrik-batch: no model file names on standard input\n";
      return fenrik::batch::kUsageError;
    }
  } else {
    // The first name is OUTROOT; all the others are models, in the order given, with repeated
    // names kept.
    options.models.assign(names.begin() + 1, names.end());
  }
  // With standard error sent to a file or a pipe, no progress is asked for, so a log holds
  // messages only.
  options.progress = ::isatty(STDERR_FILENO) == 1;
  // Without a strength the study gets no parameters at all, not default ones, and that is how it
  // knows to leave the check out.
  return fenrik::batch::Study(
      options, std::cout, std::cerr,
      check.StrengthGiven() ? std::optional(check.parameters) : std::nullopt);
}

// The arguments are taken by value because --force is removed from them. args.back() is always
// there, since args[0] holds the command's name.
int CombineCommand(std::vector<std::string> args) {
  // --force counts only as the last argument. Anywhere else it lands where a factor or a file name
  // belongs, or upsets the pairs, and ends as a usage error.
  const bool force = args.back() == "--force";
  if (force) args.pop_back();
  // The name, NEW.dat and one pair make 4 arguments, and each further pair adds 2, so the count
  // must be even. Five arguments mean a factor without its case.
  if (args.size() < 4 || args.size() % 2 != 0) {
    std::cerr << "fenrik-batch: combine needs NEW.dat and pairs of a factor and a case; see "
                 "fenrik-batch --help\n";
    return fenrik::batch::kUsageError;
  }
  if (!FileNameArgument(args[1])) return fenrik::batch::kUsageError;
  std::vector<fenrik::batch::LoadCase> cases;
  // Factors stand at even positions and their cases right after them: args[2] goes with args[3],
  // args[4] with args[5]. All pairs are parsed before Combine opens a file.
  for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
    if (!FileNameArgument(args[i + 1])) return fenrik::batch::kUsageError;
    // Declared inside the loop so that it starts as false for each factor; DecimalArgument would
    // not clear it.
    bool outOfRange = false;
    const std::optional<double> factor = DecimalArgument(args[i], &outOfRange);
    if (!factor) {
      if (outOfRange)
        std::cerr << "fenrik-batch: the factor " << OutOfRangeText(args[i]) << '\n';
      else
        std::cerr << "fenrik-batch: a factor must be a decimal number, not \""
                  << fenrik::batch::Printable(args[i]) << "\"\n";
      return fenrik::batch::kUsageError;
    }
    // A case named twice is kept twice and its loads add up: factors 1 and 0.5 on the same file
    // give 1.5 times its loads.
    cases.push_back({*factor, args[i + 1]});
  }
  return fenrik::batch::Combine(args[1], cases, force, std::cerr);
}

// args begins with the command, without the program's name. A branch that recognises its command
// returns that command's exit status; a command with the wrong number of arguments can fall
// through to the last message.
int RunCommand(const std::vector<std::string>& args) {
  // A missing command is a mistake, so the help goes to standard error with a failing status.
  // Below, where it was asked for, it goes to standard output with status 0. This test also makes
  // args[0] valid for the rest.
  if (args.empty()) {
    PrintHelp(std::cerr);
    return fenrik::batch::kUsageError;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintHelp(std::cout);
    return 0;
  }
  if (args[0] == "--version") {
    // The version is joined to the text at compile time, so FENRIK_VERSION must be a string
    // literal.
    std::cout << "fenrik-batch " FENRIK_VERSION "\n";
    return 0;
  }
  // Must come after --help, -h and --version, which begin with a dash too and would be called
  // unknown here.
  if (args[0].starts_with('-')) {
    std::cerr << "fenrik-batch: unknown option " << fenrik::batch::Printable(args[0])
              << "; see fenrik-batch --help\n";
    return fenrik::batch::kUsageError;
  }
  // Positions past the end are passed over, because the number of arguments is judged only later.
  // The first bad name stops the loop, so one message is printed, not several.
  const auto fileNames = [&args](std::initializer_list<std::size_t> at) {
    for (const std::size_t i : at)
      if (i < args.size() && !FileNameArgument(args[i])) return false;
    return true;
  };
  // This runs before the argument counts are tested. In "convert OLD.dat --force" the count of 3
  // is right, and without this test a file called --force would be written. For lists only the
  // folder is tested, as its next argument may rightly be --e0. The other commands look at their
  // own arguments.
  if ((args[0] == "analyze" && !fileNames({1, 2})) || (args[0] == "lists" && !fileNames({1})) ||
      (args[0] == "convert" && !fileNames({1, 2})))
    return fenrik::batch::kUsageError;
  if (args[0] == "analyze" && args.size() == 3)
    return fenrik::batch::Analyze(args[1], args[2], std::cout, std::cerr);
  if (args[0] == "lists" && (args.size() == 2 || (args.size() == 4 && args[2] == "--e0"))) {
    // Stays empty when --e0 is not given, which leaves the choice of modulus to Lists.
    std::optional<double> e0;
    if (args.size() == 4) {
      // ModulusArgument never clears this, so it must start as false. It decides between the two
      // messages below.
      bool outOfRange = false;
      e0 = ModulusArgument(args[3], &outOfRange);
      if (!e0) {
        if (outOfRange)
          std::cerr << "fenrik-batch: --e0 " << OutOfRangeText(args[3]) << '\n';
        else
          std::cerr << "fenrik-batch: --e0 needs a number, not \""
                    << fenrik::batch::Printable(args[3]) << "\"\n";
        return fenrik::batch::kUsageError;
      }
    }
    return fenrik::batch::Lists(args[1], e0, std::cout, std::cerr);
  }
  // The condition has already shown that a fourth argument can only be --force, so the count alone
  // serves as the force flag in the call.
  if (args[0] == "convert" && (args.size() == 3 || (args.size() == 4 && args[3] == "--force")))
    return fenrik::batch::Convert(args[1], args[2], args.size() == 4, std::cerr);
  // These two get the whole list, with the command's name at index 0, and count from there. The
  // commands below get only what follows the name.
  if (args[0] == "study") return StudyCommand(args);
  if (args[0] == "combine") return CombineCommand(args);
  // The braces build a new vector from the two iterators: everything after the command's name, or
  // an empty one when nothing follows. Checking the number and form of the arguments is then left
  // to the command.
  if (args[0] == "check")
    return fenrik::batch::Check({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (args[0] == "size")
    return fenrik::batch::Size({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (args[0] == "self-weight")
    return fenrik::batch::SelfWeight({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (args[0] == "influence")
    return fenrik::batch::Influence({args.begin() + 1, args.end()}, std::cout, std::cerr);
  // Reached by an unknown command, and by analyze, lists or convert with the wrong number of
  // arguments or an unexpected option, hence the two causes in one message.
  std::cerr << "fenrik-batch: unknown command or wrong arguments; see fenrik-batch --help\n";
  return fenrik::batch::kUsageError;
}

// Flushes and closes standard output: output that did not reach its file (a
// full disc, a closed pipe) is a failure, not a success with nothing written.
bool OutputWritten() {
  // The order follows the path of the bytes: first out of the C++ stream, then out of the C
  // buffer, then the close. Each step can show a failure that the one before did not. The first
  // error found is the one reported.
  std::cout.flush();
  bool written = true;
  int error = 0;
  if (std::fflush(stdout) != 0) written = false, error = errno;
  // A stream that failed earlier keeps the reason in errno: nothing since
  // has set it.
  if (written && !std::cout) written = false, error = errno != 0 ? errno : EIO;
  // The close runs even after a failure, since it stands before the test of written. Some file
  // systems report a full disc only here. Nothing may be written to standard output after this.
  if (std::fclose(stdout) != 0 && written) written = false, error = errno;
  if (!written)
    std::cerr << "fenrik-batch: "
              << truss::FileFailureText(truss::FileAction::kWrite, "the output",
                                        truss::SystemFailure(error))
              << '\n';
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  // Both calls come before RunCommand, so they are done before any command reads a file or a study
  // starts its threads.
  truss::InstallProcessSignals();
  truss::NoteUmaskAtStart();  // no other thread yet
  int code = 0;
  try {
    // argv[0], the program's name, is left out, so args[0] is the command.
    code = RunCommand(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    // Memory running out, say: said and failed, never an abort.
    std::cerr << "fenrik-batch: " << e.what() << '\n';
    // An exception has no exit status of its own and counts as a plain failure. Control goes on
    // below, so that output printed before it is still flushed and checked.
    code = fenrik::batch::kFailed;
  }
  // OutputWritten stands first because it does the flushing and closing: with the operands
  // swapped, && would skip it whenever a command had failed. The test of code keeps a more telling
  // status, so a 2 for an unreadable input is not turned into a 1.
  if (!OutputWritten() && code == 0) code = fenrik::batch::kFailed;
  std::cerr.flush();
  // If even standard error cannot be written there is nowhere left to say so, and the exit status
  // alone tells it. Again only a 0 is replaced.
  if (std::fflush(stderr) != 0 && code == 0) code = fenrik::batch::kFailed;
  return code;
}
