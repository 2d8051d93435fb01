#include "toolkit/window_place.h"

#include <algorithm>

namespace toolkit {
namespace {

bool Within(Place p, int width, int height, const Rect& screen) {
  return p.left >= screen.left && p.top >= screen.top &&
         p.left + width <= screen.left + screen.width &&
         p.top + height <= screen.top + screen.height;
}

}  // namespace

Rect Bounding(const Rect& a, const Rect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
          std::max(a.top + a.height, b.top + b.height) - top};
}

Place KeepOnScreen(Place wanted, int width, int height, const std::optional<Rect>& screen) {
  if (!screen) return wanted;
  // The far edge first, so that the near one wins for a window too large.
  wanted.left = std::max(screen->left, std::min(wanted.left, screen->left + screen->width - width));
  wanted.top = std::max(screen->top, std::min(wanted.top, screen->top + screen->height - height));
  return wanted;
}

Place PlaceBeside(const Rect& owner, int width, int height, int gap, int drop,
                  const std::optional<Rect>& screen) {
  const Place right{owner.left + owner.width + gap, owner.top + drop};
  if (!screen) return right;
  // Beside it, the top moved into the screen where need be (below a panel
  // along the screen's top, or up off its foot): still beside the owner.
  for (Place p : {right, Place{owner.left - gap - width, owner.top + drop}}) {
    p.top = KeepOnScreen(p, width, height, screen).top;
    if (Within(p, width, height, *screen)) return p;
  }
  if (const Place below{owner.left, owner.top + owner.height + gap};
      Within(below, width, height, *screen))
    return below;
  return KeepOnScreen(right, width, height, screen);
}

}  // namespace toolkit
