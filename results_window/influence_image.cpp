// The influence picture on a QPainter over an image, an SVG generator or a
// PDF writer, into memory, then through the atomic writer; the same page
// sizes as the views.
#include "results_window/influence_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "results_window/painter_canvas.h"
#include "results_window/results_window.h"
#include "toolkit/qt_support.h"
#include "toolkit/twips.h"

namespace results_window {
namespace {

constexpr int kDotsPerMetre = static_cast<int>(toolkit::kReferenceDpi / 0.0254 + 0.5);

QByteArray Png(const truss::InfluencePlot& plot) {
  QImage image(kViewWidthPixels * kPngScale, kViewHeightPixels * kPngScale, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMetre);
  image.setDotsPerMeterY(kDotsPerMetre);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kPngScale, kPngScale);
    DrawInfluence(painter, plot);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray Svg(const truss::InfluencePlot& plot) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(static_cast<int>(toolkit::kReferenceDpi));
  svg.setSize(QSize(kViewWidthPixels, kViewHeightPixels));
  svg.setViewBox(QRect(0, 0, kViewWidthPixels, kViewHeightPixels));
  svg.setTitle(QString::fromStdString(InfluenceFileStem(plot.member)));
  QPainter painter(&svg);
  DrawInfluence(painter, plot);
  painter.end();
  return bytes;
}

// As for the views: Qt writes the page box in whole points; the drawing's
// own box, padded so that the cross-reference offsets stay right.
QByteArray ExactMediaBox(QByteArray pdf) {
  const QByteArray written = "/MediaBox [0 0 310.000000 214.000000]";
  QByteArray exact = "/MediaBox [0 0.25 309.75 214]";
  const qsizetype at = pdf.indexOf(written);
  if (at < 0 || pdf.indexOf(written, at + 1) >= 0) return pdf;
  exact.insert(exact.size() - 1, QByteArray(written.size() - exact.size(), ' '));
  return pdf.replace(at, written.size(), exact);
}

QByteArray Pdf(const truss::InfluencePlot& plot) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setTitle(QString::fromStdString(InfluenceFileStem(plot.member)));
  pdf.setPageSize(QPageSize(
      QSizeF(kViewWidthPixels / toolkit::kReferenceDpi, kViewHeightPixels / toolkit::kReferenceDpi),
      QPageSize::Inch, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setResolution(static_cast<int>(toolkit::kReferenceDpi));
  QPainter painter(&pdf);
  DrawInfluence(painter, plot);
  painter.end();
  return ExactMediaBox(bytes);
}

}  // namespace

truss::InfluencePlot MemberPlot(const truss::design::InfluenceLines& lines, int member) {
  truss::InfluencePlot plot;
  plot.member = member;
  plot.nodes = lines.path;
  plot.positions = lines.positions;
  for (const truss::design::Quantity& q : lines.quantities)
    if (q.kind == truss::design::QuantityKind::kMemberForce && q.number == member)
      plot.ordinates = q.ordinates;
  return plot;
}

void PlaceVehicle(truss::InfluencePlot& plot, const truss::design::Vehicle& vehicle, double largest,
                  double largestAt, double smallest, double smallestAt) {
  plot.axles.clear();
  for (const truss::design::Axle& a : vehicle.axles) plot.axles.push_back({a.load, a.offset});
  const bool smallestWorse = std::fabs(smallest) > std::fabs(largest);
  plot.front = smallestWorse ? smallestAt : largestAt;
  plot.value = smallestWorse ? smallest : largest;
}

std::string InfluenceFileStem(int member) { return "influence-member-" + std::to_string(member); }

void DrawInfluence(QPainter& painter, const truss::InfluencePlot& plot) {
  painter.fillRect(0, 0, kViewWidthPixels, kViewHeightPixels,
                   toolkit::qt::ToQColor(kPictureBackColour));
  PainterCanvas canvas(painter, toolkit::qt::MakeQFont(kPictureFont));
  truss::DrawInfluencePlot(plot, canvas);
}

std::string RenderInfluence(const truss::InfluencePlot& plot, ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return Png(plot).toStdString();
    case ImageFormat::Svg:
      return Svg(plot).toStdString();
    case ImageFormat::Pdf:
      return Pdf(plot).toStdString();
  }
  return {};
}

truss::WriteResult SaveInfluence(const truss::InfluencePlot& plot, ImageFormat format,
                                 const std::string& path, truss::FileSystem& fs) {
  return truss::WriteFileAtomically(path, RenderInfluence(plot, format), fs);
}

}  // namespace results_window
