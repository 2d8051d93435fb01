// fenrik-views: the results window's three views of a report as SVG, PDF or
// PNG files, without a display.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/fenrik-views/influence_views.h"
#include "apps/fenrik-views/mode_views.h"
#include "apps/fenrik-views/report_command.h"
#include "apps/fenrik-views/views_command.h"
#include "fenrik_build_info.h"
#include "model/process_signals.h"
#include "results_window/report_pdf.h"
#include "results_window/view_image.h"

namespace {

void PrintHelp(std::ostream& out) {
  out << "Usage: fenrik-views OUTDIR [--format svg|pdf|png]\n"
         "       fenrik-views OUTDIR --report [--lang ja|en] [--model MODEL.dat]\n"
         "       fenrik-views OUTDIR --influence [--members LIST] [--format svg|pdf|png]\n"
         "       fenrik-views OUTDIR --modes|--buckling [--count N] [--model MODEL.dat]\n"
         "                    [--format svg|pdf|png]\n"
         "\n"
         "Reads OUTDIR/Truss.csv, the report of an analysis (Fenrik's Analyze or\n"
         "fenrik-batch analyze), and writes the three views of Fenrik's results\n"
         "window, drawn as the window draws them:\n"
         "  OUTDIR/Truss-stress.EXT       members in their stress colours\n"
         "  OUTDIR/Truss-axial-force.EXT  the oblique view with the axial-force bars\n"
         "  OUTDIR/Truss-deformed.EXT     the exaggerated deformed shape\n"
         "EXT is the format: svg (the default), pdf (one page of 309.75 x 213.75 pt)\n"
         "or png (826 x 570 pixels). Each file written is printed on its own line;\n"
         "an existing file is replaced whole. No display is needed.\n"
         "\n"
         "With --report it writes the analysis report instead: the model's and the\n"
         "results' tables (numbers to 5 significant digits), the equilibrium of the\n"
         "loads and reactions, the model and the three views with their legends,\n"
         "the member check of OUTDIR/check.csv when fenrik-batch check wrote one,\n"
         "the frequencies and critical load factors of OUTDIR/modes.csv and\n"
         "buckling.csv when fenrik-batch modes and buckling wrote them (the first\n"
         "three mode shapes and the first buckling shape drawn), and the influence\n"
         "lines and vehicle of fenrik-batch influence:\n"
         "  OUTDIR/report.pdf       A4, fonts embedded, needs no TeX\n"
         "  OUTDIR/report.tex       a LaTeX article that inputs the pictures\n"
         "  OUTDIR/report-body.tex  the same without preamble, for \\input\n"
         "  OUTDIR/Truss-1.tex, OUTDIR/Truss-2.tex  the pictures, as Post-Process\n"
         "                          writes them\n"
         "  OUTDIR/report-influence-N.tex, report-mode-N.tex,\n"
         "  report-buckling-mode-N.tex  the influence lines' and shapes' pictures\n"
         "A folder of fenrik-batch check's combinations (OUTDIR/ULS1, ..., no\n"
         "Truss.csv of its own) gets the first one's results beside the check of\n"
         "them all, with reactions.csv and deflection.csv.\n"
         "The heading names OUTDIR's folder as the model. The texts are Japanese or\n"
         "English as the windows choose (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless\n"
         "--lang says; a Japanese report.tex needs lualatex with LuaTeX-ja.\n"
         "\n"
         "With --influence it draws the influence lines that fenrik-batch influence\n"
         "wrote to OUTDIR/influence.csv instead, one picture per member of LIST\n"
         "(2,5,8; every member without it), OUTDIR/influence-member-N.EXT: the line\n"
         "over the path, positive up, its ordinates labelled at the path nodes, the\n"
         "zero line and the member's number in the title; where OUTDIR/vehicle.csv\n"
         "exists, the vehicle drawn above it at the position of the member's largest\n"
         "force in magnitude.\n"
         "\n"
         "With --modes it draws each mode that fenrik-batch modes wrote to\n"
         "OUTDIR/modes.csv, OUTDIR/mode-K.EXT, and with --buckling each of\n"
         "OUTDIR/buckling.csv, OUTDIR/buckling-mode-K.EXT: the shape in blue over\n"
         "the undeformed truss in grey, its largest component a tenth of the\n"
         "truss's size, the frequency or the factor in the title. --count N draws\n"
         "the first N only. The truss's shape comes from OUTDIR/Truss.csv, or from\n"
         "--model MODEL.dat where the folder holds no report.\n"
         "\n"
         "Options:\n"
         "  --format FORMAT  svg, pdf or png (also --format=FORMAT)\n"
         "  --report         writes the report files in place of the views\n"
         "  --influence      draws the influence lines in place of the views\n"
         "  --members LIST   the members whose influence lines are drawn\n"
         "  --modes          draws the modes of vibration of modes.csv\n"
         "  --buckling       draws the buckling modes of buckling.csv\n"
         "  --count N        the first N modes only (a whole number of 1 or more)\n"
         "  --lang LANG      ja or en: the report's language (also --lang=LANG)\n"
         "  --model MODEL    the model file analysed into OUTDIR, named in the\n"
         "                   report's heading (without it the heading names OUTDIR);\n"
         "                   with --modes or --buckling, the truss's shape\n"
         "  --help           shows this text\n"
         "  --version        shows the version\n"
         "\n"
         "Exit status: 0 when every file was written; 1 when a file could not be\n"
         "written (the message names it); 2 when the report (or influence.csv or\n"
         "vehicle.csv, modes.csv, buckling.csv) cannot be read, a member of LIST is\n"
         "not in it, or the\n"
         "command line is wrong.\n";
}

// Qt's notes about the session (no runtime folder, no window system) are no
// concern of a program that only writes files; anything else still shows.
QtMessageHandler qtDefaultHandler = nullptr;
void QuietSessionNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
  qtDefaultHandler(type, context, message);
}

