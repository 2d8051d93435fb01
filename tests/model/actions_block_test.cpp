// Tests of the actions block after "end": the reader's forms and refusals,
// the writer's order and forms, and the round trip through the panels.
#include "model/actions_block.h"

#include <gtest/gtest.h>

#include <string>

#include "model/data_file.h"
#include "model/panel_history.h"
#include "support/triangle.h"

namespace truss {
namespace {

// A square of side 1000 with one diagonal: node 1 fixed in x and z, node 2 in z.
constexpr const char* kSquare =
    "Data (N mm)\r\n"
    "    4    5       200000\r\n"
    "         0         0\r\n"
    "      1000         0\r\n"
    "      1000     -1000\r\n"
    "         0     -1000\r\n"
    "    1    2   1        10     3.333\r\n"
    "    2    3   1        10     3.333\r\n"
    "    3    4   1        10     3.333\r\n"
    "    4    1   1        10     3.333\r\n"
    "    1    3   1        10     3.333\r\n"
    " 3 \r\n"
    " 1  1 \r\n"
    " 1  2 \r\n"
    " 2  2 \r\n"
    " 1 \r\n"
    " 4  1  1000 \r\n"
    "end\r\n";  // line 18

// Every kind, as the writer writes them: kinds in order, each by node
// (x before z) or member; the second temperature has no coefficient.
constexpr const char* kBlock =
    "actions 1\r\n"
    "settlement 1 x -0.25\r\n"
    "settlement 1 z 12.5\r\n"
    "settlement 2 z -1.5\r\n"
    "spring 4 x 2500\r\n"
    "incline 3 30\r\n"
    "temperature 2 -20\r\n"
    "temperature 5 40 1.2E-05\r\n"
    "misfit 1 -3\r\n"
    "end actions\r\n";

// Reads with the record that has a second moment, because each member line of kSquare ends in a
// fifth value, 3.333. The older format is tested further down by calling ParseDataFile directly.
ParseResult Parse(const std::string& text) {
  return ParseDataFile(text, ElementRecord::WithSecondMoment, ReadLimits{});
}

TEST(ActionsBlock, ReadsEveryKindAndRoundTripsThroughThePanels) {
  const std::string file = std::string(kSquare) + kBlock;
  const ParseResult parsed = Parse(file);
  ASSERT_TRUE(parsed) << parsed.message;
  const Actions& a = parsed.model.actions;
  ASSERT_EQ(a.settlements.size(), 3u);
  // Index 1 is the second settlement line of kBlock, so the check covers the order within a kind
  // as well as the direction read from "z".
  EXPECT_EQ(a.settlements[1], (Settlement{1, kDirectionZ, 12.5}));
  EXPECT_EQ(a.springs, (std::vector<Spring>{{4, kDirectionX, 2500}}));
  EXPECT_EQ(a.inclines, (std::vector<Incline>{{3, 30}}));
  ASSERT_EQ(a.temperatures.size(), 2u);
  // A temperature without a coefficient keeps an empty expansion, and Expansion() supplies the
  // default. The two must stay apart: if the reader stored the default, the writer could not tell
  // that "temperature 2 -20" had no coefficient, and the round trip below would gain one.
  EXPECT_FALSE(a.temperatures[0].expansion);
  EXPECT_EQ(a.temperatures[0].Expansion(), kDefaultExpansion);
  EXPECT_EQ(a.temperatures[1].expansion, 1.2e-5);
  EXPECT_EQ(a.misfits, (std::vector<Misfit>{{1, -3}}));

  // Input then Save: the same file, byte for byte.
  PanelTexts panel;
  // The byte comparison works only because kBlock already has the writer's order and number forms.
  // A block with its kinds in another order would come back sorted and differ from its source.
  FillPanels(parsed.model, ElementRecord::WithSecondMoment, panel);
  const DataFileText written = FormatDataFile(panel);
  ASSERT_TRUE(written) << DataRefusalText(written.refusal);
  EXPECT_EQ(written.content, file);
  // ActionLines gives the action lines alone, ended by a bare \n, without the "actions 1" and "end
  // actions" lines that the data file puts around them.
  EXPECT_EQ(ActionLines(a),
            "settlement 1 x -0.25\nsettlement 1 z 12.5\nsettlement 2 z -1.5\n"
            "spring 4 x 2500\nincline 3 30\ntemperature 2 -20\n"
            "temperature 5 40 1.2E-05\nmisfit 1 -3\n");
}

// What is typed need not come back as typed: the value is kept as a double and written in one
// form. For example 0.10000000000000001 is the same double as 0.1 and is written "0.1", and a
// small e becomes E.
TEST(ActionsBlock, TakesAnyDecimalFormAndWritesTheDoubleForms) {
  struct Case {
    const char* typed;
    double value;
    const char* written;
  } cases[] = {
      {"12.5", 12.5, "12.5"},
      {"2500.0", 2500, "2500"},
      {"1.2e-05", 1.2e-5, "1.2E-05"},
      {"1.2E-05", 1.2e-5, "1.2E-05"},
      {"+.5", 0.5, "0.5"},
      {"0.10000000000000001", 0.1, "0.1"},
      {"-3", -3, "-3"},
  };
  for (const Case& c : cases) {
    // Member 2 exists in the square and takes any misfit here, so only the form of the number
    // differs between cases.
    const ParseResult parsed =
        Parse(std::string(kSquare) + "actions 1\r\nmisfit 2 " + c.typed + "\r\nend actions\r\n");
    ASSERT_TRUE(parsed) << c.typed << ": " << parsed.message;
    EXPECT_EQ(parsed.model.actions.misfits.at(0).excess, c.value) << c.typed;
    EXPECT_EQ(ActionLines(parsed.model.actions), std::string("misfit 2 ") + c.written + "\n");
  }
}

TEST(ActionsBlock, WhatIsNoBlockIsReadAsBefore) {
  // A block counts only if its keyword stands as a whole word at the start of the line right after
  // "end". The last tail has a blank line before it, and its spring names node 9 of a four-node
  // square, so reading it as a block would be refused and fail the test.
  const char* tails[] = {"", "\r\n\r\n", "actionsplan\r\nspring 1 x -1\r\n", "notes: actions 1\r\n",
                         "\r\nactions 1\r\nspring 9 x 1\r\nend actions\r\n"};
  for (const char* tail : tails) {
    const ParseResult parsed = Parse(std::string(kSquare) + tail);
    ASSERT_TRUE(parsed) << tail << ": " << parsed.message;
    EXPECT_TRUE(parsed.model.actions.Empty()) << tail;
  }
  // Nor is a file that ends without "end".
  std::string cut = kSquare;
  // Five characters are "end\r\n". The "actions 1" added after the cut has no "end actions", so it
  // would be refused as ending early if it were taken for a block.
  cut.resize(cut.size() - 5);
  EXPECT_TRUE(Parse(cut + "\r\nactions 1\r\n"));
}

TEST(ActionsBlock, RefusesWhatCannotStandWithItsLine) {
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"actions\r\n", "an actions block of another version than 1 on line 19"},
      {"actions 2\r\n", "an actions block of another version than 1 on line 19"},
      {"actions 1\r\nspring 4 x\r\nend actions\r\n", "an action that cannot be read on line 20"},
      {"actions 1\r\nspring 4 y 5\r\nend actions\r\n", "an action that cannot be read on line 20"},
      {"actions 1\r\nbolt 4 5\r\nend actions\r\n", "an action that cannot be read on line 20"},
      {"actions 1\r\nmisfit 2 3 4\r\nend actions\r\n", "an action that cannot be read on line 20"},
      {"actions 1\r\nmisfit 2 3mm\r\nend actions\r\n", "an action that cannot be read on line 20"},
      {"actions 1\r\nmisfit 2 1e400\r\nend actions\r\n", "a number out of range on line 20"},
      {"actions 1\r\nmisfit 2 -3\r\n", "the actions block ends early"},
      {"actions 1\r\nincline 3 10\r\nspring 5 x 5\r\nend actions\r\n",
       "the spring on line 21 names node 5, which is not in use"},
      {"actions 1\r\nmisfit 6 1\r\nend actions\r\n",
       "the misfit on line 20 names member 6, which is not in use"},
      {"actions 1\r\nspring 4 x 1\r\nspring 4 x 2\r\nend actions\r\n",
       "the spring on line 21 repeats an earlier one"},
      {"actions 1\r\ntemperature 2 1\r\ntemperature 2 1 1e-5\r\nend actions\r\n",
       "the temperature on line 21 repeats an earlier one"},
      {"actions 1\r\nspring 4 z 0\r\nend actions\r\n",
       "the spring on line 20 has a stiffness not above 0"},
      {"actions 1\r\nincline 3 -180\r\nend actions\r\n",
       "the incline on line 20 has an angle outside (-180, 180]"},
      {"actions 1\r\nsettlement 2 x 1\r\nend actions\r\n",
       "the settlement on line 20 is on a direction that is not fixed"},
      {"actions 1\r\nspring 2 z 100\r\nend actions\r\n",
       "the spring on line 20 is on a fixed direction"},
      {"actions 1\r\nincline 2 30\r\nend actions\r\n",
       "the incline on line 20 is on a node with another support"},
      {"actions 1\r\nspring 3 x 5\r\nincline 3 30\r\nend actions\r\n",
       "the incline on line 21 is on a node with another support"},
  };
  // Some cases mark the edge of a rule: -180 is refused because the range is open at that end, a
  // second temperature on member 2 is a repeat even with another coefficient, and a spring on node
  // 3 already counts as a support when the incline follows it.
  for (const Case& c : cases) {
    const ParseResult parsed = Parse(std::string(kSquare) + c.lines);
    EXPECT_FALSE(parsed) << c.lines;
    EXPECT_EQ(parsed.message, c.message) << c.lines;
  }
}

