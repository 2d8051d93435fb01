// The information and error reports, and the recording status line.
#include "model/status_line.h"

#include <algorithm>

namespace truss {

// Turns reports into messages and beeps on a StatusLine; the recording line appends them to one
// ordered list and keeps the latest text and colour beside it, so one ShowError leaves three
// events.
void ShowInfo(StatusLine& line, std::string_view text) { line.Show(kBlack, text); }

void ShowError(StatusLine& line, std::string_view text) {
  line.Beep();
  line.Show(kRed, text);
  line.Beep();
}

void RecordingStatusLine::Show(Colour colour, std::string_view text) {
  colour_ = colour;
  // Copied, as the view's characters may be gone once the call returns.
  text_ = std::string(text);
  events_.push_back({Event::Kind::Message, colour, text_});
}

// Leaves the current text and colour untouched.
void RecordingStatusLine::Beep() { events_.push_back({Event::Kind::Beep, kBlack, {}}); }

int RecordingStatusLine::BeepCount() const {
  return static_cast<int>(std::count_if(
      events_.begin(), events_.end(), [](const Event& e) { return e.kind == Event::Kind::Beep; }));
}

std::vector<std::string> RecordingStatusLine::Messages() const {
  std::vector<std::string> texts;
  for (const Event& e : events_)
    if (e.kind == Event::Kind::Message) texts.push_back(e.text);
  return texts;
}

void RecordingStatusLine::Clear() {
  events_.clear();
  text_.clear();
  colour_ = kBlack;
}

}  // namespace truss
