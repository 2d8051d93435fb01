// A drawing pass's primitives as a LaTeX picture for epic, eepic and
// eepicsup (latex with dvips, pdflatex and lualatex alike): cropped to what
// is drawn with a margin, scaled to fit a width and a height, in black, thin
// and thick lines for the passes' widths, texts as the report's LaTeX text.
#pragma once

#include <string>
#include <vector>

#include "results_view/canvas.h"

namespace truss {

// The picture's largest size (mm), and the most its twips are scaled up.
struct LatexPictureRoom {
  double width = 140;
  double height = 80;
  double maxScale = 1.6;
};

// The picture environment in a group of its own (it sets \unitlength).
std::string LatexPicture(const std::vector<RecordingCanvas::Primitive>& primitives,
                         const LatexPictureRoom& room = {});

}  // namespace truss
