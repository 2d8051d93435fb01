// Tests of the panels' history: what one step holds, and that undo and redo
// put the panels back exactly, rules and E0 value included.
#include "model/panel_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/panel_snapshot.h"
#include "support/triangle.h"

namespace truss {
namespace {

using testing::Snapshot;

// Types text into a box key by key, as the windows pass each change on.
void TypeInto(PanelHistory& h, PanelTexts& p, int row, NodeText which, const std::string& text) {
  const std::string key = "node " + std::to_string(row) + " " + std::to_string(int(which));
  for (std::size_t n = 0; n <= text.size(); ++n)
    h.Typed(key, "typing in " + key, [&] { p.SetText(row, which, text.substr(0, n)); });
}

TEST(PanelHistory, TypingInOneBoxIsOneStepUntilTheFocusLeaves) {
  PanelTexts p;
  PanelHistory h(p);
  TypeInto(h, p, 1, NodeText::X, "250");
  TypeInto(h, p, 1, NodeText::X, "2500");  // the same box again, focus still there
  TypeInto(h, p, 1, NodeText::X, "7");
  h.CloseTyping();
  EXPECT_EQ(h.UndoSteps(), 1u);
  EXPECT_EQ(h.UndoName(), "typing in node 1 0");
  TypeInto(h, p, 1, NodeText::X, "8");  // after the focus came back: a step of its own
  EXPECT_EQ(h.UndoSteps(), 2u);         // asking ends the typing step, as the menu does
  EXPECT_EQ(h.Undo(), "typing in node 1 0");
  EXPECT_EQ(p.Text(1, NodeText::X), "7");
  EXPECT_EQ(h.Undo(), "typing in node 1 0");
  EXPECT_EQ(p.Text(1, NodeText::X), "-10");
  EXPECT_FALSE(h.Undo());
  EXPECT_EQ(h.RedoName(), "typing in node 1 0");
}

TEST(PanelHistory, ARuleRewriteIsPartOfTheEditAndIsNotReappliedOnUndo) {
  PanelTexts p;
  PanelHistory h(p);
  for (int row = 1; row <= 3; ++row) {
    h.Apply("row", [&] { p.SetText(row, NodeText::X, std::to_string(row)); });
  }
  // Node 1 made unused: nothing else changes, since the rule only acts on a
  // changed x of the row below.
  h.Apply("unuse 1", [&] { p.SetText(1, NodeText::X, "-5"); });
  // Node 2's new x is set back to "-10" at once: one step of both.
  h.Apply("edit 2", [&] { p.SetText(2, NodeText::X, "20"); });
  EXPECT_EQ(p.Text(2, NodeText::X), "-10");
  EXPECT_EQ(h.Undo(), "edit 2");
  EXPECT_EQ(p.Text(2, NodeText::X), "2") << "put back as it was, though row 1 is negative";
  EXPECT_EQ(h.Redo(), "edit 2");
  EXPECT_EQ(p.Text(2, NodeText::X), "-10");
  // An edit that the rule takes back entirely is no step at all.
  const std::size_t steps = h.UndoSteps();
  h.Apply("nothing", [&] { p.SetText(2, NodeText::X, "30"); });
  EXPECT_EQ(h.UndoSteps(), steps);
  EXPECT_EQ(h.UndoName(), "edit 2");
}

TEST(PanelHistory, E0IsPutBackWithTheValueItHad) {
  PanelTexts p;
  PanelHistory h(p);
  h.Typed("E0", "typing in E0", [&] { p.SetE0Text("2"); });
  h.Typed("E0", "typing in E0", [&] { p.SetE0Text("abc"); });  // no number: 2 kept
  h.CloseTyping();
  EXPECT_EQ(p.E0Value(), 2);
  h.Apply("value", [&] { p.SetE0Value(7.5); });  // a reader setting the value alone
  ASSERT_TRUE(h.Undo());
  EXPECT_EQ(p.E0Text(), "abc");
  EXPECT_EQ(p.E0Value(), 2);
  ASSERT_TRUE(h.Undo());
  EXPECT_EQ(p.E0Text(), "200000");
  EXPECT_EQ(p.E0Value(), 200000);
  ASSERT_TRUE(h.Redo());
  ASSERT_TRUE(h.Redo());
  EXPECT_EQ(p.E0Text(), "abc");
  EXPECT_EQ(p.E0Value(), 7.5);
}

TEST(PanelHistory, NestedApplyJoinsAndAThrowingCommandLeavesWhatItChanged) {
  PanelTexts p;
  PanelHistory h(p);
  h.Apply("outer", [&] {
    p.SetText(1, NodeText::X, "1");
    h.Apply("inner", [&] { p.SetText(1, NodeText::Z, "2"); });
    h.Typed("k", "typing", [&] { p.SetText(1, NodeText::LoadX, "3"); });
  });
  EXPECT_EQ(h.UndoSteps(), 1u);
  EXPECT_EQ(h.UndoName(), "outer");
  EXPECT_THROW(h.Apply("failing",
                       [&] {
                         p.SetFlag(1, NodeFlag::FixX, true);
                         throw std::runtime_error("out of memory");
                       }),
               std::runtime_error);
  EXPECT_EQ(h.Undo(), "failing");
  EXPECT_FALSE(p.Flag(1, NodeFlag::FixX));
  EXPECT_EQ(h.Undo(), "outer");
  EXPECT_EQ(Snapshot(p), Snapshot(PanelTexts()));
}

TEST(PanelHistory, ANewStepEndsTheRedoesAndTheOldestGoBeyondTheCapacity) {
  PanelTexts p;
  PanelHistory small(p, 3);
  int forgotten = 0;
  small.onOldestForgotten = [&] { ++forgotten; };
  for (int row = 1; row <= 3; ++row)
    small.Apply("row " + std::to_string(row), [&] { p.SetText(row, NodeText::Z, "1"); });
  EXPECT_EQ(forgotten, 0);
  for (int row = 4; row <= 5; ++row)
    small.Apply("row " + std::to_string(row), [&] { p.SetText(row, NodeText::Z, "1"); });
  EXPECT_EQ(forgotten, 1);  // told of the first only
  EXPECT_EQ(small.UndoSteps(), 3u);
  EXPECT_EQ(PanelHistory(p).Capacity(), 1000u);
  ASSERT_TRUE(small.Undo());
  EXPECT_TRUE(small.CanRedo());
  small.Apply("other", [&] { p.SetText(9, NodeText::Z, "9"); });
  EXPECT_FALSE(small.CanRedo());
  EXPECT_EQ(small.RedoName(), "");

  PanelTexts q;
  PanelHistory h(q);
  const std::string start = Snapshot(q);
  for (int k = 0; k < 300; ++k) {
    h.Apply("step", [&] { q.SetText(1 + k % 51, ElementText::Area, std::to_string(k)); });
  }
  int undone = 0;
  while (h.Undo()) ++undone;
  EXPECT_EQ(undone, 300);
  EXPECT_EQ(Snapshot(q), start);
}

// Steps kept as values: their kind and what they name, said by the status
// line in English.
TEST(PanelHistory, StepsKeepTheirKindAndTheirStatusLineNames) {
  PanelTexts p;
  PanelHistory h(p);
  const struct {
    HistoryStep step;
    const char* name;
  } cases[] = {
      {InputStep("typing in node 1 x.dat"), "Input of typing in node 1 x.dat"},
      {StepOf(StepKind::kDataReset), "Data Reset"},
      {StepOf(StepKind::kSizeMembers), "Size members"},
      {TypingStep(4, NodeText::LoadX), "typing in node 4 load x"},
      {TypingStep(12, ElementText::YoungRatio), "typing in member 12 E/E0"},
      {StepOf(StepKind::kTypingE0), "typing in E0"},
      {TickStep(2, NodeFlag::FixZ, true), "fixing node 2 in z"},
      {TickStep(27, NodeFlag::FixX, false), "freeing node 27 in x"},
      {NamedStep("sizing"), "sizing"},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.Apply(c.step, [&] { p.SetText(1, NodeText::Z, std::to_string(++k)); });
    EXPECT_EQ(h.UndoStep(), c.step);
    EXPECT_EQ(h.UndoName(), c.name);
  }
  EXPECT_EQ(h.Undo(), "sizing");
  EXPECT_EQ(h.RedoStep(), NamedStep("sizing"));
}

// The edges a planted fault went through unseen.
TEST(PanelHistory, BoxesApartAreStepsApartAndAValueComesBackBitForBit) {
  PanelTexts p;
  PanelHistory h(p);
  // Typing into node 1 x and then straight into node 1 z: two steps.
  TypeInto(h, p, 1, NodeText::X, "5");
  TypeInto(h, p, 1, NodeText::Z, "7");
  EXPECT_EQ(h.UndoSteps(), 2u);

  // A read that set E0 from -0 to 0: undone, the value is -0 again.
  p.SetE0Value(-0.0);
  h.Apply("Input of zero.dat", [&] { p.SetE0Value(0.0); });
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(std::signbit(p.E0Value()));
  ASSERT_TRUE(h.Redo());
  EXPECT_FALSE(std::signbit(p.E0Value()));

  // Undo inside a command's change does nothing, and the command is one step.
  const std::size_t before = h.UndoSteps();
  h.Apply("command", [&] {
    p.SetText(2, NodeText::X, "3");
    EXPECT_FALSE(h.Undo());
    EXPECT_FALSE(h.Redo());
    EXPECT_EQ(p.Text(2, NodeText::X), "3");
  });
  EXPECT_EQ(h.UndoSteps(), before + 1);
  EXPECT_EQ(h.UndoName(), "command");
}

TEST(PanelHistory, AWindowPassingRestoredTextsBackMakesNoStep) {
  PanelTexts p;
  PanelHistory h(p);
  h.Apply("triangle", [&] { testing::TypeTriangle(p); });
  h.Apply("load", [&] { p.SetText(3, NodeText::LoadX, "5"); });
  // As the windows do: each restored text shows in its box, whose change
  // comes back as typing.
  int heard = 0;
  p.Subscribe([&](const PanelChange& c) {
    ++heard;
    if (c.kind == PanelChange::Kind::NodeText)
      h.Typed("box", "typing", [&] { p.SetText(c.row, c.nodeText, p.Text(c.row, c.nodeText)); });
    if (c.kind == PanelChange::Kind::NodeFlag)
      h.Apply("tick", [&] { p.SetFlag(c.row, c.nodeFlag, p.Flag(c.row, c.nodeFlag)); });
  });
  ASSERT_TRUE(h.Undo());
  ASSERT_TRUE(h.Undo());
  // 6 node texts, 3 ticks and 1 load, and 5 element texts (row 1's left is
  // "1" already), and the load of the first undo.
  EXPECT_EQ(heard, 1 + 6 + 3 + 1 + 5);
  EXPECT_EQ(h.UndoSteps(), 0u);
  EXPECT_EQ(h.RedoSteps(), 2u);
  EXPECT_EQ(h.RedoName(), "triangle");
}

// A seeded random session of typing, ticks, E0, reads and resets, undone to
// the start and redone to the end, each state met again on the way.
TEST(PanelHistory, ARandomSessionUndoesToTheStartAndRedoesToTheEnd) {
  for (unsigned seed : {1u, 2u, 3u, 20u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> texts = {"",     "-1",  "-10",    "0", "5",
                                            "12.5", "abc", "1828,8", "3"};
    PanelTexts p;
    PanelHistory h(p);
    std::vector<std::string> states = {Snapshot(p)};
    for (int action = 0; action < 400; ++action) {
      const int kind = pick(10);
      const std::string text = texts[pick(static_cast<int>(texts.size()))];
      if (kind < 4) {
        const int row = 1 + pick(6);
        const auto which = static_cast<NodeText>(pick(4));
        TypeInto(h, p, row, which, text);
      } else if (kind < 6) {
        const int row = 1 + pick(6);
        const auto which = static_cast<ElementText>(pick(5));
        const std::string key = "member " + std::to_string(row) + std::to_string(int(which));
        for (std::size_t n = 0; n <= text.size(); ++n)
          h.Typed(key, key, [&] { p.SetText(row, which, text.substr(0, n)); });
      } else if (kind == 6) {
        const int row = 1 + pick(6);
        h.Apply("tick", [&] { p.SetFlag(row, NodeFlag::FixZ, !p.Flag(row, NodeFlag::FixZ)); });
      } else if (kind == 7) {
        h.Typed("E0", "E0", [&] { p.SetE0Text(text); });
      } else if (kind == 8) {
        h.Apply("Input", [&] { testing::TypeTriangle(p); });
      } else {
        h.Apply("Data Reset", [&] { ResetPanels(p); });
      }
      h.CloseTyping();
      if (Snapshot(p) != states.back()) states.push_back(Snapshot(p));
      ASSERT_EQ(h.UndoSteps() + 1, states.size()) << "action " << action;
    }
    for (std::size_t k = states.size() - 1; k > 0; --k) {
      ASSERT_TRUE(h.Undo());
      ASSERT_EQ(Snapshot(p), states[k - 1]) << "undo to state " << k - 1;
    }
    EXPECT_FALSE(h.Undo());
    for (std::size_t k = 1; k < states.size(); ++k) {
      ASSERT_TRUE(h.Redo());
      ASSERT_EQ(Snapshot(p), states[k]) << "redo to state " << k;
    }
    EXPECT_FALSE(h.Redo());
  }
}

TEST(PanelState, ComparesTextsTicksAndE0ButNotTheIndeterminacy) {
  PanelTexts p;
  const PanelState start = CapturePanelState(p);
  p.SetIndeterminacyText("3");
  EXPECT_EQ(CapturePanelState(p), start);
  p.SetFlag(27, NodeFlag::FixZ, true);
  EXPECT_FALSE(CapturePanelState(p) == start);
  p.SetFlag(27, NodeFlag::FixZ, false);
  p.SetE0Value(1);
  EXPECT_FALSE(CapturePanelState(p) == start);
}

}  // namespace
}  // namespace truss