TEST(ActionsBlock, TheOlderFormatLeavesABlockOutAndSaysSo) {
  std::string old = kSquare;
  for (const char* five : {"     3.333\r\n"}) {
    // Cuts the fifth value from every member line, leaving the line end. Each pass removes one
    // match and the replacement holds no new one, so the loop ends after the five members.
    std::size_t at;
    while ((at = old.find(five)) != std::string::npos)
      old.replace(at, std::string(five).size(), "\r\n");
  }
  // The file without a block comes first, to show that the flag reports a block that was dropped
  // and not merely the older format.
  const ParseResult plain = ParseDataFile(old, ElementRecord::WithoutSecondMoment, ReadLimits{});
  ASSERT_TRUE(plain) << plain.message;
  EXPECT_FALSE(plain.actionsLeftOut);
  const ParseResult with =
      ParseDataFile(old + kBlock, ElementRecord::WithoutSecondMoment, ReadLimits{});
  // Leaving the block out is no error: the parse succeeds with empty actions, and actionsLeftOut
  // is the only sign of the loss, so a caller has to look at it.
  ASSERT_TRUE(with) << with.message;
  EXPECT_TRUE(with.actionsLeftOut);
  EXPECT_TRUE(with.model.actions.Empty());
}

// The writer reads the Actions window's rows with the boxes' rules and
// refuses rows that cannot stand, naming the table and row.
TEST(ActionsBlock, TheWriterReadsRowsAndRefusesWhatCannotStand) {
  PanelTexts panel;
  testing::TypeTriangle(panel);
  // The panel is a parameter and not captured, so the same helper fills both the shared panel and
  // the copies made for the refusals. AddActionRow returns the row number that SetActionText then
  // needs.
  auto add = [](PanelTexts& p, ActionKind kind, const ActionRow& texts) {
    const int r = p.AddActionRow(kind);
    for (ActionField f :
         {ActionField::Item, ActionField::Direction, ActionField::Value, ActionField::Expansion})
      p.SetActionText(kind, r, f, TextOf(texts, f));
  };
  auto row = [&](ActionKind kind, const ActionRow& texts) { add(panel, kind, texts); };
  // Rows are added as misfit, temperature, settlement, but the file must list settlement,
  // temperature, misfit. The spaces around -3 must go, and 12.50 must be written as 12.5.
  row(ActionKind::kMisfit, {"3", "", " -3 ", ""});
  row(ActionKind::kMisfit, {"", "", "junk", ""});  // a blank row is not in use
  row(ActionKind::kTemperature, {"1", "", "40", ""});
  row(ActionKind::kSettlement, {"2", "z", "12.50", ""});
  DataFileText file = FormatDataFile(panel);
  ASSERT_TRUE(file) << DataRefusalText(file.refusal);
  EXPECT_EQ(file.content, std::string(testing::kTriangleDataFile) +
                              "actions 1\r\nsettlement 2 z 12.5\r\ntemperature 1 40\r\n"
                              "misfit 3 -3\r\nend actions\r\n");

  // Refusals number rows within their own table, counting blank ones. The panel already has one
  // settlement and two misfit rows, one of them blank, so a bad row added there is Settlement 2 or
  // Misfit 3, while a first spring is Spring 1.
  struct Case {
    ActionKind kind;
    ActionRow texts;
    const char* refusal;
  } cases[] = {
      {ActionKind::kSettlement,
       {"3", "x", "1", ""},
       "Settlement 2 is on a direction that is not fixed."},
      {ActionKind::kSpring, {"1", "x", "10", ""}, "Spring 1 is on a fixed direction."},
      {ActionKind::kSpring,
       {"3", "y", "10", ""},
       "Spring 1 has a direction that is neither x nor z."},
      {ActionKind::kSpring, {"3", "x", "-1", ""}, "Spring 1 has a stiffness not above 0."},
      {ActionKind::kIncline, {"1", "", "45", ""}, "Incline 1 is on a node with another support."},
      {ActionKind::kIncline, {"3", "", "1e999", ""}, "Incline 1 has a value that is not finite."},
      {ActionKind::kMisfit, {"4", "", "1", ""}, "Misfit 3 names member 4, which is not in use."},
      {ActionKind::kMisfit, {"1e9", "", "1", ""}, "Misfit 3 names no member."},
  };
  for (const Case& c : cases) {
    // Each case works on a fresh copy. Were the bad rows to pile up in one panel, an earlier
    // refusal would hide the later ones and the row numbers would shift.
    PanelTexts refused = panel;
    add(refused, c.kind, c.texts);
    file = FormatDataFile(refused);
    EXPECT_FALSE(file) << c.refusal;
    EXPECT_EQ(DataRefusalText(file.refusal), c.refusal);
  }
}

