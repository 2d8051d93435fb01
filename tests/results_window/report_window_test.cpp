// "Save report as PDF…" and "Print…" through the results window's context
// menu: the dialog's question and the choice injected, the report as a
// reader sees it (poppler's pdftotext), a write that fails, and printing
// through a printer that writes to a file.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "design/member_check.h"
#include "faults/faulty_file_system.h"
#include "results_window/report_pdf.h"
#include "results_window_fixture.h"
#include "support/window_texts.h"

namespace results_window::testing {
namespace {

namespace fs = std::filesystem;

// The text of a PDF file as pdftotext lays it out; empty when it is none.
std::string PdfText(const std::string& path) {
  std::string out;
  if (FILE* pipe = ::popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    if (::pclose(pipe) != 0) out.clear();
  }
  return out;
}

class ReportMenu : public ResultsWindowTest {
 protected:
  void SetUp() override {
    toolkit::SetSaveFileHandler([this](const toolkit::SaveFileQuestion& q) {
      questions.push_back(q);
      return answer;
    });
    SetPrinterHandler([this](QPrinter& printer) {
      ++printDialogs;
      if (printTo.empty()) return false;  // cancelled
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(printTo));
      return true;
    });
  }
  void TearDown() override {
    toolkit::SetSaveFileHandler(nullptr);
    SetPrinterHandler(nullptr);
  }

  void OpenPratt(truss::FileSystem* fileSystem = nullptr) {
    StartFenrik(fileSystem);
    AnalyzeExample("pratt-bridge.dat");
    PostProcess();
    ASSERT_NE(Form2(), nullptr);
  }

