// fenrik-batch modes and buckling: options, the model or the report read,
// the eigenproblems of the design library, and their files and lines.
#include "apps/fenrik-batch/modes_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/option_values.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/buckling.h"
#include "design/modes.h"
#include "design/modes_file.h"
#include "design/section_table.h"
#include "model/analysed_model.h"
#include "model/file_failure.h"
#include "model/work_folder_lock.h"
#include "results/results_data.h"

namespace fenrik::batch {
namespace {

namespace design = truss::design;

int Usage(std::ostream& err, const char* command, const std::string& reason) {
  err << "fenrik-batch: " << command << ": " << reason << "; see fenrik-batch --help\n";
  return kUsageError;
}

// "NODE:KG", the mass positive and finite.
std::optional<design::NodeMass> NodeMassOf(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::optional<int> node = CountOf(text.substr(0, colon));
  const std::optional<double> mass = PositiveNumber(text.substr(colon + 1));
  if (!node || !mass) return std::nullopt;
  return design::NodeMass{*node, *mass};
}

// A figure as the printed lines give it: four significant digits.
std::string Short(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

void CreateFolder(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) return;
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
}

bool Write(const std::string& path, const std::string& text, truss::FileSystem& fs,
           std::ostream& out, std::ostream& err) {
  const truss::WriteResult written = truss::WriteFileAtomically(path, text, fs);
  if (written) {
    out << path << '\n';
    return true;
  }
  err << "fenrik-batch: "
      << truss::FileFailureText(truss::FileAction::kWrite, path, written.failure) << '\n';
  return false;
}

struct ModesOptions {
  std::string model, outDir;
  design::ModesRequest request;
  std::optional<std::string> table;
  bool countGiven = false;
};

std::optional<ModesOptions> ParseModes(const std::vector<std::string>& args, std::ostream& err) {
  ModesOptions o;
  std::vector<std::string> names;
  bool densityGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--mass-per-load") {
      o.request.massPerLoad = true;
      continue;
    }
    const bool takesValue =
        a == "--modes" || a == "--mass" || a == "--sections" || a == "--density";
    if (!takesValue) {
      if (a.starts_with("--")) {
        Usage(err, "modes", "unknown option " + Printable(a));
        return std::nullopt;
      }
      names.push_back(a);
      continue;
    }
    if (i + 1 == args.size()) {
      Usage(err, "modes", a + " needs a value");
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if ((a == "--modes" && o.countGiven) || (a == "--sections" && o.table) ||
        (a == "--density" && densityGiven)) {
      Usage(err, "modes", a + " is given twice");
      return std::nullopt;
    }
    if (a == "--modes") {
      const std::optional<int> count = CountOf(value);
      if (!count) {
        Usage(err, "modes",
              "--modes needs a whole number of 1 or more, not \"" + Printable(value) + "\"");
        return std::nullopt;
      }
      o.request.count = *count;
      o.countGiven = true;
    } else if (a == "--mass") {
      const std::optional<design::NodeMass> mass = NodeMassOf(value);
      if (!mass) {
        Usage(err, "modes",
              "--mass needs NODE:KG, a node number and a positive mass in kg, not \"" +
                  Printable(value) + "\"");
        return std::nullopt;
      }
      o.request.nodeMasses.push_back(*mass);
    } else if (a == "--sections") {
      o.table = value;
    } else {
      const std::optional<double> density = PositiveNumber(value);
      if (!density) {
        Usage(err, "modes", NumberOptionError("--density", value));
        return std::nullopt;
      }
      o.request.density = *density;
      densityGiven = true;
    }
  }
  if (names.size() != 2) {
    Usage(err, "modes", "needs MODEL.dat and OUTDIR");
    return std::nullopt;
  }
  o.model = names[0];
  o.outDir = names[1].empty() ? "." : names[1];
  return o;
}

// The model as analyze analyses it. kDone, or kUnreadableInput said on err.
int ReadTruss(const std::string& path, truss::TrussModel& model, std::ostream& err) {
  truss::AnalysedModelRead read = truss::ReadAnalysedModel(path);
  if (read) {
    model = std::move(read.model);
    return kDone;
  }
  err << "fenrik-batch: "
      << (read.unreadable
              ? truss::FileFailureText(truss::FileAction::kRead, Printable(path), read.message)
              : Printable(path) + ": " + read.message)
      << '\n';
  return kUnreadableInput;
}

struct BucklingOptions {
  std::string outDir;
  design::BucklingRequest request;
};

std::optional<BucklingOptions> ParseBuckling(const std::vector<std::string>& args,
                                             std::ostream& err) {
  BucklingOptions o;
  std::vector<std::string> names;
  bool countGiven = false, kGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--modes" && a != "--k") {
      if (a.starts_with("--")) {
        Usage(err, "buckling", "unknown option " + Printable(a));
        return std::nullopt;
      }
      names.push_back(a);
      continue;
    }
    if (i + 1 == args.size()) {
      Usage(err, "buckling", a + " needs a value");
      return std::nullopt;
    }
    const std::string& value = args[++i];
    bool& given = a == "--modes" ? countGiven : kGiven;
    if (given) {
      Usage(err, "buckling", a + " is given twice");
      return std::nullopt;
    }
    given = true;
    if (a == "--modes") {
      const std::optional<int> count = CountOf(value);
      if (!count) {
        Usage(err, "buckling",
              "--modes needs a whole number of 1 or more, not \"" + Printable(value) + "\"");
        return std::nullopt;
      }
      o.request.count = *count;
    } else {
      const std::optional<double> k = PositiveNumber(value);
      if (!k) {
        Usage(err, "buckling", NumberOptionError("--k", value));
        return std::nullopt;
      }
      o.request.k = *k;
    }
  }
  if (names.size() != 1) {
    Usage(err, "buckling", "needs OUTDIR");
    return std::nullopt;
  }
  o.outDir = names[0].empty() ? "." : names[0];
  return o;
}

