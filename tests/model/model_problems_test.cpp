// Tests of the model view's reading of the panels: how a box's text is read,
// and each problem found, appearing with its cause and going with it.
#include "model/model_problems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/box_reading.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "support/triangle.h"

namespace truss {
namespace {

TEST(BoxReading, ExplainsEveryTextThatIsNotWhollyANumber) {
  struct Case {
    const char* text;
    BoxReading::Kind kind;
    double value;
    std::optional<Misreading> misreading;
  };
  using K = BoxReading::Kind;
  using M = Misreading::Kind;
  const Case cases[] = {
      {"", K::Empty, 0, std::nullopt},
      {"   ", K::Empty, 0, std::nullopt},
      {"-2438.4", K::Number, -2438.4, std::nullopt},
      {" 1 000 ", K::Number, 1000, std::nullopt},  // blanks inside are ignored, as TextValue does
      {"1.5E3", K::Number, 1500, std::nullopt},
      {"10.", K::Number, 10, std::nullopt},
      {"abc", K::NotANumber, 0, Misreading{M::NotANumber, 0, "abc"}},
      {" - ", K::NotANumber, 0, Misreading{M::NotANumber, 0, "-"}},
      {"1828,8", K::CutShort, 1828, Misreading{M::Comma, 1828, ""}},
      {"12 mm", K::CutShort, 12, Misreading{M::EndsBefore, 12, "mm"}},
      {"1e", K::CutShort, 1, Misreading{M::EndsBefore, 1, "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BoxReading reading = ReadBoxText(c.text);
    EXPECT_EQ(reading.kind, c.kind);
    EXPECT_EQ(reading.value, TextValue(c.text));
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(MisreadingOf(c.text), c.misreading);
  }
  // The E0 box keeps its last number, and says so.
  EXPECT_EQ(MisreadingOf("x", 200000), (Misreading{M::NotANumber, 200000, "x"}));
}

ModelProblem P(ModelProblem::Kind kind, int node, int member, int other = 0) {
  ModelProblem p;
  p.kind = kind;
  p.node = node;
  p.member = member;
  p.other = other;
  return p;
}
ModelProblem WithEnd(ModelProblem p, double end) {
  p.end = end;
  return p;
}
ModelProblem OfNodeBox(ModelProblem p, NodeText box, std::optional<Misreading> how = {}) {
  p.nodeBox = box;
  if (how) p.misreading = *how;
  return p;
}
ModelProblem OfElementBox(ModelProblem p, ElementText box, const Misreading& how) {
  p.elementBox = box;
  p.misreading = how;
  return p;
}

bool Says(const PanelTexts& panel, const ModelProblem& problem) {
  for (const ModelProblem& p : FindModelProblems(panel))
    if (p == problem) return true;
  return false;
}

// The edges of "in use" and of being held, where planted faults went unseen.
TEST(ModelProblems, TheEdgesOfUseAndOfSupport) {
  // The last node in use at x = 0 is in use.
  PanelTexts atZero;
  testing::TypeTriangle(atZero);
  atZero.SetText(3, NodeText::X, "0");
  EXPECT_EQ(FindModelProblems(atZero), std::vector<ModelProblem>{});

  // A node whose only member names a node not in use: the member is said,
  // and the node is reached by no member that holds it.
  PanelTexts dangling;
  testing::TypeTriangle(dangling);
  dangling.SetText(4, NodeText::X, "2000");
  dangling.SetText(4, NodeText::Z, "0");
  dangling.SetText(4, ElementText::Left, "4");
  dangling.SetText(4, ElementText::Right, "5");
  EXPECT_TRUE(Says(dangling, WithEnd(P(ModelProblem::Kind::EndNodeNotInUse, 0, 4), 5)));
  EXPECT_TRUE(Says(dangling, P(ModelProblem::Kind::Unreached, 4, 0)));

  // 26 nodes in use: node 27 is a node of the panels, not in use, not out
  // of range.
  PanelTexts full;
  testing::TypeTriangle(full);
  for (int row = 4; row <= 26; ++row) {
    full.SetText(row, NodeText::X, std::to_string(100 * row));
    full.SetText(row, NodeText::Z, "0");
  }
  full.SetText(3, ElementText::Right, "27");
  EXPECT_TRUE(Says(full, WithEnd(P(ModelProblem::Kind::EndNodeNotInUse, 0, 3), 27)));
  EXPECT_FALSE(Says(full, WithEnd(P(ModelProblem::Kind::EndNodeOutOfRange, 0, 3), 27)));

  // Held in x only is held: not "no supports".
  PanelTexts inX;
  testing::TypeTriangle(inX);
  inX.SetFlag(1, NodeFlag::FixZ, false);
  inX.SetFlag(2, NodeFlag::FixZ, false);
  EXPECT_FALSE(Says(inX, P(ModelProblem::Kind::NoSupport, 0, 0)));
}

TEST(ModelProblems, TheTriangleHasNone) {
  PanelTexts panel;
  testing::TypeTriangle(panel);
  EXPECT_TRUE(FindModelProblems(panel).empty());
  const PanelModel model = ReadPanelModel(panel);
  ASSERT_EQ(model.nodes.size(), 3u);
  ASSERT_EQ(model.members.size(), 3u);
  // The vectors count from 0 and the panels from 1, so nodes[2] is node 3 and members[1] is member
  // 2, whose right end is node 3.
  EXPECT_EQ(model.nodes[2].z, -500);
  EXPECT_EQ(model.nodes[2].loadZ, 1000);
  EXPECT_EQ(model.EndNode(model.members[1].right), 3);
}

// Each cause changes the triangle; its lines appear, and go when the change
// is taken back.
TEST(ModelProblems, EachProblemComesAndGoesWithItsCause) {
  using K = ModelProblem::Kind;
  using M = Misreading::Kind;
  struct Case {
    const char* name;
    std::function<void(PanelTexts&)> cause;
    std::vector<ModelProblem> expected;
  };
  const auto text = [](int row, ElementText which, const char* t) {
    return [=](PanelTexts& p) { p.SetText(row, which, t); };
  };
  const Case cases[] = {
      {"end node not in use",
       text(2, ElementText::Right, "4"),
       {
           WithEnd(P(K::EndNodeNotInUse, 0, 2), 4),
       }},
      {"end node out of range",
       text(3, ElementText::Left, "30"),
       {WithEnd(P(K::EndNodeOutOfRange, 0, 3), 30)}},
      {"empty right node",
       text(1, ElementText::Right, ""),
       {WithEnd(P(K::EndNodeOutOfRange, 0, 1), 0)}},
      {"zero length",
       [](PanelTexts& p) {
         p.SetText(3, NodeText::X, "1000");
         p.SetText(3, NodeText::Z, "0");
       },
       {P(K::SamePoint, 3, 0, 2), P(K::ZeroLength, 0, 2)}},
      {"same two nodes",
       text(3, ElementText::Left, "2"),  // 2-1 beside 1-2; node 3 left with 2-3
       {P(K::SameNodes, 0, 3, 1)}},
      {"unreached node",
       [](PanelTexts& p) {
         p.SetText(4, NodeText::X, "2000");
         p.SetText(4, NodeText::Z, "0");
       },
       {P(K::Unreached, 4, 0)}},
      {"load on a fixed direction",
       [](PanelTexts& p) {
         p.SetText(1, NodeText::LoadX, "5");
         p.SetText(2, NodeText::LoadZ, "-7");
       },
       {OfNodeBox(P(K::LoadOnFixed, 1, 0), NodeText::LoadX),
        OfNodeBox(P(K::LoadOnFixed, 2, 0), NodeText::LoadZ)}},
      {"no support",
       [](PanelTexts& p) {
         p.SetFlag(1, NodeFlag::FixX, false);
         p.SetFlag(1, NodeFlag::FixZ, false);
         p.SetFlag(2, NodeFlag::FixZ, false);
       },
       {P(K::NoSupport, 0, 0)}},
      {"misread boxes, in node then member order",
       [](PanelTexts& p) {
         p.SetText(2, ElementText::Area, "1828,8");
         p.SetText(3, NodeText::LoadZ, "abc");
         p.SetE0Text("2e5 N");
       },
       {OfNodeBox(P(K::MisreadBox, 0, 0), NodeText::X, Misreading{M::EndsBefore, 200000, "N"}),
        OfNodeBox(P(K::MisreadBox, 3, 0), NodeText::LoadZ, Misreading{M::NotANumber, 0, "abc"}),
        OfElementBox(P(K::MisreadBox, 0, 2), ElementText::Area, Misreading{M::Comma, 1828, ""})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelTexts panel;
    testing::TypeTriangle(panel);
    PanelTexts changed = panel;
    c.cause(changed);
    EXPECT_EQ(FindModelProblems(changed), c.expected);
    // Taken back box by box, the panels show no problem again.
    for (int row = 1; row <= kMaxNodes; ++row) {
      for (NodeText which : {NodeText::X, NodeText::Z, NodeText::LoadX, NodeText::LoadZ})
        changed.SetText(row, which, panel.Text(row, which));
      for (NodeFlag which : {NodeFlag::FixX, NodeFlag::FixZ})
        changed.SetFlag(row, which, panel.Flag(row, which));
    }
    for (int row = 1; row <= kMaxElements; ++row)
      for (ElementText which : {ElementText::Left, ElementText::Right, ElementText::Area})
        changed.SetText(row, which, panel.Text(row, which));
    changed.SetE0Text(panel.E0Text());
    EXPECT_EQ(FindModelProblems(changed), std::vector<ModelProblem>{});
  }
}

TEST(ModelProblems, RowsInUseAreCountedAsTheWriterCountsThem) {
  PanelTexts panel;
  testing::TypeTriangle(panel);
  // Element row 4 set back to left node -1 after row 5 was typed stays in
  // use, as the writer writes it.
  panel.SetText(4, ElementText::Left, "1");
  panel.SetText(4, ElementText::Right, "3");
  panel.SetText(5, ElementText::Left, "2");
  panel.SetText(4, ElementText::Left, "-1");
  const PanelModel model = ReadPanelModel(panel);
  EXPECT_EQ(model.members.size(), 5u);
  using K = ModelProblem::Kind;
  EXPECT_EQ(FindModelProblems(panel),
            (std::vector<ModelProblem>{WithEnd(P(K::EndNodeOutOfRange, 0, 4), -1),
                                       WithEnd(P(K::EndNodeOutOfRange, 0, 5), 0)}));
  // Nothing in use at all: the start-up panels have only element row 1, whose
  // ends name no node, and no support.
  EXPECT_EQ(FindModelProblems(PanelTexts()),
            (std::vector<ModelProblem>{WithEnd(P(K::EndNodeNotInUse, 0, 1), 1),
                                       WithEnd(P(K::EndNodeOutOfRange, 0, 1), 0),
                                       P(K::NoSupport, 0, 0)}));
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// The Actions window's rows that cannot stand are listed, every one, in the
// writer's words, with their node or member in red; a spring or an inclined
// roller holds the truss as a support does.
TEST(ModelProblems, ActionsThatCannotStandAreListedEach) {
  using K = ModelProblem::Kind;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  auto add = [&](ActionKind kind, ActionRow row) {
    const int at = panel.AddActionRow(kind);
    for (const ActionField f :
         {ActionField::Item, ActionField::Direction, ActionField::Value, ActionField::Expansion})
      panel.SetActionText(kind, at, f, TextOf(row, f));
  };
  add(ActionKind::kSettlement, {"3", "z", "5", ""});   // node 3 is free
  add(ActionKind::kSettlement, {"1", "x", "2", ""});   // stands
  add(ActionKind::kIncline, {"2", "", "30", ""});      // node 2 is fixed in z
  add(ActionKind::kTemperature, {"7", "", "40", ""});  // no member 7
  add(ActionKind::kSpring, {"3", "y", "100", ""});     // no such direction
  struct Seen {
    K kind;
    int node, member;
    std::string refusal;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const ModelProblem& p : FindModelProblems(panel))
    seen.push_back({p.kind, p.node, p.member, p.refusal});
  const std::vector<Seen> expected = {
      {K::ActionCannotStand, 0, 0, "Spring 1 has a direction that is neither x nor z."},
      {K::ActionCannotStand, 3, 0, "Settlement 1 is on a direction that is not fixed."},
      {K::ActionCannotStand, 2, 0, "Incline 1 is on a node with another support."},
      {K::ActionCannotStand, 0, 0, "Temperature 1 names member 7, which is not in use."},
  };
  EXPECT_EQ(seen, expected);

  // Held only by a spring and an inclined roller: supported, nothing listed.
  PanelTexts sprung;
  testing::TypeTriangle(sprung);
  sprung.SetFlag(1, NodeFlag::FixX, false);
  sprung.SetFlag(1, NodeFlag::FixZ, false);
  sprung.SetFlag(2, NodeFlag::FixZ, false);
  const int spring = sprung.AddActionRow(ActionKind::kSpring);
  sprung.SetActionText(ActionKind::kSpring, spring, ActionField::Item, "1");
  sprung.SetActionText(ActionKind::kSpring, spring, ActionField::Direction, "x");
  sprung.SetActionText(ActionKind::kSpring, spring, ActionField::Value, "100");
  EXPECT_TRUE(FindModelProblems(sprung).empty());
  EXPECT_EQ(ReadPanelModel(sprung).actions.springs, (std::vector<Spring>{{1, kDirectionX, 100}}));
}

}  // namespace
}  // namespace truss
