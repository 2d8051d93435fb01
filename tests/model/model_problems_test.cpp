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
    const char* note;  // nullptr: none
  };
  using K = BoxReading::Kind;
  const Case cases[] = {
      {"", K::Empty, 0, nullptr},
      {"   ", K::Empty, 0, nullptr},
      {"-2438.4", K::Number, -2438.4, nullptr},
      {" 1 000 ", K::Number, 1000, nullptr},  // blanks inside are ignored, as TextValue does
      {"1.5E3", K::Number, 1500, nullptr},
      {"10.", K::Number, 10, nullptr},
      {"abc", K::NotANumber, 0, "Read as 0: \"abc\" is not a number."},
      {" - ", K::NotANumber, 0, "Read as 0: \"-\" is not a number."},
      {"1828,8", K::CutShort, 1828, "Read as 1828: the comma ends the number."},
      {"12 mm", K::CutShort, 12, "Read as 12: the number ends before \"mm\"."},
      {"1e", K::CutShort, 1, "Read as 1: the number ends before \"e\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BoxReading reading = ReadBoxText(c.text);
    EXPECT_EQ(reading.kind, c.kind);
    EXPECT_EQ(reading.value, TextValue(c.text));
    EXPECT_EQ(reading.value, c.value);
    const std::optional<std::string> note = MisreadNote(c.text);
    EXPECT_EQ(note.has_value(), c.note != nullptr);
    if (note && c.note) {
      EXPECT_EQ(*note, c.note);
    }
  }
  // The E0 box keeps its last number, and says so.
  EXPECT_EQ(MisreadNote("x", 200000), "Read as 200000: \"x\" is not a number.");
}

std::vector<std::string> Lines(const PanelTexts& panel) {
  std::vector<std::string> lines;
  for (const ModelProblem& p : FindModelProblems(panel)) lines.push_back(p.text);
  return lines;
}

bool Says(const PanelTexts& panel, const std::string& line) {
  for (const std::string& l : Lines(panel))
    if (l == line) return true;
  return false;
}

// The edges of "in use" and of being held, where planted faults went unseen.
TEST(ModelProblems, TheEdgesOfUseAndOfSupport) {
  // The last node in use at x = 0 is in use.
  PanelTexts atZero;
  testing::TypeTriangle(atZero);
  atZero.SetText(3, NodeText::X, "0");
  EXPECT_EQ(Lines(atZero), std::vector<std::string>{});

  // A node whose only member names a node not in use: the member is said,
  // and the node is reached by no member that holds it.
  PanelTexts dangling;
  testing::TypeTriangle(dangling);
  dangling.SetText(4, NodeText::X, "2000");
  dangling.SetText(4, NodeText::Z, "0");
  dangling.SetText(4, ElementText::Left, "4");
  dangling.SetText(4, ElementText::Right, "5");
  EXPECT_TRUE(Says(dangling, "Member 4: node 5 is not in use."));
  EXPECT_TRUE(Says(dangling, "Node 4: no member reaches it."));

  // 26 nodes in use: node 27 is a node of the panels, not in use, not out
  // of range.
  PanelTexts full;
  testing::TypeTriangle(full);
  for (int row = 4; row <= 26; ++row) {
    full.SetText(row, NodeText::X, std::to_string(100 * row));
    full.SetText(row, NodeText::Z, "0");
  }
  full.SetText(3, ElementText::Right, "27");
  EXPECT_TRUE(Says(full, "Member 3: node 27 is not in use."));
  EXPECT_FALSE(Says(full, "Member 3: node 27 is out of range."));

  // Held in x only is held: not "no supports".
  PanelTexts inX;
  testing::TypeTriangle(inX);
  inX.SetFlag(1, NodeFlag::FixZ, false);
  inX.SetFlag(2, NodeFlag::FixZ, false);
  EXPECT_FALSE(Says(inX, "The truss has no supports."));
}

