// A Canvas on a QPainter: twips to pixels at 96 DPI, the screen's pens.
#include "results_window/painter_canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QPoint>

#include "toolkit/qt_support.h"
#include "toolkit/twips.h"

namespace results_window {
namespace {

int Px(int twips) { return toolkit::TwipsToPixelsAt(twips, toolkit::kReferenceDpi); }
QPoint At(int x, int y) { return QPoint(Px(x), Px(y)); }

}  // namespace

void PainterCanvas::SetDrawColour(truss::Colour colour) { colour_ = toolkit::qt::ToQColor(colour); }

// Wide lines get round ends, one-pixel lines square ones, as on the screen.
void PainterCanvas::UsePen() {
  painter_.setPen(QPen(colour_, width_, Qt::SolidLine, width_ > 1 ? Qt::RoundCap : Qt::SquareCap,
                       Qt::RoundJoin));
  painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
  UsePen();
  // A line of no length is a dot of the pen's width, as on the screen.
  if (x1 == x2 && y1 == y2)
    painter_.drawPoint(At(x1, y1));
  else
    painter_.drawLine(At(x1, y1), At(x2, y2));
}

void PainterCanvas::Circle(int cx, int cy, int radius) {
  UsePen();
  const int r = Px(radius);
  painter_.drawEllipse(At(cx, cy), r, r);
}

void PainterCanvas::Text(int left, int top, const std::string& text) {
  painter_.setFont(font_);
  painter_.setPen(colour_);
  const QFontMetrics metrics(font_, painter_.device());
  painter_.drawText(At(left, top) + QPoint(0, metrics.ascent()), toolkit::qt::ToQString(text));
}

}  // namespace results_window
