// The command lines of analyze, lists, actions and convert: the analysis chain's
// commands, read into their requests.
#include <optional>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/option_values.h"

namespace fenrik::batch {
namespace {

int RunAnalyze(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return Analyze(line.operands()[0], line.operands()[1], out, err);
}

int RunLists(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  std::optional<double> e0;
  if (const std::string* value = line.Value("--e0")) {
    bool outOfRange = false;
    e0 = PositiveNumber(*value, &outOfRange);
    if (!e0) {
      err << "fenrik-batch: --e0 "
          << (outOfRange ? OutOfRangeText(*value) : "needs a number, not " + Quoted(*value))
          << '\n';
      return kUsageError;
    }
  }
  return Lists(line.operands()[0], e0, out, err);
}

int RunActions(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return PrintActions(line.operands()[0], out, err);
}

int RunConvert(const ParsedLine& line, std::ostream&, std::ostream& err) {
  return Convert(line.operands()[0], line.operands()[1], line.Has("--force"), err);
}

}  // namespace

const Command& AnalyzeCommand() {
  static const Command kCommand{
      .name = "analyze",
      .operands = "MODEL.dat OUTDIR",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs = "MODEL.dat and OUTDIR",
      .options = {},
      .help =
          "      Reads MODEL.dat as Fenrik's Input does, writes it to OUTDIR/Truss_x.$$$\n"
          "      and analyses it into OUTDIR/Truss.csv, as Fenrik's Analyze does.\n"
          "      OUTDIR is created when missing. Every status line message is\n"
          "      printed in order, one a line, as \"black: TEXT\" or \"red: TEXT\".\n"
          "      Then reads OUTDIR/Truss.csv back, as Fenrik's results window does,\n"
          "      and writes the LaTeX pictures OUTDIR/Truss-1.tex and Truss-2.tex;\n"
          "      pictures are drawn only from a report that this run wrote, and a\n"
          "      report that cannot be read back is printed as a red line.\n"
          "      A model may have up to 32767 nodes, members, supports and loads,\n"
          "      past the windows' 27 nodes and 51 members; such a model is solved\n"
          "      by a sparse factorisation, and one whose factorisation would not\n"
          "      fit in memory is refused with \"red: The model is too large for\n"
          "      this machine's memory: ...\" before it is tried.\n"
          "      While it runs, OUTDIR is locked: another analyze or lists on it\n"
          "      waits up to 5 seconds, then prints \"red: Another analysis is\n"
          "      using this folder.\" and exits 1, changing nothing. A folder that\n"
          "      can be written but not read (-wx) cannot be locked and is refused:\n"
          "      \"red: This folder cannot be read, so it cannot be locked.\"\n"
          "      Exit status: 0 when the analysis completed successfully; 1 when\n"
          "      it ended on another message, the model, the report or the\n"
          "      pictures could not be written, the report could not be read\n"
          "      back, or OUTDIR was locked; 2 when MODEL.dat cannot be read.\n",
      .run = RunAnalyze,
  };
  return kCommand;
}

const Command& ListsCommand() {
  static const Command kCommand{
      .name = "lists",
      .operands = "OUTDIR",
      .leastOperands = 1,
      .mostOperands = 1,
      .needs = "OUTDIR",
      .options = {{.name = "--e0", .value = "VALUE"}},
      .help =
          "      Prints the three result lists of OUTDIR/Truss.csv one after the\n"
          "      other, as Fenrik's results window shows them: stresses, with (*)\n"
          "      after a member that buckles, axial forces, z displacements. Lines\n"
          "      end with CR LF. The buckling test uses E0 = VALUE (N/mm^2), by\n"
          "      default the modulus the report echoes. VALUE is digits with an\n"
          "      optional decimal point and an optional exponent (205000, 2.05E5,\n"
          "      .5), positive and finite; no sign, blank, hexadecimal, inf or nan.\n"
          "      Exit status: 0; 1 when OUTDIR is locked by another run for 5\n"
          "      seconds; 2 when the report cannot be read.\n",
      .run = RunLists,
  };
  return kCommand;
}

const Command& ActionsCommand() {
  static const Command kCommand{
      .name = "actions",
      .operands = "MODEL.dat",
      .leastOperands = 1,
      .mostOperands = 1,
      .needs = "MODEL.dat",
      .options = {},
      .help =
          "      Reads MODEL.dat as Fenrik's Input does and prints its actions\n"
          "      (settlements, springs, inclined rollers, temperature changes, lack\n"
          "      of fit) in the lines of the file's actions block, one a line, as\n"
          "      Save would write them; nothing for a model without actions.\n"
          "      Exit status: 0; 2 when MODEL.dat cannot be read.\n",
      .run = RunActions,
  };
  return kCommand;
}

const Command& ConvertCommand() {
  static const Command kCommand{
      .name = "convert",
      .operands = "OLD.dat NEW.dat",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs = "OLD.dat and NEW.dat",
      .options = {{.name = "--force"}},
      .help =
          "      Reads OLD.dat in the older format (element records without a\n"
          "      second moment of area) and saves it as the current data file\n"
          "      NEW.dat, as Input then Save in Brisden do: every element gets the\n"
          "      second moment 3.333. An existing non-empty NEW.dat is replaced\n"
          "      only with --force. A file from which no node was read still\n"
          "      converts, with the warning \"no nodes were read from OLD.dat\".\n"
          "      Exit status: 0 done; 1 the model could not be written; 2 OLD.dat\n"
          "      cannot be read; 3 NEW.dat exists and --force was not given.\n",
      .run = RunConvert,
  };
  return kCommand;
}

}  // namespace fenrik::batch