TEST(ModelProblems, TheTriangleHasNone) {
  PanelTexts panel;
  testing::TypeTriangle(panel);
  EXPECT_TRUE(FindModelProblems(panel).empty());
  const PanelModel model = ReadPanelModel(panel);
  ASSERT_EQ(model.nodes.size(), 3u);
  ASSERT_EQ(model.members.size(), 3u);
  EXPECT_EQ(model.nodes[2].z, -500);
  EXPECT_EQ(model.nodes[2].loadZ, 1000);
  EXPECT_EQ(model.EndNode(model.members[1].right), 3);
}

// Each cause changes the triangle; its lines appear, and go when the change
// is taken back.
TEST(ModelProblems, EachProblemComesAndGoesWithItsCause) {
  using K = ModelProblem::Kind;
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
           {K::EndNodeNotInUse, 0, 2, 0, "Member 2: node 4 is not in use."},
       }},
      {"end node out of range",
       text(3, ElementText::Left, "30"),
       {{K::EndNodeOutOfRange, 0, 3, 0, "Member 3: node 30 is out of range."}}},
      {"empty right node",
       text(1, ElementText::Right, ""),
       {{K::EndNodeOutOfRange, 0, 1, 0, "Member 1: node 0 is out of range."}}},
      {"zero length",
       [](PanelTexts& p) {
         p.SetText(3, NodeText::X, "1000");
         p.SetText(3, NodeText::Z, "0");
       },
       {{K::SamePoint, 3, 0, 2, "Node 3 is at the same point as node 2."},
        {K::ZeroLength, 0, 2, 0, "Member 2 has zero length."}}},
      {"same two nodes",
       text(3, ElementText::Left, "2"),  // 2-1 beside 1-2; node 3 left with 2-3
       {{K::SameNodes, 0, 3, 1, "Member 3 joins the same nodes as member 1."}}},
      {"unreached node",
       [](PanelTexts& p) {
         p.SetText(4, NodeText::X, "2000");
         p.SetText(4, NodeText::Z, "0");
       },
       {{K::Unreached, 4, 0, 0, "Node 4: no member reaches it."}}},
      {"load on a fixed direction",
       [](PanelTexts& p) {
         p.SetText(1, NodeText::LoadX, "5");
         p.SetText(2, NodeText::LoadZ, "-7");
       },
       {{K::LoadOnFixed, 1, 0, 0, "Node 1, x: Error! Load applied on fixed point!"},
        {K::LoadOnFixed, 2, 0, 0, "Node 2, z: Error! Load applied on fixed point!"}}},
      {"no support",
       [](PanelTexts& p) {
         p.SetFlag(1, NodeFlag::FixX, false);
         p.SetFlag(1, NodeFlag::FixZ, false);
         p.SetFlag(2, NodeFlag::FixZ, false);
       },
       {{K::NoSupport, 0, 0, 0, "The truss has no supports."}}},
      {"misread boxes, in node then member order",
       [](PanelTexts& p) {
         p.SetText(2, ElementText::Area, "1828,8");
         p.SetText(3, NodeText::LoadZ, "abc");
         p.SetE0Text("2e5 N");
       },
       {{K::MisreadBox, 0, 0, 0, "E0: Read as 200000: the number ends before \"N\"."},
        {K::MisreadBox, 3, 0, 0, "Node 3 load z: Read as 0: \"abc\" is not a number."},
        {K::MisreadBox, 0, 2, 0, "Member 2 area: Read as 1828: the comma ends the number."}}},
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
    EXPECT_EQ(Lines(changed), std::vector<std::string>{});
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
  EXPECT_EQ(Lines(panel), (std::vector<std::string>{"Member 4: node -1 is out of range.",
                                                    "Member 5: node 0 is out of range."}));
  // Nothing in use at all: the start-up panels have only element row 1, whose
  // ends name no node, and no support.
  EXPECT_EQ(Lines(PanelTexts()), (std::vector<std::string>{"Member 1: node 1 is not in use.",
                                                           "Member 1: node 0 is out of range.",
                                                           "The truss has no supports."}));
}

}  // namespace
}  // namespace truss
