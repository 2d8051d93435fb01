// How a box's text is read as a number, for telling the user when the value
// taken is not what the whole text says ("abc" taken as 0, "1828,8" as 1828).
// The value is always TextValue's: this only explains it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace truss {

struct BoxReading {
  enum class Kind {
    Empty,       // nothing but blanks: the start-up text of some boxes, read as 0
    Number,      // the whole text, blanks aside, is one number
    NotANumber,  // no number at the start: read as 0
    CutShort,    // a number followed by more text, which is not read
  };
  Kind kind = Kind::Empty;
  double value = 0;    // TextValue of the text
  std::string unread;  // what follows the number (blanks removed), for CutShort
  // True for NotANumber and CutShort: the box is to be shown as misread.
  bool Misread() const { return kind == Kind::NotANumber || kind == Kind::CutShort; }
};

[[nodiscard]] BoxReading ReadBoxText(std::string_view text);

// What a misread box's note says: how its text was read, and why not
// wholly. The windows word it in their language ("Read as 1828: the comma
// ends the number."), for the box's tooltip and the model view's list.
struct Misreading {
  enum class Kind {
    NotANumber,  // no number at the start: `shown` is the text, blanks trimmed
    Comma,       // a comma ends the number
    EndsBefore,  // the number ends before `shown`, the unread rest
  };
  Kind kind = Kind::NotANumber;
  double value = 0;   // the value taken
  std::string shown;  // the text or the rest the note quotes
  bool operator==(const Misreading&) const = default;
};

// None for a box that reads as it stands. taken replaces the value read
// where the program keeps another one (the E0 box keeps its last number).
[[nodiscard]] std::optional<Misreading> MisreadingOf(std::string_view text,
                                                     std::optional<double> taken = std::nullopt);

}  // namespace truss
