// Small makers shared by the two window layouts.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

namespace panels::layout {

// Creates each control through the window, applies its place and look, and hands back a reference,
// so a caller can keep the address in a slot or ignore it.
inline constexpr toolkit::Font kSans{toolkit::Font::Family::Sans, 8.25};
inline constexpr toolkit::Font kGothic{toolkit::Font::Family::JapaneseFixed, 9.75};

inline toolkit::TextBox& AddBox(toolkit::Window& window, toolkit::Rect rect,
                                const toolkit::Font& font = kSans) {
  toolkit::TextBox& box = window.AddTextBox();
  box.SetRect(rect);
  box.SetFont(font);
  return box;
}

// A label of width or height 0 takes the size of its caption.
inline toolkit::Label& AddLabel(toolkit::Window& window, toolkit::Rect rect,
                                const std::string& caption, toolkit::Colour colour = 0) {
  toolkit::Label& label = window.AddLabel();
  label.SetRect(rect);
  label.SetCaption(caption);
  if (colour != 0) label.SetTextColour(colour);
  return label;
}

inline toolkit::Button& AddButton(toolkit::Window& window, toolkit::Rect rect,
                                  const std::string& caption) {
  toolkit::Button& button = window.AddButton();
  button.SetRect(rect);
  button.SetCaption(caption);
  return button;
}

// Unlike the other makers this takes two end points, not a left, top, width and height; the width
// is in pixels while the coordinates are in the window's units.
inline toolkit::Line& AddLine(toolkit::Window& window, int x1, int y1, int x2, int y2,
                              toolkit::Colour colour, int widthPixels = 1) {
  toolkit::Line& line = window.AddLine();
  line.SetPoints(x1, y1, x2, y2);
  line.SetLineColour(colour);
  line.SetLineWidth(widthPixels);
  return line;
}

}  // namespace panels::layout
