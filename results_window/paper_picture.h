// A view drawn for paper: the drawing pass's primitives with every text
// moved clear of the lines and of the texts placed before it, cropped to
// what is drawn and a margin, on white. The report's pictures only; the
// windows and the view files keep the picture as the window draws it.
#pragma once

#include <QFont>
#include <QRectF>
#include <optional>
#include <vector>

#include "results_view/canvas.h"

class QPainter;

namespace results_window {

using Primitive = truss::RecordingCanvas::Primitive;

struct PaperPicture {
  std::vector<Primitive> primitives;  // as drawn, the texts at their new places
  std::vector<QRectF> textBoxes;      // twips, one per text, in drawing order
  QRectF bounds;                      // twips: everything drawn and the margin
};

// The margin around what is drawn, twips.
inline constexpr double kPaperMargin = 120;

// Places the texts of the recorded primitives, in the font the pictures'
// texts are drawn in (its size in pixels at 96 DPI): clear of every line
// where there is room, and above all clear of each other and of the lines
// in arrowColour (the loads' arrows).
PaperPicture MakePaperPicture(std::vector<Primitive> primitives, const QFont& font,
                              std::optional<truss::Colour> arrowColour = std::nullopt);

// Draws the picture on white into target (the painter's units are pixels at
// 96 DPI), scaled to its width, at most maxScale times its size; returns
// the height it took.
double DrawPaperPicture(QPainter& painter, const PaperPicture& picture, const QFont& font,
                        QPointF topLeft, double width, double maxScale);

// The height DrawPaperPicture takes for a width.
double PaperPictureHeight(const PaperPicture& picture, double width, double maxScale);

}  // namespace results_window
