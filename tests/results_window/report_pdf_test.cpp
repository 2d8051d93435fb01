// The report's PDF as a reader opens it: the pictures, rendered by poppler,
// are the views that fenrik-views writes as PNG; the pages are A4 with
// every font embedded, Japanese ones too.
#include "results_window/report_pdf.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "image_compare.h"
#include "results_view/model_drawing.h"
#include "results_view/report_content.h"
#include "results_window/paper_picture.h"
#include "results_window/pdf_text_map.h"
#include "results_window/results_window.h"
#include "results_window/view_image.h"
#include "support/temp_dir.h"
#include "toolkit/qt_support.h"

namespace results_window::testing {
namespace {

namespace fs = std::filesystem;

// The standard output of a command; empty when it fails.
std::string Output(const std::string& command) {
  std::string out;
  // When popen itself fails, out stays empty, so a caller can't tell that from a command that
  // printed nothing.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // Reads until the command closes its output, so it has nothing left to write when pclose waits
    // for it.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    // Output from a command that exits with an error is dropped whole, so a partial listing is
    // never searched.
    if (::pclose(pipe) != 0) out.clear();
  }
  return out;
}

struct Report {
  truss::ResultsData data;
  truss::ReportContent content;
  std::string pdf;
  ReportPages pages;
};

Report Make(const std::string& example, truss::ReportLanguage language, const std::string& dir) {
  const std::string out = dir + "/" + example;
  const std::string command = std::string(FENRIK_BATCH) + " analyze '" FENRIK_EXAMPLES_DIR "/" +
                              example + ".dat' '" + out + "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Report r;
  truss::ResultsReadResult read =
      truss::ReadResultsFile(out + "/Truss.csv", truss::Reactions::kRequired);
  EXPECT_TRUE(read) << truss::ReportFaultReason(read.fault);
  r.data = std::move(read.data);
  r.content = truss::MakeReportContent(
      r.data, {example + ".dat", "Fenrik", "0.1", language, r.data.reportE0});
  r.pdf = RenderReportPdf({&r.content, &r.data, r.data.reportE0, {}, {}}, &r.pages);
  return r;
}

// The view's place on its page, rendered at 96 DPI times scale.
QImage RenderedPlace(const std::string& pdf, const ReportViewPlace& place, const std::string& dir,
                     double scale) {
  char command[1024];
  std::snprintf(
      command, sizeof command,
      "pdftoppm -r %.4f -f %d -l %d -x %ld -y %ld -W %ld -H %ld -png '%s' > '%s/view.png'",
      96 * scale, place.page + 1, place.page + 1, std::lround(place.left * scale),
      std::lround(place.top * scale), std::lround(place.width * scale),
      std::lround(place.height * scale), pdf.c_str(), dir.c_str());
  if (std::system(command) != 0) return {};
  return QImage(QString::fromStdString(dir + "/view.png"));
}

// Whether a segment meets a box (twips).
bool Meets(const QRectF& box, const Primitive& line) {
  for (int k = 0; k <= 64; ++k) {
    const double t = k / 64.0;
    if (box.contains(QPointF(line.x1 + t * (line.x2 - line.x1), line.y1 + t * (line.y2 - line.y1))))
      return true;
  }
  return false;
}

// No text's box overlaps another's, nor a load's arrow (in the loads' colour).
void ExpectLabelsClear(const PaperPicture& picture, truss::Colour loadColour) {
  const std::vector<QRectF>& boxes = picture.textBoxes;
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = a + 1; b < boxes.size(); ++b)
      EXPECT_FALSE(boxes[a].intersects(boxes[b])) << "texts " << a << " and " << b;
    for (const Primitive& p : picture.primitives) {
      if (p.kind == Primitive::Kind::Line && p.colour == loadColour) {
        EXPECT_FALSE(Meets(boxes[a], p)) << "text " << a << " on " << p;
      }
    }
  }
}

// The pictures drawn for paper: on white, without the window's cyan, cropped
// to the truss (what is drawn reaches the top and bottom margins), their
// texts clear of each other and of the loads' arrows.
TEST(ReportPdf, PicturesAreDrawnForPaper) {
  truss::testing::TempDir dir;
  for (const char* example : {"triangle", "pratt-bridge", "warren-full-capacity"}) {
    SCOPED_TRACE(example);
    const Report r = Make(example, truss::ReportLanguage::English, dir.Path());
    const std::string pdf = dir.File(std::string(example) + ".pdf");
    truss::testing::WriteFile(pdf, r.pdf);
    ASSERT_EQ(r.pages.views.size(), 4u);  // the model as analysed, then the three views
    for (const ReportViewPlace& place : r.pages.views) {
      SCOPED_TRACE(place.view);
      ASSERT_NE(place.picture, nullptr);
      if (place.view == truss::ReportFigure::kModelFigure)
        ExpectLabelsClear(*place.picture, truss::kModelLoadColour);
      const QImage image = RenderedPlace(pdf, place, dir.Path(), 2);
      ASSERT_FALSE(image.isNull());
      int top = image.height(), bottom = -1, cyan = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c == QColor(0xC0, 0xFF, 0xFF)) ++cyan;
          if (c.lightness() < 200) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
        }
      EXPECT_EQ(cyan, 0);
      EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
      // The margin is kPaperMargin twips at the picture's scale; a text's
      // box reaches a little beyond its ink.
      const double margin =
          kPaperMargin / 15 * 2 * place.height / (place.picture->bounds.height() / 15);
      EXPECT_LE(top, margin + 12);
      EXPECT_GE(bottom, image.height() - 1 - margin - 12);
    }
  }
}