// "2,5,8": member numbers, each 1 or more, separated by single commas.
std::optional<std::vector<int>> MemberList(const std::string& text) {
  std::vector<int> members;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    int n = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + comma, n);
    if (comma == start || error != std::errc() || end != text.data() + comma || n < 1)
      return std::nullopt;
    // A member named again is drawn once, where it was first named.
    if (std::find(members.begin(), members.end(), n) == members.end()) members.push_back(n);
    start = comma + 1;
  }
  return members;
}

int Usage(const std::string& message) {
  std::cerr << "fenrik-views: " << message << "; see fenrik-views --help\n";
  return fenrik::views::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  truss::InstallProcessSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string outdir;
  std::string formatName = "svg";
  bool haveOutdir = false;
  bool report = false;
  bool haveFormat = false;
  bool influence = false;
  bool modes = false;
  bool buckling = false;
  std::optional<int> count;
  std::optional<std::vector<int>> members;
  std::optional<std::string> languageName;
  std::optional<std::string> modelFile;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help" || arg == "-h") {
      PrintHelp(std::cout);
      return 0;
    }
    if (arg == "--version") {
      std::cout << "fenrik-views " FENRIK_VERSION "\n";
      return 0;
    }
    if (arg == "--format") {
      if (++k == args.size()) return Usage("--format needs svg, pdf or png");
      formatName = args[k];
      haveFormat = true;
    } else if (arg.starts_with("--format=")) {
      formatName = arg.substr(9);
      haveFormat = true;
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--influence") {
      influence = true;
    } else if (arg == "--modes") {
      modes = true;
    } else if (arg == "--buckling") {
      buckling = true;
    } else if (arg == "--count") {
      int n = 0;
      const std::string value = ++k < args.size() ? args[k] : "";
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (value.empty() || error != std::errc() || end != value.data() + value.size() || n < 1)
        return Usage("--count needs a whole number of 1 or more, not \"" + value + "\"");
      count = n;
    } else if (arg == "--members") {
      if (++k == args.size()) return Usage("--members needs member numbers");
      members = MemberList(args[k]);
      if (!members)
        return Usage("--members needs member numbers separated by commas, not \"" + args[k] + "\"");
    } else if (arg == "--lang") {
      if (++k == args.size()) return Usage("--lang needs ja or en");
      languageName = args[k];
    } else if (arg.starts_with("--lang=")) {
      languageName = arg.substr(7);
    } else if (arg == "--model") {
      if (++k == args.size()) return Usage("--model needs the model file's name");
      modelFile = args[k];
    } else if (arg.starts_with("--model=")) {
      modelFile = arg.substr(8);
    } else if (arg.starts_with('-') && arg != "-") {
      return Usage("unknown option " + arg);
    } else if (haveOutdir) {
      return Usage("one OUTDIR only");
    } else {
      outdir = arg;
      haveOutdir = true;
    }
  }
  if (!haveOutdir) return Usage("OUTDIR is missing");
  if (report && haveFormat) return Usage("--report takes no --format");
  if (int(report) + int(influence) + int(modes) + int(buckling) > 1)
    return Usage("--report, --influence, --modes and --buckling are four commands");
  if (count && !modes && !buckling) return Usage("--count goes with --modes or --buckling");
  if (members && !influence) return Usage("--members goes with --influence");
  if (languageName && !report) return Usage("--lang goes with --report");
  if (modelFile && !report && !modes && !buckling)
    return Usage("--model goes with --report, --modes or --buckling");
  std::optional<truss::ReportLanguage> language;
  if (languageName) {
    language = results_window::ReportLanguageNamed(*languageName);
    if (!language) return Usage("unknown language \"" + *languageName + "\" (ja or en)");
  }
  results_window::ImageFormat format;
  if (!results_window::ImageFormatNamed(formatName, format))
    return Usage("unknown format \"" + formatName + "\" (svg, pdf or png)");

  // Drawn without a display, whatever the environment asks for. Qt sees no
  // arguments: they are all this program's.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qtDefaultHandler = qInstallMessageHandler(QuietSessionNotes);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  if (report)
    return fenrik::views::WriteReport(outdir,
                                      language.value_or(results_window::DesktopReportLanguage()),
                                      modelFile.value_or(std::string()), std::cout, std::cerr);
  if (influence)
    return fenrik::views::WriteInfluenceViews(outdir, members.value_or(std::vector<int>{}), format,
                                              std::cout, std::cerr);
  if (modes || buckling)
    return fenrik::views::WriteModeViews(
        outdir, modes ? fenrik::views::ModeKind::kVibration : fenrik::views::ModeKind::kBuckling,
        count, modelFile.value_or(std::string()), format, std::cout, std::cerr);
  return fenrik::views::WriteViews(outdir, format, std::cout, std::cerr);
}
