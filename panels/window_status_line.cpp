// Form1's status line: colour, text and beep on the window's box.
#include "panels/window_status_line.h"

namespace panels {

void WindowStatusLine::Show(truss::Colour colour, std::string_view text) {
  const std::string message(text);
  box_.SetTextColour(colour);
  box_.SetText(message);
  box_.SetToolTip(message);
}

void WindowStatusLine::Beep() { toolkit::Beep(); }

}  // namespace panels
