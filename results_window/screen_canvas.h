// The drawing passes on the screen: a Canvas that draws on a picture area of
// the results window.
#pragma once

#include <string>

#include "results_view/canvas.h"
#include "toolkit/toolkit.h"

namespace results_window {

class ScreenCanvas final : public truss::Canvas {
 public:
  explicit ScreenCanvas(toolkit::PictureArea& picture) : picture_(picture) {}

  void SetDrawColour(truss::Colour colour) override { picture_.SetDrawColour(colour); }
  void SetLineWidth(int pixels) override { picture_.SetLineWidth(pixels); }
  void Line(int x1, int y1, int x2, int y2) override { picture_.DrawLine(x1, y1, x2, y2); }
  void Circle(int cx, int cy, int radius) override { picture_.DrawCircle(cx, cy, radius); }
  void Text(int left, int top, const std::string& text) override {
    picture_.DrawText(left, top, text);
  }

 private:
  toolkit::PictureArea& picture_;
};

}  // namespace results_window
