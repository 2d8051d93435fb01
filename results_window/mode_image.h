// A mode shape as a picture of the results views' size (PNG, SVG or PDF),
// as fenrik-views draws the modes of vibration and of buckling.
#pragma once

#include <string>

#include "model/atomic_file.h"
#include "results_view/mode_shape_plot.h"
#include "results_window/view_image.h"

class QPainter;

namespace results_window {

// The plot on the pictures' back colour, in their font; coordinates pixels
// at 96 DPI.
void DrawModeShapeImage(QPainter& painter, const truss::ModeShapePlot& plot);

// Writes the picture to path through a temporary file that then replaces it.
// Needs a QGuiApplication.
truss::WriteResult SaveModeShape(const truss::ModeShapePlot& plot, ImageFormat format,
                                 const std::string& path,
                                 truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace results_window
