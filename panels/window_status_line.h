// The status line of Form1: one text box whose colour is set before its text.
#pragma once

#include <string>
#include <string_view>

#include "model/status_line.h"
#include "toolkit/toolkit.h"

namespace panels {

// The box is narrow, so messages name files without their directories; the
// whole message is also the box's tooltip, for a text that is cut off.
class WindowStatusLine : public truss::StatusLine {
 public:
  explicit WindowStatusLine(toolkit::TextBox& box) : box_(box) {}

  void Show(truss::Colour colour, std::string_view text) override;
  void Beep() override;

  std::string Text() const { return box_.Text(); }

 private:
  toolkit::TextBox& box_;
};

}  // namespace panels
