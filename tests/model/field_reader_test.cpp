// Tests of the field reader: separators, lines, titles and numbers.
#include "model/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace truss {
namespace {

using Failure = FieldReader::Failure;

std::vector<double> ReadAllDoubles(std::string_view text) {
  FieldReader reader(text);
  std::vector<double> values;
  while (auto v = reader.ReadDouble()) values.push_back(*v);
  // An empty optional also comes back for a number out of range, so the reason is checked: a list
  // cut short by one would otherwise pass as complete.
  EXPECT_EQ(reader.LastFailure(), Failure::EndOfFile) << text;
  return values;
}

TEST(FieldReader, SeparatorsAndEmptyFields) {
  struct Case {
    const char* text;
    std::vector<double> values;
  };
  // Blanks followed by a comma are one separator, so "1 ,2" has two fields. A line end already
  // closes the field before it, so a comma that comes first on the next line closes an empty
  // field, read as 0. A trailing separator opens no further field: "1,," gives 1 and 0.
  const Case cases[] = {
      {"1 2,3\r\n4\n5\r6\t7", {1, 2, 3, 4, 5, 6, 7}},
      {"1,,2", {1, 0, 2}},
      {"1, ,2", {1, 0, 2}},
      {"1 ,2", {1, 2}},
      {"1   \t  2", {1, 2}},
      {"1,\r\n2", {1, 2}},
      {"1\r\n,2", {1, 0, 2}},
      {"1,,", {1, 0}},
      {"\r\n\r\n   \n\r5\r\n\r\n", {5}},
      {"12abc 3", {12, 3}},
      {"1.5.3,2 1e+,3 1e 4", {1.5, 2, 1, 3, 1, 4}},
      {"-,+ 2e3x\t-0", {0, 0, 2000, 0}},
      {"abc inf nan -.5e1 1.5D2", {0, 0, 0, -5, 150}},
      {"", {}},
      {" \t\r\n ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAllDoubles(c.text), c.values) << c.text;
}

TEST(FieldReader, LineOfTheFieldReadLast) {
  FieldReader reader("1 2\r\n3\n\n4\r5,\r\n6\r\n");
  const int lines[] = {1, 1, 2, 4, 5, 6};
  for (int line : lines) {
    ASSERT_TRUE(reader.ReadDouble());
    EXPECT_EQ(reader.Line(), line);
  }
  EXPECT_FALSE(reader.ReadDouble());
  EXPECT_EQ(reader.Line(), 7);
}

TEST(FieldReader, FieldsFlowAcrossLines) {
  // The layout of a model file: fields are taken where the last step stopped.
  FieldReader reader(
      "Data (N mm)\r\n"
      "    3    3       200000\r\n"
      "         0         0\r\n"
      "      1000         0\r\n"
      "    1    2   1.       10.     3.333\r\n"
      " 1 \r\n"
      " 1  2 \r\n"
      " 1 \r\n"
      " 3  2  1000 \r\n"
      "end\r\n");
  EXPECT_EQ(reader.ReadText(), "Data (N mm)");
  EXPECT_EQ(reader.ReadInt16(), 3);
  EXPECT_EQ(reader.ReadInt16(), 3);
  EXPECT_EQ(reader.ReadDouble(), 200000.0);
  for (double expected : {0.0, 0.0, 1000.0, 0.0}) EXPECT_EQ(reader.ReadDouble(), expected);
  EXPECT_EQ(reader.ReadInt16(), 1);
  EXPECT_EQ(reader.ReadInt16(), 2);
  for (double expected : {1.0, 10.0, 3.333}) EXPECT_EQ(reader.ReadDouble(), expected);
  // A support count 1, its node 1 and direction 2, then a load count 1, its node 3 and direction
  // 2. The reader knows nothing of these meanings; the caller picks the type of each field.
  for (int expected : {1, 1, 2, 1, 3, 2}) EXPECT_EQ(reader.ReadInt16(), expected);
  EXPECT_EQ(reader.ReadDouble(), 1000.0);
  EXPECT_EQ(reader.Line(), 9);
  EXPECT_EQ(reader.ReadDouble(), 0.0);  // "end" is not a number
  EXPECT_EQ(reader.LastFailure(), Failure::None);
  EXPECT_FALSE(reader.ReadDouble());
  EXPECT_EQ(reader.LastFailure(), Failure::EndOfFile);
}

TEST(FieldReader, TitleRunsToCommaOrLineEnd) {
  struct Case {
    const char* text;
    const char* title;
    int next;  // the 16-bit field after the title
  };
  // The next field shows where the title stopped. Blanks around a title are dropped, while quotes,
  // inner tabs and bytes above 127 are kept. An empty title is a success as long as a comma or
  // line end closes it.
  const Case cases[] = {
      {"Data (N mm)\r\n 3", "Data (N mm)", 3},
      {"  Data \t \n7", "Data", 7},
      {"Data, 7 8\r\n", "Data", 7},
      {"Data,x 8", "Data", 0},
      {"\"a\" b\tc\r4", "\"a\" b\tc", 4},
      {"\xe9t\xe9\r\n5", "\xe9t\xe9", 5},
      {"\r\n6", "", 6},
      {",9", "", 9},
  };
  for (const Case& c : cases) {
    FieldReader reader(c.text);
    EXPECT_EQ(reader.ReadText(), c.title) << c.text;
    EXPECT_EQ(reader.ReadInt16(), c.next) << c.text;
  }
}

TEST(FieldReader, IntegersRoundHalvesToEvenWithinRange) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> value;  // none: out of range
  };
  // The range is checked after rounding: -32768.5 goes to the even -32768 and is accepted, while
  // 32767.5 would go to 32768 and is refused.
  const Case cases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"2.4999", 2},
      {"2.6", 3},
      {"-0.4", 0},
      {"7abc", 7},
      {"x", 0},
      {"32767.4", 32767},
      {"-32768.4", -32768},
      {"-32768.5", -32768},
      {"32767.5", std::nullopt},
      {"32767.6", std::nullopt},
      {"-32768.6", std::nullopt},
      {"1e10", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const Case& c : cases) {
    FieldReader reader(c.text);
    EXPECT_EQ(reader.ReadInt16(), c.value) << c.text;
    EXPECT_EQ(reader.LastFailure(), c.value ? Failure::None : Failure::OutOfRange) << c.text;
  }
}