// Random trusses' model pictures: the texts placed clear all the same.
TEST(ReportPdf, RandomModelsLabelsClear) {
  std::mt19937 random(28);
  QFont font = toolkit::qt::MakeQFont(kPictureFont);
  font.setPixelSize(static_cast<int>(std::lround(kPictureFont.points * 96 / 72)));
  for (int k = 0; k < 30; ++k) {
    truss::PanelModel model;
    const int bays = 2 + static_cast<int>(random() % 8);
    const double depth = 500.0 * (1 + random() % 8);
    for (int i = 0; i <= bays; ++i) {
      truss::PanelNode bottom{3000.0 * i, 0};
      bottom.loadZ = random() % 3 == 0 ? 0 : 1000.0 * (1 + random() % 100);
      if (random() % 4 == 0) bottom.loadX = 500.0 * (1 + random() % 50);
      model.nodes.push_back(bottom);
      model.nodes.push_back({3000.0 * i, -depth});
    }
    model.nodes[0].fixX = model.nodes[0].fixZ = true;
    model.nodes[static_cast<std::size_t>(2 * bays)].fixZ = true;
    for (int i = 0; i < bays; ++i) {
      const double b = 2 * i + 1, t = 2 * i + 2;
      model.members.push_back({b, b + 2, 1000, 1e6, 1});
      model.members.push_back({t, t + 2, 1000, 1e6, 1});
      model.members.push_back({b, t, 1000, 1e6, 1});
      model.members.push_back({i % 2 ? b : t, i % 2 ? t + 2 : b + 2, 1000, 1e6, 1});
    }
    truss::RecordingCanvas recorded;
    truss::ModelDrawing(model, truss::kPlotWidth, truss::kPlotHeight).Draw(recorded, {}, {});
    SCOPED_TRACE(k);
    ExpectLabelsClear(MakePaperPicture(recorded.Primitives(), font, truss::kModelLoadColour),
                      truss::kModelLoadColour);
  }
}

TEST(ReportPdf, A4PagesWithEveryFontEmbedded) {
  truss::testing::TempDir dir;
  for (const auto language : {truss::ReportLanguage::Japanese, truss::ReportLanguage::English}) {
    const Report r = Make("warren-full-capacity", language, dir.Path());
    const std::string pdf = dir.File("report.pdf");
    truss::testing::WriteFile(pdf, r.pdf);
    // Given a page range, pdfinfo prints a size line per page, which the count below relies on; 99
    // is just a last page beyond the report's end.
    const std::string info = Output("pdfinfo -f 1 -l 99 '" + pdf + "'");
    ASSERT_FALSE(info.empty());
    EXPECT_NE(info.find("Pages:           " + std::to_string(r.pages.pages)), std::string::npos);
    int a4 = 0;
    for (std::size_t at = info.find("595 x 842 pts (A4)"); at != std::string::npos;
         at = info.find("595 x 842 pts (A4)", at + 1))
      ++a4;
    EXPECT_EQ(a4, r.pages.pages) << info;  // "Page N size:" for each page
    // pdffonts: a line per font after two heading lines, which ends in
    // "emb sub uni object-number generation".
    const std::string fonts = Output("pdffonts '" + pdf + "'");
    std::size_t lines = 0, embedded = 0;
    std::istringstream table(fonts);
    std::string line;
    for (int k = 0; k < 2; ++k) std::getline(table, line);
    while (std::getline(table, line)) {
      std::istringstream words(line);
      std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
      ++lines;
      // Counted from the end because a font's type may be two words: in "Name CID TrueType
      // Identity-H yes yes yes 12 0" there are nine words, and w[4] is the emb column.
      embedded += w.size() >= 5 && w[w.size() - 5] == "yes";
    }
    // Without this, an empty listing would pass the next check as 0 == 0.
    EXPECT_GE(lines, 2u) << fonts;
    EXPECT_EQ(embedded, lines) << fonts;
    if (language == truss::ReportLanguage::Japanese) {
      EXPECT_NE(fonts.find("CJK"), std::string::npos) << fonts;
    }
  }
}

// The text map names each glyph's ideograph, not the radical that shares
// it; codes (CIDs) stay, however they read.
TEST(ReportPdf, TextMapNamesTheIdeographDrawn) {
  const std::map<char32_t, char32_t> twins{{0x2F47, 0x65E5}, {0x2ED1, 0x9577}};
  std::string map =
      "/CIDInit /ProcSet findresource begin\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
      "1 beginbfchar\n<2F47> <2F47>\nendbfchar\n"
      "2 beginbfrange\n<2ED1> <2ED2> [<2ED1> <5B9A>]\n<0003> <0003> <2F47>\nendbfrange\n"
      "endcmap\n<2F47>";
  MendRadicalsInTextMap(map, twins);
  EXPECT_EQ(map,
            "/CIDInit /ProcSet findresource begin\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
            "1 beginbfchar\n<2F47> <65E5>\nendbfchar\n"
            "2 beginbfrange\n<2ED1> <2ED2> [<9577> <5B9A>]\n<0003> <0003> <65E5>\nendbfrange\n"
            "endcmap\n<2F47>");
  // The Japanese face's own twins: 日 and 長 share the radicals' glyphs.
  const std::map<char32_t, char32_t> face = RadicalTwins(QFont("Noto Sans CJK JP"));
  EXPECT_EQ(face.at(0x2F47), 0x65E5u);
  EXPECT_EQ(face.at(0x2ED1), 0x9577u);
}

}  // namespace
}  // namespace results_window::testing
