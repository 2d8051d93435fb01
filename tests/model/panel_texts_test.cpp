// Tests of PanelTexts: the reset texts, the row rules and the listeners.
#include "model/panel_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace truss {
namespace {

TEST(PanelTexts, StartsWithTheResetTexts) {
  PanelTexts p;
  EXPECT_EQ(p.E0Text(), "200000");
  EXPECT_EQ(p.E0Value(), 200000);
  EXPECT_EQ(p.IndeterminacyText(), "0");
  EXPECT_EQ(p.Text(1, NodeText::X), "-10");
  EXPECT_EQ(p.Text(27, NodeText::LoadZ), "0");
  EXPECT_EQ(p.Text(1, ElementText::Left), "1");
  EXPECT_EQ(p.Text(2, ElementText::Left), "-1");
  EXPECT_EQ(p.Text(51, ElementText::Area), "10.");
  EXPECT_EQ(p.Text(51, ElementText::SecondMoment), "3.333");
  EXPECT_EQ(p.Text(51, ElementText::YoungRatio), "1.");
}

TEST(PanelTexts, NodeRowsAreTakenIntoUseInOrder) {
  PanelTexts p;
  p.SetText(5, NodeText::X, "300");  // row 4 is still "-10"
  EXPECT_EQ(p.Text(5, NodeText::X), "-10");
  for (int row = 1; row <= 5; ++row) p.SetText(row, NodeText::X, std::to_string(row * 100));
  EXPECT_EQ(p.Text(5, NodeText::X), "500");
  // Setting a row back to "-10" leaves the later rows alone.
  p.SetText(4, NodeText::X, "-10");
  EXPECT_EQ(p.Text(5, NodeText::X), "500");
  // But the next change of row 5 meets the rule.
  p.SetText(5, NodeText::X, "600");
  EXPECT_EQ(p.Text(5, NodeText::X), "-10");
  // An empty x has the value 0 and does not block the next row.
  p.SetText(4, NodeText::X, "");
  p.SetText(5, NodeText::X, "700");
  EXPECT_EQ(p.Text(5, NodeText::X), "700");
}

TEST(PanelTexts, ElementRowsAreTakenIntoUseInOrder) {
  PanelTexts p;
  p.SetText(6, ElementText::Left, "2");
  EXPECT_EQ(p.Text(6, ElementText::Left), "-1");
  for (int row = 2; row <= 5; ++row) p.SetText(row, ElementText::Left, "1");
  p.SetText(5, ElementText::Left, "");  // value 0: not in use, but not negative
  p.SetText(6, ElementText::Left, "2");
  EXPECT_EQ(p.Text(6, ElementText::Left), "2");
  // Other texts of a row after an unused one are not held back.
  p.SetText(10, ElementText::Right, "4");
  EXPECT_EQ(p.Text(10, ElementText::Right), "4");
}

// Row 1 has no row before it; from row 2 on, each row follows the one before.
TEST(PanelTexts, TheRowRulesHoldFromRowTwo) {
  PanelTexts p;
  p.SetText(2, NodeText::X, "100");  // row 1 is still "-10"
  EXPECT_EQ(p.Text(2, NodeText::X), "-10");
  p.SetText(1, NodeText::X, "100");
  EXPECT_EQ(p.Text(1, NodeText::X), "100");

  p.SetText(1, ElementText::Left, "-1");
  EXPECT_EQ(p.Text(1, ElementText::Left), "-1");
  p.SetText(2, ElementText::Left, "2");
  EXPECT_EQ(p.Text(2, ElementText::Left), "-1");
}

TEST(PanelTexts, TellsListenersOfEveryChangeIncludingTheRuleItself) {
  PanelTexts p;
  std::vector<std::string> seen;
  p.Subscribe([&](const PanelChange& c) {
    if (c.kind == PanelChange::Kind::NodeText && c.nodeText == NodeText::X)
      seen.push_back(std::to_string(c.row) + "=" + p.Text(c.row, NodeText::X));
  });
  p.SetText(3, NodeText::X, "50");
  EXPECT_EQ(seen, (std::vector<std::string>{"3=50", "3=-10"}));
  seen.clear();
  p.SetText(3, NodeText::X, "-10");  // the same text: no change
  EXPECT_TRUE(seen.empty());
}

TEST(PanelTexts, E0ValueFollowsTheTextWhileItHoldsANumber) {
  PanelTexts p;
  p.SetE0Text("210000");
  EXPECT_EQ(p.E0Value(), 210000);
  for (const char* notANumber : {"", "-", "abc", " ."}) {
    p.SetE0Text(notANumber);
    EXPECT_FALSE(p.E0TextIsNumber()) << notANumber;
    EXPECT_EQ(p.E0Value(), 210000) << notANumber;
  }
  p.SetE0Text("7e4");
  EXPECT_TRUE(p.E0TextIsNumber());
  EXPECT_EQ(p.E0Value(), 70000);
}

TEST(PanelTexts, ResetRestoresEveryRowAndRowOnesLeftNode) {
  PanelTexts p;
  p.SetE0Text("1");
  p.SetText(1, NodeText::X, "5");
  p.SetText(2, NodeText::X, "6");
  p.SetFlag(2, NodeFlag::FixZ, true);
  p.SetText(2, NodeText::LoadX, "9");
  p.SetText(2, ElementText::Left, "3");
  p.SetText(1, ElementText::Left, "-1");
  p.SetIndeterminacyText("-3");
  ResetPanels(p);
  const PanelTexts fresh;
  EXPECT_EQ(p.E0Value(), 200000);
  EXPECT_EQ(p.IndeterminacyText(), "0");
  for (int row = 1; row <= kMaxNodes; ++row) {
    EXPECT_EQ(p.Node(row).x, "-10");
    EXPECT_FALSE(p.Node(row).fixZ);
    EXPECT_EQ(p.Node(row).loadX, "0");
  }
  EXPECT_EQ(p.Text(1, ElementText::Left), "1");
  for (int row = 2; row <= kMaxElements; ++row) EXPECT_EQ(p.Text(row, ElementText::Left), "-1");
}

}  // namespace
}  // namespace truss
