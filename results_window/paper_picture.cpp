// Text placement by candidates: the text's own place first, then places on
// rings around it, nearest first; the first that touches no line and no
// placed text wins, else the one touching fewest.
#include "results_window/paper_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "results_window/painter_canvas.h"
#include "toolkit/qt_support.h"

namespace results_window {
namespace {

constexpr double kTwipsPerPixel = 15;  // at 96 DPI
constexpr double kClearance = 20;      // twips kept between a text and a line

// Whether the segment meets the rectangle (grown by the clearance).
bool SegmentMeets(const QRectF& box, QPointF a, QPointF b) {
  const QRectF r = box.adjusted(-kClearance, -kClearance, kClearance, kClearance);
  // Liang-Barsky clipping of the segment against the rectangle.
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

struct Segment {
  QPointF a, b;
  int weight;  // what touching it costs
};
// A text on another text or on a load's arrow hides what it tells; one on a
// member line is only harder to read.
constexpr int kHardTouch = 16;

}  // namespace

PaperPicture MakePaperPicture(std::vector<Primitive> primitives, const QFont& font,
                              std::optional<truss::Colour> arrowColour) {
  PaperPicture picture;
  const QFontMetricsF metrics(font);
  std::vector<Segment> lines;
  QRectF bounds;
  auto grow = [&](const QRectF& r) { bounds = bounds.isNull() ? r : bounds.united(r); };
  for (const Primitive& p : primitives) {
    const double half = std::max(p.width, 1) * kTwipsPerPixel / 2;
    if (p.kind == Primitive::Kind::Line) {
      lines.push_back({QPointF(p.x1, p.y1), QPointF(p.x2, p.y2),
                       arrowColour && p.colour == *arrowColour ? kHardTouch : 1});
      grow(QRectF(QPointF(std::min(p.x1, p.x2), std::min(p.y1, p.y2)),
                  QPointF(std::max(p.x1, p.x2), std::max(p.y1, p.y2)))
               .adjusted(-half, -half, half, half));
    } else if (p.kind == Primitive::Kind::Circle) {
      const double r = p.x2 + half;
      grow(QRectF(p.x1 - r, p.y1 - r, 2 * r, 2 * r));
    }
  }
  // Rings of candidates around a text's own place, nearest first.
  std::vector<QPointF> offsets{{0, 0}};
  for (int ring = 1; ring <= 24; ++ring) {
    const double distance = 45.0 * ring;
    const int count = 8 + 4 * ring;
    for (int k = 0; k < count; ++k) {
      const double angle = 2 * 3.14159265358979 * k / count;
      offsets.emplace_back(distance * std::cos(angle), distance * std::sin(angle));
    }
  }
  for (Primitive& p : primitives) {
    if (p.kind != Primitive::Kind::Text) continue;
    const QString text = toolkit::qt::ToQString(p.text);
    const QSizeF size(metrics.horizontalAdvance(text) * kTwipsPerPixel,
                      metrics.height() * kTwipsPerPixel);
    QRectF best;
    int fewest = -1;
    for (const QPointF& offset : offsets) {
      const QRectF box(QPointF(p.x1 + offset.x(), p.y1 + offset.y()), size);
      int touches = 0;
      for (const Segment& s : lines) touches += SegmentMeets(box, s.a, s.b) ? s.weight : 0;
      for (const QRectF& placed : picture.textBoxes)
        touches += placed.intersects(box) ? kHardTouch : 0;
      if (fewest < 0 || touches < fewest) {
        fewest = touches;
        best = box;
      }
      if (touches == 0) break;
    }
    p.x1 = static_cast<int>(std::lround(best.left()));
    p.y1 = static_cast<int>(std::lround(best.top()));
    picture.textBoxes.push_back(QRectF(QPointF(p.x1, p.y1), size));
    grow(picture.textBoxes.back());
  }
  picture.bounds = bounds.adjusted(-kPaperMargin, -kPaperMargin, kPaperMargin, kPaperMargin);
  picture.primitives = std::move(primitives);
  return picture;
}

namespace {
double ScaleFor(const PaperPicture& picture, double width, double maxScale) {
  const double pixels = picture.bounds.width() / kTwipsPerPixel;
  return pixels <= 0 ? 1 : std::min(maxScale, width / pixels);
}
}  // namespace

double PaperPictureHeight(const PaperPicture& picture, double width, double maxScale) {
  return picture.bounds.height() / kTwipsPerPixel * ScaleFor(picture, width, maxScale);
}

double DrawPaperPicture(QPainter& painter, const PaperPicture& picture, const QFont& font,
                        QPointF topLeft, double width, double maxScale) {
  const double scale = ScaleFor(picture, width, maxScale);
  const double height = picture.bounds.height() / kTwipsPerPixel * scale;
  painter.save();
  painter.fillRect(QRectF(topLeft, QSizeF(width, height)), Qt::white);
  // Centred across the width when the scale's limit leaves room.
  const double drawn = picture.bounds.width() / kTwipsPerPixel * scale;
  painter.translate(topLeft.x() + (width - drawn) / 2, topLeft.y());
  painter.scale(scale, scale);
  painter.translate(-picture.bounds.left() / kTwipsPerPixel,
                    -picture.bounds.top() / kTwipsPerPixel);
  PainterCanvas canvas(painter, font);
  for (const Primitive& p : picture.primitives) {
    canvas.SetDrawColour(p.colour);
    switch (p.kind) {
      case Primitive::Kind::Line:
        canvas.SetLineWidth(p.width);
        canvas.Line(p.x1, p.y1, p.x2, p.y2);
        break;
      case Primitive::Kind::Circle:
        canvas.SetLineWidth(p.width);
        canvas.Circle(p.x1, p.y1, p.x2);
        break;
      case Primitive::Kind::Text:
        canvas.Text(p.x1, p.y1, p.text);
        break;
    }
  }
  painter.restore();
  return height;
}

}  // namespace results_window