// The truss a report describes, with its loads, for the stiffness and the
// balance of its forces.
truss::TrussModel ReportedTruss(const truss::ResultsData& data) {
  truss::TrussModel model;
  model.nodeCount = data.nodeCount;
  model.elementCount = data.elementCount;
  model.e0 = data.reportE0;
  model.nodes = data.nodes;
  model.elements = data.elements;
  model.fixed = data.fixed;
  model.fixedCount = static_cast<std::int16_t>(data.fixed.size());
  for (const truss::ResultLoad& f : data.forces)
    model.forces.push_back({f.node, f.direction, f.value});
  model.forceCount = static_cast<std::int16_t>(model.forces.size());
  // The springs and inclined rollers hold the truss as they held it.
  model.actions = data.actions;
  return model;
}

void PrintBucklingLines(const design::BucklingOutcome& outcome, std::ostream& out) {
  if (outcome.members.empty()) {
    out << "No member is compressed, so the loads cannot buckle the truss.\n";
    return;
  }
  if (outcome.modes.empty()) {
    out << "No positive critical load factor: no compressed member softens a free direction.\n";
  } else {
    const double alpha = outcome.modes.front().factor;
    out << "Elastic critical load factor alpha_cr " << Short(alpha)
        << (alpha >= design::kFirstOrderFactor ? " (at least 10)" : " (below 10)") << ".\n";
  }
  for (const design::MemberFactor& m : outcome.members)
    if (m.member == outcome.governingMember)
      out << "Smallest Euler factor of a member " << Short(m.factor) << " in member " << m.member
          << " (N_cr " << Short(m.criticalForce) << " N).\n";
  out << "Critical load factor of the truss " << Short(outcome.CriticalFactor()) << ": "
      << (outcome.MemberGoverns() ? "member " + std::to_string(outcome.governingMember) + " governs"
                                  : std::string("the whole truss governs"))
      << ".\n";
}

}  // namespace

int Modes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          truss::FileSystem& fs) {
  const std::optional<ModesOptions> options = ParseModes(args, err);
  if (!options) return kUnreadableInput;
  const ModesOptions& o = *options;
  truss::TrussModel model;
  if (const int read = ReadTruss(o.model, model, err); read != kDone) return read;
  std::optional<design::SectionTable> table;
  if (const int read = ReadOptionalSectionTable(o.table, table, err); read != kDone) return read;
  design::ModesRequest request = o.request;
  request.table = table ? &*table : nullptr;
  const design::ModesOutcome outcome = design::ComputeModes(model, request);
  switch (outcome.fault) {
    case design::ModesFault::kNone:
      break;
    case design::ModesFault::kStiffness:
      out << "red: " << design::ModesFaultText(outcome, model) << '\n';
      return kFailed;
    case design::ModesFault::kMassNode:
      return Usage(err, "modes", "--mass: " + design::ModesFaultText(outcome, model));
    case design::ModesFault::kUpwardLoad:
    case design::ModesFault::kMassless:
    case design::ModesFault::kEigen:
      err << "fenrik-batch: " << Printable(o.model) << ": "
          << design::ModesFaultText(outcome, model) << "; nothing is written.\n";
      return kFailed;
  }

  CreateFolder(o.outDir);
  const truss::WorkFolderLock lock(o.outDir);
  if (!lock) {
    out << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }
  if (!Write(o.outDir + "/" + design::kModesFileName,
             design::ModesCsv(outcome.modes, model.nodeCount), fs, out, err))
    return kFailed;
  if (o.countGiven && o.request.count > outcome.freeDirections)
    out << "The truss has " << outcome.freeDirections << " free directions, so "
        << outcome.freeDirections << " modes.\n";
  const design::Mode& first = outcome.modes.front();
  out << "First natural frequency " << Short(first.frequency) << " Hz (period "
      << Short(first.period) << " s); mass " << Short(outcome.totalMass) << " kg.\n";
  out.flush();
  return kDone;
}

