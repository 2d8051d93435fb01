// fenrik-batch: the analysis chain of Fenrik without windows, for scripts and
// checks.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/batch_commands.h"

namespace {

// The stream is a parameter because the same text is the answer to --help on standard output and
// the complaint about missing arguments on standard error.
void PrintHelp(std::ostream& out) {
  out << "Usage:\n"
         "  fenrik-batch analyze MODEL.dat OUTDIR\n"
         "      Reads MODEL.dat as Fenrik's Input does, writes it to OUTDIR/Truss_x.$$$\n"
         "      and analyses it into OUTDIR/Truss.csv, as Fenrik's Analyze does.\n"
         "      OUTDIR is created when missing. Every status line message is\n"
         "      printed in order, one a line, as \"black: TEXT\" or \"red: TEXT\".\n"
         "      Exit status: 0 when the analysis completed successfully; 1 when\n"
         "      it ended on another message, or the model could not be written;\n"
         "      2 when MODEL.dat cannot be read.\n"
         "  fenrik-batch --help\n"
         "      Shows this text.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The program's name is left out, so args[0] is the command and analyze with its two operands
  // makes a size of 3.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(std::cerr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintHelp(std::cout);
    return 0;
  }
  // Analyze's return value becomes the exit status. With any other number of operands analyze
  // falls through to the message below and ends with 2, the status of every usage error here.
  if (args[0] == "analyze" && args.size() == 3) return fenrik::batch::Analyze(args[1], args[2], std::cout, std::cerr);
  std::cerr << "fenrik-batch: unknown command or wrong arguments; see fenrik-batch --help\n";
  return 2;
}