  // Right-clicks the picture shown and chooses the item of that caption;
  // the menu's captions are kept.
  void Choose(const std::string& caption) {
    QWidget* picture = toolkit::WidgetOf(*C().picture[Form2()->ViewState() - 1]);
    menuItems.clear();
    QTimer::singleShot(0, [this, caption] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) {
        menuItems.push_back(action->text().toStdString());
        if (action->text().toStdString() == caption) menu->setActiveAction(action);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(100, 100);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
    QApplication::sendEvent(picture, &event);
    toolkit::testing::SettleEvents();
  }

  std::vector<toolkit::SaveFileQuestion> questions;
  toolkit::SaveFileAnswer answer;
  std::vector<std::string> menuItems;
  std::string printTo;
  int printDialogs = 0;
};

TEST_F(ReportMenu, SavesTheReportBesideTheModelFile) {
  OpenPratt();
  const std::string path = (work / "chosen.pdf");
  answer = {true, path, 0};
  Choose("報告書を PDF で保存…");
  ASSERT_EQ(questions.size(), 1u);
  const toolkit::SaveFileQuestion& q = questions[0];
  EXPECT_EQ(q.caption, "報告書を PDF で保存…");
  EXPECT_EQ(q.name, "pratt-bridge-report");
  EXPECT_EQ(fs::path(q.directory), fs::path(work.Path()));  // where the model file is
  ASSERT_EQ(q.types.size(), 1u);
  EXPECT_EQ(q.types[0].extension, ".pdf");
  const std::string text = PdfText(path);
  // (Words whose ideographs share their glyph with a Kangxi radical, such as
  // 力, come out of the text as the radical: left out here.)
  for (const char* wanted :
       {"トラス解析報告書", "pratt-bridge.dat", "Fenrik 0.1", "節点変位", "座屈", "E0 = 205000"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
  EXPECT_EQ(Status(), "");
}

// A model typed in and never saved has no file: the report goes to the
// working folder, under the name in the file box.
TEST_F(ReportMenu, WithoutAModelFileProposesTheWorkingFolder) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  answer = {};  // cancelled
  Choose("報告書を PDF で保存…");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].name, "truss-report");
  EXPECT_EQ(fs::path(questions[0].directory), fs::path(program.Path()));
  EXPECT_FALSE(fs::exists(program / "truss-report.pdf"));  // cancelled: nothing written
  EXPECT_EQ(Status(), "");
}

TEST_F(ReportMenu, SpeaksTheWindowsLanguage) {
  const toolkit::testing::ScopedLanguage english(toolkit::Language::English);
  OpenPratt();
  const std::string path = (work / "english.pdf");
  answer = {true, path, 0};
  Choose("Save report as PDF…");
  for (const char* item : {"Save report as PDF…", "Print…"})
    EXPECT_NE(std::find(menuItems.begin(), menuItems.end(), item), menuItems.end()) << item;
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Save report as PDF…");
  EXPECT_EQ(questions[0].types[0].description, "PDF document");
  const std::string text = PdfText(path);
  for (const char* wanted : {"Truss analysis report", "Displacements", "Reactions"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
}

// A write that fails says so in red and leaves the earlier file as it was.
TEST_F(ReportMenu, FailedWriteKeepsTheOldFile) {
  truss::testing::FaultyFileSystem full(truss::testing::FaultyFileSystem::Call::Write, ENOSPC,
                                        "pratt-bridge-report.pdf", 1000);
  OpenPratt(&full);
  const std::string path = work / "pratt-bridge-report.pdf";
  WriteFile(path, "earlier");
  answer = {true, path, 0};
  Choose("報告書を PDF で保存…");
  EXPECT_EQ(Status(), "Cannot write pratt-bridge-report.pdf: No space left on device.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(ReadFile(path), "earlier");
  EXPECT_EQ(full.Failures(), 1);
  for (const std::string& temporary : full.Temporaries()) EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(ReportMenu, PrintsThroughThePrinterChosen) {
  OpenPratt();
  Choose("報告書を印刷…");  // cancelled in the dialog
  EXPECT_EQ(printDialogs, 1);
  printTo = (work / "printed.pdf");
  Choose("報告書を印刷…");
  EXPECT_EQ(printDialogs, 2);
  const std::string text = PdfText(printTo);
  for (const char* wanted : {"トラス解析報告書", "pratt-bridge.dat", "固定された", "-25000"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
  // The printed pages are the saved report's.
  answer = {true, (work / "saved.pdf"), 0};
  Choose("報告書を PDF で保存…");
  // (pdftotext may part a picture's lines by a blank line more or less: the
  // printer's ascent rounds at its own resolution.)
  const auto lines = [](const std::string& t) {
    std::string kept;
    std::istringstream in(t);
    for (std::string line; std::getline(in, line);)
      if (line.find_first_not_of(" ") != std::string::npos) kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(lines(text), lines(PdfText((work / "saved.pdf"))));
  EXPECT_EQ(Status(), "");
}

// A report cut off after its member forces still shows its views, but has
// no reactions for the report: the menu says so in red and asks nothing.
TEST_F(ReportMenu, AReportWithoutReactionsIsRefused) {
  StartFenrik();
  AnalyzeTriangle();
  const std::string report = ProgramFile("Truss.csv");
  WriteFile(program / "Truss.csv", report.substr(0, report.find("Reaction (or Applied)")));
  RestartFenrik();
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  answer = {true, work / "none.pdf", 0};
  Choose("報告書を PDF で保存…");
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(Status(), "Cannot read Truss.csv: the file ends early (line 39).");
  EXPECT_EQ(StatusColour(), truss::kRed);
  printTo = work / "none-printed.pdf";
  Choose("報告書を印刷…");
  EXPECT_EQ(printDialogs, 0);
  EXPECT_FALSE(fs::exists(work / "none.pdf"));
  EXPECT_FALSE(fs::exists(work / "none-printed.pdf"));
}

// A member check made in its window goes into the report: its table, with
// the window's ratios, and its verdict.
TEST_F(ReportMenu, TakesTheMemberCheckMade) {
  StartFenrik();
  AnalyzeTriangle();
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  const std::string before = work / "before.pdf";
  answer = {true, before, 0};
  Choose("報告書を PDF で保存…");
  EXPECT_EQ(PdfText(before).find("部材の検定"), std::string::npos);

  Form2()->OpenMemberCheck();
  ASSERT_NE(Form2()->MemberCheck(), nullptr);
  // A rule chosen, as none is at a first start.
  qobject_cast<QComboBox*>(toolkit::WidgetOf(*Form2()->MemberCheck()->Controls().rule))
      ->setCurrentIndex(0);
  const std::vector<truss::design::MemberCheck>& rows = Form2()->MemberCheck()->Rows();
  ASSERT_EQ(rows.size(), 3u);
  const std::string after = work / "after.pdf";
  answer = {true, after, 0};
  Choose("報告書を PDF で保存…");
  std::string text;  // its words one blank apart
  {
    std::istringstream words(PdfText(after));
    for (std::string word; words >> word;) text += word + " ";
  }
  // Member 3's ratio, to five digits as the window computed it.
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.5g", rows[2].ratio);
  for (const char* wanted : {"部材の検定", static_cast<const char*>(ratio), "NG", "設計の条件",
                             "基準強度 F 235 N/mm²", "全部材：K 1、LOUT 部材長さ", "ピン接合"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

// The influence line shown in its window, with the vehicle typed there, and
// the modes of the modes window go into the report: the extremes' table, the
// axles, the line's picture and the modes' table and shapes.
TEST_F(ReportMenu, TakesTheInfluenceLineAndTheModesShown) {
  const toolkit::testing::ScopedLanguage english(toolkit::Language::English);
  OpenPratt();
  Form2()->OpenInfluence();
  ASSERT_NE(Form2()->Influence(), nullptr);
  const InfluenceControls& influence = Form2()->Influence()->Controls();
  Retype(influence.path, "1,2,3,4,5,6,7");
  Retype(influence.member, "8");
  Retype(influence.vehicle, "50000@0,50000@3000");
  ASSERT_TRUE(Form2()->Influence()->Shown());
  Form2()->OpenModes();
  ASSERT_NE(Form2()->Modes(), nullptr);
  ASSERT_TRUE(Form2()->Modes()->Outcome());
  const double first = Form2()->Modes()->Outcome().modes.front().frequency;

  const std::string path = work / "beside.pdf";
  answer = {true, path, 0};
  Form2()->SaveReportAsPdf();
  std::string flowing;
  {
    std::istringstream words(PdfText(path));
    for (std::string word; words >> word;) flowing += word + " ";
  }
  char frequency[32];
  std::snprintf(frequency, sizeof frequency, "%.5g", first);
  for (const std::string& wanted :
       {std::string("The vehicle's extremes"), std::string("member 8 force (N) 0 0 -125000 9000"),
        std::string("The vehicle's axles: 50000 N at 0 mm behind the front axle; 50000 N at 3000"),
        std::string("Influence line of member 8 (N per N)"),
        std::string("Natural frequencies and effective masses"),
        "Mode 1 of vibration, " + std::string(frequency) + " Hz",
        std::string("Mode 3 of vibration")})
    EXPECT_NE(flowing.find(wanted), std::string::npos) << wanted << "\n" << flowing;
}

}  // namespace
}  // namespace results_window::testing
