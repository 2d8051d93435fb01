// Where the drawing passes draw: one of the three pictures of the results
// window. Coordinates are integer twips from the inner top-left corner, y down.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "model/status_line.h"  // Colour (&H00BBGGRR)
#include "model/unreachable.h"

namespace truss {

// Lines and circle outlines take the drawing colour and line width set last;
// text takes the drawing colour. The window draws on its picture areas, whose
// font is the pictures' font.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetDrawColour(Colour colour) = 0;
  virtual void SetLineWidth(int pixels) = 0;  // pixels at 96 DPI: 1, 2 or 5
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Circle(int cx, int cy, int radius) = 0;
  virtual void Text(int left, int top, const std::string& text) = 0;
};

// Draws nothing; for callers that want only the lists and picture files.
class NullCanvas final : public Canvas {
 public:
  void SetDrawColour(Colour) override {}
  void SetLineWidth(int) override {}
  void Line(int, int, int, int) override {}
  void Circle(int, int, int) override {}
  void Text(int, int, const std::string&) override {}
};

// Keeps every primitive with the colour and width it was drawn in.
class RecordingCanvas final : public Canvas {
 public:
  struct Primitive {
    enum class Kind { Line, Circle, Text } kind = Kind::Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a circle: centre in x1, y1, radius in x2
    std::string text;
    Colour colour = 0;
    int width = 0;  // 0 for text
    bool operator==(const Primitive&) const = default;
    // "Line(x1,y1,x2,y2) &H00BBGGRR w2", for test messages.
    friend std::ostream& operator<<(std::ostream& os, const Primitive& p) {
      char colour[12];
      std::snprintf(colour, sizeof colour, "&H%08X", static_cast<unsigned>(p.colour));
      switch (p.kind) {
        case Kind::Line:
          return os << "Line(" << p.x1 << "," << p.y1 << "," << p.x2 << "," << p.y2 << ") "
                    << colour << " w" << p.width;
        case Kind::Circle:
          return os << "Circle(" << p.x1 << "," << p.y1 << " r" << p.x2 << ") " << colour << " w"
                    << p.width;
        case Kind::Text:
          return os << "Text(" << p.x1 << "," << p.y1 << ",\"" << p.text << "\") " << colour;
      }
      Unreachable();
    }
  };

  void SetDrawColour(Colour colour) override { colour_ = colour; }
  void SetLineWidth(int pixels) override { width_ = pixels; }
  void Line(int x1, int y1, int x2, int y2) override {
    primitives_.push_back({Primitive::Kind::Line, x1, y1, x2, y2, {}, colour_, width_});
  }
  void Circle(int cx, int cy, int radius) override {
    primitives_.push_back({Primitive::Kind::Circle, cx, cy, radius, 0, {}, colour_, width_});
  }
  void Text(int left, int top, const std::string& text) override {
    primitives_.push_back({Primitive::Kind::Text, left, top, 0, 0, text, colour_, 0});
  }

  const std::vector<Primitive>& Primitives() const { return primitives_; }
  Colour DrawColour() const { return colour_; }
  int LineWidth() const { return width_; }

 private:
  std::vector<Primitive> primitives_;
  Colour colour_ = 0;
  int width_ = 1;
};

}  // namespace truss
