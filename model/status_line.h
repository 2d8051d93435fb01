// The one line of text through which every command reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/colours.h"

namespace truss {

class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // Sets the colour first, then the text; the text replaces the previous one.
  virtual void Show(Colour colour, std::string_view text) = 0;
  virtual void Beep() = 0;
};

// Information: black text.
void ShowInfo(StatusLine& line, std::string_view text);
// An error: beep, red text, beep.
void ShowError(StatusLine& line, std::string_view text);

// Keeps every message and beep in order; for tests and the batch tool.
class RecordingStatusLine : public StatusLine {
 public:
  struct Event {
    enum class Kind { Message, Beep } kind;
    Colour colour = kBlack;
    std::string text;
    bool operator==(const Event&) const = default;
  };

  void Show(Colour colour, std::string_view text) override;
  void Beep() override;

  const std::vector<Event>& Events() const { return events_; }
  // The text and colour now on the line (empty black before any message).
  const std::string& Text() const { return text_; }
  Colour CurrentColour() const { return colour_; }
  int BeepCount() const;
  std::vector<std::string> Messages() const;
  void Clear();

 private:
  std::vector<Event> events_;
  std::string text_;
  Colour colour_ = kBlack;
};

}  // namespace truss