// A spring or an inclined roller holds one direction, as a support does:
// Form3's degree of static indeterminacy counts them.
TEST(ActionsBlock, SpringsAndInclinesCountInTheIndeterminacy) {
  struct Case {
    ActionKind kind;
    ActionRow row;
    const char* degree;
  };
  // A settlement sits on a direction that is already fixed, so it adds no restraint and the degree
  // stays 0. A spring or an incline on the free node 3 holds one more direction, which raises it
  // to 1.
  const Case cases[] = {
      {ActionKind::kSettlement, {"2", "z", "5", ""}, "0"},  // the triangle's own
      {ActionKind::kSpring, {"3", "x", "100", ""}, "1"},
      {ActionKind::kIncline, {"3", "", "30", ""}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ActionKeyword(c.kind));
    PanelTexts panel;
    testing::TypeTriangle(panel);
    const int r = panel.AddActionRow(c.kind);
    for (ActionField f :
         {ActionField::Item, ActionField::Direction, ActionField::Value, ActionField::Expansion})
      panel.SetActionText(c.kind, r, f, TextOf(c.row, f));
    // The degree is worked out from the formatted file and put into the panel as text, so the file
    // has to be accepted before SetIndeterminacy is called and the text read.
    const DataFileText file = FormatDataFile(panel);
    ASSERT_TRUE(file) << DataRefusalText(file.refusal);
    SetIndeterminacy(file, panel);
    EXPECT_EQ(panel.IndeterminacyText(), c.degree);
  }
}