int Buckling(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             truss::FileSystem& fs) {
  const std::optional<BucklingOptions> options = ParseBuckling(args, err);
  if (!options) return kUnreadableInput;
  const BucklingOptions& o = *options;
  const truss::WorkFolderLock lock(o.outDir);
  if (!lock) {
    out << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }
  const std::string reportPath = o.outDir + "/Truss.csv";
  const std::string csvPath = o.outDir + "/" + design::kBucklingFileName;
  const truss::ResultsReadResult read =
      truss::ReadResultsFile(reportPath, truss::kFileFormatCapacity);
  if (!read) {
    err << "fenrik-batch: " << truss::ReportFaultText(read.fault, Printable(reportPath)) << '\n';
    return kUnreadableInput;
  }
  const truss::TrussModel model = ReportedTruss(read.data);
  std::vector<double> forces;
  for (const truss::MemberResult& m : read.data.members) forces.push_back(m.axialForce);
  const design::BucklingOutcome outcome = design::ComputeBuckling(model, forces, o.request);
  if (!outcome) {
    err << "fenrik-batch: " << Printable(reportPath) << ": "
        << design::BucklingFaultText(outcome, model) << "; no factor is found.\n";
    std::error_code error;
    if (std::filesystem::is_regular_file(csvPath, error) &&
        !std::filesystem::remove(csvPath, error))
      err << "fenrik-batch: Cannot remove " << csvPath << ": " << error.message() << '\n';
    return kFailed;
  }
  if (!Write(csvPath, design::BucklingCsv(outcome.modes, model.nodeCount), fs, out, err))
    return kFailed;
  PrintBucklingLines(outcome, out);
  out.flush();
  return kDone;
}

namespace {

int RunModes(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return Modes(line.arguments(), out, err);
}

int RunBuckling(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return Buckling(line.arguments(), out, err);
}

}  // namespace

const Command& ModesCommand() {
  static const Command kCommand{
      .name = "modes",
      .operands = "MODEL.dat OUTDIR",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs = "MODEL.dat and OUTDIR",
      .options = {{.name = "--modes", .value = "N"},
                  {.name = "--mass", .value = "NODE:KG", .repeatable = true},
                  {.name = "--mass-per-load"},
                  {.name = "--sections", .value = "TABLE.csv"},
                  {.name = "--density", .value = "RHO"}},
      .help =
          "      The truss's natural frequencies and mode shapes: K phi = omega^2 M phi\n"
          "      on its free directions, the model read and checked as analyze does\n"
          "      (a model it refuses, a mechanism, is refused with its red line). M is\n"
          "      lumped at the nodes: each member's own mass (as self-weight takes it:\n"
          "      the section of TABLE.csv with its A and I, else RHO x A) half at each\n"
          "      end in x and z, plus KG at NODE (repeatable), plus with\n"
          "      --mass-per-load each node's z load / g. Supported directions carry no\n"
          "      mass. Writes OUTDIR/modes.csv, the N lowest modes (by default 6, at\n"
          "      most one per free direction): mode, frequency (Hz), period (s), the\n"
          "      effective mass in x and in z (% of the free mass in that direction),\n"
          "      then each node's x and z, the largest component 1 mm. Prints the file\n"
          "      and the first frequency.\n"
          "      Exit status: 0 written; 1 refused (a mechanism, a free direction with\n"
          "      no mass, an upward load as mass), not written or OUTDIR locked; 2\n"
          "      MODEL.dat or TABLE.csv cannot be read or an option is wrong (a mass\n"
          "      not positive, a node not in use, N not a whole number of 1 or more).\n",
      .run = RunModes,
  };
  return kCommand;
}

const Command& BucklingCommand() {
  static const Command kCommand{
      .name = "buckling",
      .operands = "OUTDIR",
      .leastOperands = 1,
      .mostOperands = 1,
      .needs = "OUTDIR",
      .options = {{.name = "--modes", .value = "N"}, {.name = "--k", .value = "K"}},
      .help =
          "      The elastic critical load factor of the analysed loads: the smallest\n"
          "      positive alpha for which K + alpha KG is singular, KG the geometric\n"
          "      stiffness of OUTDIR/Truss.csv's member forces (N/L across each\n"
          "      member). Writes OUTDIR/buckling.csv, the N lowest factors (default 6),\n"
          "      smallest first: mode, alpha, then each node's x and z of the shape,\n"
          "      the largest component 1 mm; the header alone when no factor is\n"
          "      positive. Prints alpha_cr and whether it is at least 10, the smallest\n"
          "      Euler factor of a compressed member alone (N_cr / |N| with K, by\n"
          "      default 1) and the smaller of the two as the truss's critical factor.\n"
          "      alpha_cr is a linear bifurcation estimate, no nonlinear analysis.\n"
          "      A report whose forces do not balance its loads (an unstable truss) is\n"
          "      refused and an earlier buckling.csv removed.\n"
          "      Exit status: 0 written; 1 refused, not written or OUTDIR locked; 2\n"
          "      the report cannot be read or an option is wrong.\n",
      .run = RunBuckling,
  };
  return kCommand;
}

}  // namespace fenrik::batch