TEST(FieldReader, OverflowingNumberFailsAndIsPassedOver) {
  FieldReader reader("1e400 -1e999,5");
  EXPECT_FALSE(reader.ReadDouble());
  EXPECT_EQ(reader.LastFailure(), Failure::OutOfRange);
  EXPECT_FALSE(reader.ReadDouble());
  EXPECT_EQ(reader.LastFailure(), Failure::OutOfRange);
  EXPECT_EQ(reader.ReadDouble(), 5.0);
  // The earlier failure does not stick: a read that succeeds resets it.
  EXPECT_EQ(reader.LastFailure(), Failure::None);
  // Underflow is not a failure.
  EXPECT_EQ(FieldReader("1e-999").ReadDouble(), 0.0);
}

TEST(FieldReader, RunningOutOfInputFails) {
  {
    FieldReader reader("1 2\r\n");
    EXPECT_TRUE(reader.ReadInt16());
    EXPECT_TRUE(reader.ReadInt16());
    EXPECT_FALSE(reader.ReadInt16());
    EXPECT_EQ(reader.LastFailure(), Failure::EndOfFile);
    EXPECT_FALSE(reader.ReadText());
    EXPECT_EQ(reader.LastFailure(), Failure::EndOfFile);
  }
  // With no line end or comma in it, blank input has not even an empty title.
  for (const char* text : {"", "  \t "}) {
    FieldReader reader(text);
    EXPECT_FALSE(reader.ReadText()) << '"' << text << '"';
    EXPECT_EQ(reader.LastFailure(), Failure::EndOfFile);
  }
}

}  // namespace
}  // namespace truss
