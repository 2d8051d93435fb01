// A mechanism's free motion as the model view and the influence window word
// it: Japanese in Japanese windows, and in English windows the status line's
// sentence byte for byte, for every kind of motion and length of node list.
#include "results_window/motion_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/free_motion.h"
#include "support/window_texts.h"

namespace results_window {
namespace {

using toolkit::Language;
using toolkit::testing::ScopedLanguage;
using Axis = truss::MotionName::Axis;
using Kind = truss::MotionName::Kind;

truss::MotionName Named(Kind kind, Axis axis = Axis::kAny, int node = 0,
                        std::vector<int> nodes = {}) {
  return truss::MotionName{kind, axis, node, std::move(nodes)};
}

TEST(MotionText, JapaneseInJapaneseWindowsAndTheStatusLinesSentenceInEnglish) {
  const struct {
    truss::MotionName name;
    std::string japanese, english;
  } cases[] = {
      {Named(Kind::kNoSupports), "トラスに支点がありません。", "The truss has no supports."},
      {Named(Kind::kMoveAndTurn), "トラス全体が移動・回転できます。",
       "The whole truss can move and turn."},
      {Named(Kind::kMove), "トラス全体が移動できます。", "The whole truss can move."},
      {Named(Kind::kMove, Axis::kX), "トラス全体が x 方向に移動できます。",
       "The whole truss can move in x."},
      {Named(Kind::kMove, Axis::kZ), "トラス全体が z 方向に移動できます。",
       "The whole truss can move in z."},
      {Named(Kind::kTurn), "トラス全体が回転できます。", "The whole truss can turn."},
      {Named(Kind::kTurn, Axis::kAny, 7), "トラス全体が節点 7 を中心に回転できます。",
       "The whole truss can turn about node 7."},
      {Named(Kind::kNodes, Axis::kAny, 0, {3}), "節点 3 が移動できます。", "Node 3 can move."},
      {Named(Kind::kNodes, Axis::kX, 0, {3, 4}), "節点 3 と 4 が x 方向に移動できます。",
       "Nodes 3 and 4 can move in x."},
      {Named(Kind::kNodes, Axis::kZ, 0, {3, 4, 5}), "節点 3、4 と 5 が z 方向に移動できます。",
       "Nodes 3, 4 and 5 can move in z."},
      {Named(Kind::kNodes, Axis::kAny, 0, {2, 3, 4, 5}), "節点 2、3、4 と 5 が移動できます。",
       "Nodes 2, 3, 4 and 5 can move."},
      {Named(Kind::kNodes, Axis::kX, 0, {3, 4, 5, 9, 12}),
       "節点 3、4、5、9 ほか が x 方向に移動できます。",
       "Nodes 3, 4, 5, 9 and others can move in x."},
      {Named(Kind::kNone), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(truss::MotionSentence(c.name), c.english);
    EXPECT_EQ(MotionText(c.name), c.japanese);
    const ScopedLanguage english(Language::English);
    EXPECT_EQ(MotionText(c.name), c.english);
  }
}

}  // namespace
}  // namespace results_window
