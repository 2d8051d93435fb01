// The drawing passes on any QPainter device (an image, an SVG or a PDF
// file): the picture's inner area in pixels at 96 DPI, drawn as the screen
// draws it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <string>

#include "results_view/canvas.h"

namespace results_window {

// The painter's coordinates are pixels at 96 DPI; a device of another size
// scales the painter first. The font is the picture's.
class PainterCanvas final : public truss::Canvas {
 public:
  PainterCanvas(QPainter& painter, const QFont& font) : painter_(painter), font_(font) {}

  void SetDrawColour(truss::Colour colour) override;
  void SetLineWidth(int pixels) override { width_ = pixels; }
  void Line(int x1, int y1, int x2, int y2) override;
  void Circle(int cx, int cy, int radius) override;
  void Text(int left, int top, const std::string& text) override;

 private:
  void UsePen();

  QPainter& painter_;
  QFont font_;
  QColor colour_ = Qt::black;
  int width_ = 1;
};

}  // namespace results_window
