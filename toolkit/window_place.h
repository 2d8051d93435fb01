// Where a window opens: within the screen's available area, and beside the
// window it belongs to where there is room.
#pragma once

#include <optional>

#include "toolkit/toolkit.h"

namespace toolkit {

struct Place {
  int left = 0, top = 0;  // twips
  bool operator==(const Place&) const = default;
};

// The top-left corner of a window of the size (twips) that belongs to owner:
// right of it, the gap between them and its top lowered by drop; else left
// of it so; else below it, at its left. The first of these that lies wholly
// within the screen, its top moved into the screen where need be, is taken; where none does, the
// right-hand place moved into the screen as far as the size allows (a window larger than the screen
// keeps its top-left corner on it). Without a screen, the right-hand place.
Place PlaceBeside(const Rect& owner, int width, int height, int gap, int drop,
                  const std::optional<Rect>& screen);

// The smallest rectangle holding both.
Rect Bounding(const Rect& a, const Rect& b);

// The wanted place moved into the screen as far as the size allows; kept as
// it is when the window lies within the screen there.
Place KeepOnScreen(Place wanted, int width, int height, const std::optional<Rect>& screen);

}  // namespace toolkit
