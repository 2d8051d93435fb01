// fenrik-batch: the analysis chain of Fenrik without windows, for scripts and
// checks.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "fenrik_build_info.h"

namespace {

void PrintHelp(std::ostream& out) {
  out << "Usage:\n"
         "  fenrik-batch analyze MODEL.dat OUTDIR\n"
         "      Reads MODEL.dat as Fenrik's Input does, writes it to OUTDIR/Truss_x.$$$\n"
         "      and analyses it into OUTDIR/Truss.csv, as Fenrik's Analyze does.\n"
         "      OUTDIR is created when missing. Every status line message is\n"
         "      printed in order, one a line, as \"black: TEXT\" or \"red: TEXT\".\n"
         "      Then reads OUTDIR/Truss.csv back, as Fenrik's results window does,\n"
         "      and writes the LaTeX pictures OUTDIR/Truss-1.tex and Truss-2.tex;\n"
         "      a report that cannot be read back is printed as a red line and no\n"
         "      pictures are written.\n"
         "      Exit status: 0 when the analysis completed successfully; 1 when\n"
         "      it ended on another message, the model could not be written or\n"
         "      the pictures could not be written; 2 when MODEL.dat cannot be read.\n"
         "  fenrik-batch lists OUTDIR [--e0 VALUE]\n"
         "      Prints the three result lists of OUTDIR/Truss.csv one after the\n"
         "      other, as Fenrik's results window shows them: stresses, with (*)\n"
         "      after a member that buckles, axial forces, z displacements. Lines\n"
         "      end with CR LF. The buckling test uses E0 = VALUE (N/mm^2), by\n"
         "      default the modulus the report echoes.\n"
         "      Exit status: 0, or 2 when the report cannot be read.\n"
         "  fenrik-batch convert OLD.dat NEW.dat [--force]\n"
         "      Reads OLD.dat in the older format (element records without a\n"
         "      second moment of area) and saves it as the current data file\n"
         "      NEW.dat, as Input then Save in Brisden do: every element gets the\n"
         "      second moment 3.333. An existing non-empty NEW.dat is replaced\n"
         "      only with --force.\n"
         "      Exit status: 0 done; 1 the model could not be written; 2 OLD.dat\n"
         "      cannot be read; 3 NEW.dat exists and --force was not given.\n"
         "  fenrik-batch --help\n"
         "      Shows this text.\n"
         "  fenrik-batch --version\n"
         "      Shows the version.\n";
}

// A finite number written in full, such as 205000 or 2.05E5.
std::optional<double> NumberArgument(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(std::cerr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintHelp(std::cout);
    return 0;
  }
  if (args[0] == "--version") {
    std::cout << "fenrik-batch " FENRIK_VERSION "\n";
    return 0;
  }
  if (args[0].starts_with('-')) {
    std::cerr << "fenrik-batch: unknown option " << args[0] << "; see fenrik-batch --help\n";
    return 2;
  }
  if (args[0] == "analyze" && args.size() == 3)
    return fenrik::batch::Analyze(args[1], args[2], std::cout, std::cerr);
  if (args[0] == "lists" && (args.size() == 2 || (args.size() == 4 && args[2] == "--e0"))) {
    std::optional<double> e0;
    if (args.size() == 4) {
      e0 = NumberArgument(args[3]);
      if (!e0) {
        std::cerr << "fenrik-batch: --e0 needs a number, not \"" << args[3] << "\"\n";
        return 2;
      }
    }
    return fenrik::batch::Lists(args[1], e0, std::cout, std::cerr);
  }
  if (args[0] == "convert" && (args.size() == 3 || (args.size() == 4 && args[3] == "--force")))
    return fenrik::batch::Convert(args[1], args[2], args.size() == 4, std::cerr);
  std::cerr << "fenrik-batch: unknown command or wrong arguments; see fenrik-batch --help\n";
  return 2;
}
