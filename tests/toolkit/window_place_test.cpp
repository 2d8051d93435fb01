// Where windows open: beside their owner where the screen has room, and
// always within the screen's available area.
#include "toolkit/window_place.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

// A 1600 x 1200 pixel screen, in twips; and the influence window's size.
constexpr Rect kScreen{0, 0, 24000, 18000};
constexpr int kWidth = 6495, kHeight = 7560;

TEST(WindowPlace, BesideTheOwnerWhereThereIsRoomElseWithinTheScreen) {
  struct Case {
    const char* name;
    Rect owner;
    std::optional<Rect> screen;
    int width, height;
    Place expected;
  };
  const Case cases[] = {
      {"room on the right", {1000, 1000, 9300, 5715}, kScreen, kWidth, kHeight, {10540, 1480}},
      // The window that opened at x = 1296 px, 433 px wide, goes left.
      {"no room right, room left",
       {12000, 1000, 9300, 5715},
       kScreen,
       kWidth,
       kHeight,
       {5265, 1480}},
      {"room below only", {2000, 500, 20000, 5000}, kScreen, kWidth, kHeight, {2000, 5740}},
      {"no room beside: moved in from the right",
       {0, 0, 24000, 18000},
       kScreen,
       kWidth,
       kHeight,
       {17505, 480}},
      {"low owner: raised off the screen's foot",
       {1000, 14000, 9300, 3000},
       kScreen,
       kWidth,
       kHeight,
       {10540, 10440}},
      {"a panel along the top: lowered below it",
       {1000, 0, 9300, 5715},
       Rect{0, 600, 24000, 17400},
       kWidth,
       kHeight,
       {10540, 600}},
      {"a screen to the right of another",
       {25000, 1000, 9300, 5715},
       Rect{24000, 0, 24000, 18000},
       kWidth,
       kHeight,
       {34540, 1480}},
      {"larger than the screen: its top-left corner on it",
       {1000, 1000, 9300, 5715},
       Rect{300, 200, 12000, 9000},
       16215,
       9500,
       {300, 200}},
      {"no screen", {1000, 1000, 9300, 5715}, std::nullopt, kWidth, kHeight, {10540, 1480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Place p = PlaceBeside(c.owner, c.width, c.height, 240, 480, c.screen);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
  }
}

TEST(WindowPlace, BoundingHoldsBothRectangles) {
  const Rect r = Bounding({200, 700, 10995, 7890}, {800, 100, 11055, 7425});
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.width, 11655);
  EXPECT_EQ(r.height, 8490);
}

TEST(WindowPlace, AWantedPlaceIsKeptUnlessTheWindowWouldLeaveTheScreen) {
  EXPECT_EQ(KeepOnScreen({500, 3900}, 9300, 5715, kScreen), (Place{500, 3900}));
  EXPECT_EQ(KeepOnScreen({20000, 15000}, 9300, 5715, kScreen), (Place{14700, 12285}));
  EXPECT_EQ(KeepOnScreen({-400, -20}, 9300, 5715, kScreen), (Place{0, 0}));
  EXPECT_EQ(KeepOnScreen({20000, 15000}, 9300, 5715, std::nullopt), (Place{20000, 15000}));
}

}  // namespace
}  // namespace toolkit