TEST(ActionsBlock, EachEditIsOneUndoStepAndDataResetClears) {
  PanelTexts panel;
  PanelHistory history(panel);
  history.Apply("Add row", [&] { panel.AddActionRow(ActionKind::kSpring); });
  // Both typings carry the key "spring 1 item", so they merge into one step. Four edits therefore
  // make three steps: the added row, the typing and the reset.
  history.Typed("spring 1 item", "Typing",
                [&] { panel.SetActionText(ActionKind::kSpring, 1, ActionField::Item, "1"); });
  history.Typed("spring 1 item", "Typing",
                [&] { panel.SetActionText(ActionKind::kSpring, 1, ActionField::Item, "12"); });
  history.Apply("Data Reset", [&] { ResetPanels(panel); });
  EXPECT_TRUE(RowsOf(panel.ActionRows(), ActionKind::kSpring).empty());
  EXPECT_EQ(history.UndoSteps(), 3u);
  ASSERT_TRUE(history.Undo());
  // Undoing the reset brings back the row with its last text, "12". The next undo goes straight to
  // the empty text, past "1", since the two typings are one step.
  EXPECT_EQ(RowsOf(panel.ActionRows(), ActionKind::kSpring).at(0).item, "12");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(RowsOf(panel.ActionRows(), ActionKind::kSpring).at(0).item, "");
  ASSERT_TRUE(history.Undo());
  EXPECT_TRUE(RowsOf(panel.ActionRows(), ActionKind::kSpring).empty());
  // Redo goes forward one step from the empty table, so the row returns.
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(RowsOf(panel.ActionRows(), ActionKind::kSpring).size(), 1u);
}

}  // namespace
}  // namespace truss
