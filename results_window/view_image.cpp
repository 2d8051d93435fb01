// A view of the results as a PNG, SVG or PDF file: the drawing passes on a
// QPainter over an image, an SVG generator or a PDF writer, into memory, and
// then through the atomic writer.
#include "results_window/view_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <functional>

#include "model/unreachable.h"
#include "results_view/post_process.h"
#include "results_window/painter_canvas.h"
#include "results_window/results_window.h"
#include "toolkit/qt_support.h"
#include "toolkit/twips.h"

namespace results_window {
namespace {

// Adding 0.5 before the cast rounds to the nearest whole number instead of cutting off: at 96 DPI,
// 96 / 0.0254 is 3779.53, which becomes 3780, not 3779.
constexpr int kDotsPerMetre = static_cast<int>(toolkit::kReferenceDpi / 0.0254 + 0.5);

QByteArray Png(const std::function<void(QPainter&)>& draw) {
  QImage image(kViewWidthPixels * kPngScale, kViewHeightPixels * kPngScale, QImage::Format_RGB32);
  // Text in points comes out at 96 DPI, then scaled with the rest.
  image.setDotsPerMeterX(kDotsPerMetre);
  image.setDotsPerMeterY(kDotsPerMetre);
  {
    // The inner block ends the painter before the image is encoded; a QPainter must be finished
    // with its image before the image is used elsewhere.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The callback goes on drawing in 413 x 285 coordinates, while the image takes 826 x 570
    // pixels.
    painter.scale(kPngScale, kPngScale);
    draw(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray Svg(const std::function<void(QPainter&)>& draw, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(static_cast<int>(toolkit::kReferenceDpi));
  svg.setSize(QSize(kViewWidthPixels, kViewHeightPixels));
  // The view box equals the size, so one drawing unit is one pixel and the callback needs no
  // scaling.
  svg.setViewBox(QRect(0, 0, kViewWidthPixels, kViewHeightPixels));
  svg.setTitle(title);
  QPainter painter(&svg);
  draw(painter);
  // The generator completes its output when painting ends, so this must come before bytes is
  // returned.
  painter.end();
  return bytes;
}

// Qt writes the page's box in whole points, 310 x 214, with the drawing at
// its top. The box around the drawing alone, padded to the same length so
// that the cross-reference offsets stay right.
QByteArray ExactMediaBox(QByteArray pdf) {
  // Must match Qt's text to the character. If it is missing or occurs more than once, the PDF is
  // returned unchanged, with the whole-point page.
  const QByteArray written = "/MediaBox [0 0 310.000000 214.000000]";
  // PDF heights run upwards from the bottom, so the spare quarter point is cut there: 214 - 0.25 =
  // 213.75 high, and 413 x 0.75 = 309.75 wide.
  QByteArray exact = "/MediaBox [0 0.25 309.75 214]";
  const qsizetype at = pdf.indexOf(written);
  if (at < 0 || pdf.indexOf(written, at + 1) >= 0) return pdf;
  // The new text has 29 characters against 37, so 8 spaces go in before the closing bracket, where
  // PDF ignores them.
  exact.insert(exact.size() - 1, QByteArray(written.size() - exact.size(), ' '));
  return pdf.replace(at, written.size(), exact);
}

QByteArray Pdf(const std::function<void(QPainter&)>& draw, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setTitle(title);
  // In inches: a size in points would be rounded to whole points.
  pdf.setPageSize(QPageSize(
      QSizeF(kViewWidthPixels / toolkit::kReferenceDpi, kViewHeightPixels / toolkit::kReferenceDpi),
      QPageSize::Inch, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setResolution(static_cast<int>(toolkit::kReferenceDpi));
  QPainter painter(&pdf);
  draw(painter);
  // Ending the painter writes the rest of the PDF; the box can be replaced only in the finished
  // bytes.
  painter.end();
  return ExactMediaBox(bytes);
}

}  // namespace

void DrawView(QPainter& painter, const truss::ResultsData& data, double e0, ResultView view,
              const QFont* font) {
  // Covers the whole picture first; a new QImage has undefined pixels, so the PNG depends on this.
  painter.fillRect(0, 0, kViewWidthPixels, kViewHeightPixels,
                   toolkit::qt::ToQColor(kPictureBackColour));
  PainterCanvas canvas(painter, font != nullptr ? *font : toolkit::qt::MakeQFont(kPictureFont));
  truss::NullCanvas none;
  // All three passes run for each view, and the two not wanted draw on the null canvas. The casts
  // give both branches of each choice the common type Canvas.
  truss::PostProcess(data, e0, toolkit::ButtonTextColour(),
                     view == ResultView::Stress ? static_cast<truss::Canvas&>(canvas) : none,
                     view == ResultView::AxialForce ? static_cast<truss::Canvas&>(canvas) : none,
                     view == ResultView::Deformed ? static_cast<truss::Canvas&>(canvas) : none);
}

const char* ViewFileStem(ResultView view) {
  switch (view) {
    case ResultView::Stress:
      return "Truss-stress";
    case ResultView::AxialForce:
      return "Truss-axial-force";
    case ResultView::Deformed:
      return "Truss-deformed";
  }
  truss::Unreachable();
}

const char* ImageExtension(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return ".png";
    case ImageFormat::Svg:
      return ".svg";
    case ImageFormat::Pdf:
      return ".pdf";
  }
  truss::Unreachable();
}

bool ImageFormatNamed(const std::string& name, ImageFormat& format) {
  for (ImageFormat f : {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf}) {
    // The + 1 skips the dot, so ".png" is compared as "png". Case counts: "PNG" matches nothing,
    // and format then keeps its old value.
    if (name == ImageExtension(f) + 1) {
      format = f;
      return true;
    }
  }
  return false;
}

std::string RenderPicture(const std::function<void(QPainter&)>& draw, const std::string& title,
                          ImageFormat format) {
  const QString name = QString::fromStdString(title);
  QByteArray bytes;
  switch (format) {
    case ImageFormat::Png:
      bytes = Png(draw);
      break;
    case ImageFormat::Svg:
      bytes = Svg(draw, name);
      break;
    case ImageFormat::Pdf:
      bytes = Pdf(draw, name);
      break;
  }
  return bytes.toStdString();
}

std::string RenderView(const truss::ResultsData& data, double e0, ResultView view,
                       ImageFormat format) {
  // Capturing by reference is enough, because draw is called before RenderPicture returns.
  return RenderPicture([&](QPainter& painter) { DrawView(painter, data, e0, view); },
                       ViewFileStem(view), format);
}

truss::WriteResult SaveView(const truss::ResultsData& data, double e0, ResultView view,
                            ImageFormat format, const std::string& path, truss::FileSystem& fs) {
  // The picture is rendered completely in memory before the writer is called with the path.
  return truss::WriteFileAtomically(path, RenderView(data, e0, view, format), fs);
}

}  // namespace results_window
