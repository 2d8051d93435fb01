// One view of the results window as an image file: PNG, SVG or PDF, drawn by
// the same drawing passes as the window's picture, at its size.
#pragma once

#include <functional>
#include <string>

#include "model/atomic_file.h"
#include "results/results_data.h"

class QFont;
class QPainter;

namespace results_window {

// The views in the order the window steps through them (its view state).
enum class ResultView { Stress = 1, AxialForce = 2, Deformed = 3 };

enum class ImageFormat { Png, Svg, Pdf };

// The picture's inner area at 96 DPI: 413 x 285 pixels, 309.75 x 213.75 pt.
inline constexpr int kViewWidthPixels = 413;
inline constexpr int kViewHeightPixels = 285;
// PNG files have twice as many pixels each way.
inline constexpr int kPngScale = 2;

// "Truss-stress", "Truss-axial-force", "Truss-deformed".
const char* ViewFileStem(ResultView view);
// ".png", ".svg", ".pdf".
const char* ImageExtension(ImageFormat format);
// The format named "png", "svg" or "pdf"; false for any other name.
bool ImageFormatNamed(const std::string& name, ImageFormat& format);

// Draws the view on a painter whose coordinates are pixels at 96 DPI, from
// (0, 0), on the picture's back colour; its text in font, or in the
// picture's font when it is null. e0 is the program's E0.
void DrawView(QPainter& painter, const truss::ResultsData& data, double e0, ResultView view,
              const QFont* font = nullptr);

// The file's bytes of a picture of the views' size: draw paints it on a
// painter whose coordinates are pixels at 96 DPI; the title names the SVG
// and the PDF. Needs a QGuiApplication.
std::string RenderPicture(const std::function<void(QPainter&)>& draw, const std::string& title,
                          ImageFormat format);

// The file's bytes: the view drawn from the report on the picture's back
// colour. e0 is the program's E0, as the window's load takes it. Needs a
// QGuiApplication.
std::string RenderView(const truss::ResultsData& data, double e0, ResultView view,
                       ImageFormat format);

// Writes the view to path through a temporary file that then replaces it;
// the message is "Cannot write NAME: REASON" when it fails.
truss::WriteResult SaveView(const truss::ResultsData& data, double e0, ResultView view,
                            ImageFormat format, const std::string& path,
                            truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace results_window
