// The mode shape drawn as the views are, into a file of their size.
#include "results_window/mode_image.h"

#include <QPainter>

#include "results_window/painter_canvas.h"
#include "results_window/results_window.h"
#include "toolkit/qt_support.h"

namespace results_window {

void DrawModeShapeImage(QPainter& painter, const truss::ModeShapePlot& plot) {
  painter.fillRect(0, 0, kViewWidthPixels, kViewHeightPixels,
                   toolkit::qt::ToQColor(kPictureBackColour));
  PainterCanvas canvas(painter, toolkit::qt::MakeQFont(kPictureFont));
  truss::DrawModeShape(plot, canvas);
}

truss::WriteResult SaveModeShape(const truss::ModeShapePlot& plot, ImageFormat format,
                                 const std::string& path, truss::FileSystem& fs) {
  const std::string bytes = RenderPicture(
      [&](QPainter& painter) { DrawModeShapeImage(painter, plot); }, plot.title, format);
  return truss::WriteFileAtomically(path, bytes, fs);
}

}  // namespace results_window
