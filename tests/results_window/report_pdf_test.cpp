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
#include <sstream>
#include <string>
#include <vector>

#include "image_compare.h"
#include "results_view/report_content.h"
#include "results_window/pdf_text_map.h"
#include "results_window/view_image.h"
#include "support/temp_dir.h"

namespace results_window::testing {
namespace {

namespace fs = std::filesystem;

// The standard output of a command; empty when it fails.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    if (::pclose(pipe) != 0) out.clear();
  }
  return out;
}

struct Report {
  truss::ReportSource source;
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
  truss::ReportSourceResult read = truss::ReadReportSource(out + "/Truss.csv");
  EXPECT_TRUE(read) << truss::ReportFaultReason(read.fault);
  r.source = std::move(read.source);
  r.content = truss::MakeReportContent(
      r.source, {example + ".dat", "Fenrik", "0.1", language, r.source.data.reportE0});
  r.pdf = RenderReportPdf({&r.content, &r.source.data, r.source.data.reportE0, &r.source, {}},
                          &r.pages);
  return r;
}

// The view's place on its page rendered at the resolution that gives the
// PNG's pixels.
QImage RenderedView(const std::string& pdf, const ReportViewPlace& place, const std::string& dir) {
  const double dpi = 96.0 * kPngScale / kReportViewScale;
  const double perPixel = dpi / 96;
  char command[1024];
  std::snprintf(command, sizeof command,
                "pdftoppm -r %.4f -f %d -l %d -x %ld -y %ld -W %d -H %d -png '%s' > '%s/view.png'",
                dpi, place.page + 1, place.page + 1, std::lround(place.left * perPixel),
                std::lround(place.top * perPixel), kViewWidthPixels * kPngScale,
                kViewHeightPixels * kPngScale, pdf.c_str(), dir.c_str());
  if (std::system(command) != 0) return {};
  return QImage(QString::fromStdString(dir + "/view.png"));
}

TEST(ReportPdf, PicturesAreTheViewsPngs) {
  truss::testing::TempDir dir;
  for (const char* example : {"triangle", "pratt-bridge", "warren-full-capacity"}) {
    SCOPED_TRACE(example);
    const Report r = Make(example, truss::ReportLanguage::English, dir.Path());
    const std::string pdf = dir.File(std::string(example) + ".pdf");
    truss::testing::WriteFile(pdf, r.pdf);
    // The model as analysed, then the three views.
    ASSERT_EQ(r.pages.views.size(), 4u);
    for (const ReportViewPlace& place : r.pages.views) {
      if (place.view == truss::ReportFigure::kModelFigure) continue;
      SCOPED_TRACE(place.view);
      const QImage rendered = RenderedView(pdf, place, dir.Path());
      ASSERT_FALSE(rendered.isNull());
      const auto view = static_cast<ResultView>(place.view);
      const std::string png =
          RenderView(r.source.data, r.source.data.reportE0, view, ImageFormat::Png);
      const QImage expected = QImage::fromData(QByteArray::fromStdString(png), "PNG");
      EXPECT_LE(Mismatches(rendered, expected), kSmoothingLeftovers);
      // Another view is told apart.
      const auto other = static_cast<ResultView>(place.view % 3 + 1);
      const QImage wrong =
          QImage::fromData(QByteArray::fromStdString(RenderView(
                               r.source.data, r.source.data.reportE0, other, ImageFormat::Png)),
                           "PNG");
      EXPECT_GT(Mismatches(rendered, wrong), 3 * kSmoothingLeftovers);
    }
  }
}

TEST(ReportPdf, A4PagesWithEveryFontEmbedded) {
  truss::testing::TempDir dir;
  for (const auto language : {truss::ReportLanguage::Japanese, truss::ReportLanguage::English}) {
    const Report r = Make("warren-full-capacity", language, dir.Path());
    const std::string pdf = dir.File("report.pdf");
    truss::testing::WriteFile(pdf, r.pdf);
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
      embedded += w.size() >= 5 && w[w.size() - 5] == "yes";
    }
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
