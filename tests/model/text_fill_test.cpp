// The numbered marks of a sentence filled with their values.
#include "model/text_fill.h"

#include <gtest/gtest.h>

#include <vector>

namespace truss {
namespace {

TEST(FillPlaceholders, FillsEachMarkOnceFromTheStart) {
  const struct {
    const char* text;
    std::vector<std::string> values;
    const char* filled;
  } cases[] = {
      {"%2 of %1 members fail", {"13", "3"}, "3 of 13 members fail"},
      {"node %1, node %1 again", {"4"}, "node 4, node 4 again"},
      // A value is not filled again, whichever mark it names.
      {"Input of %1 (%2)", {"%2.dat", "ok"}, "Input of %2.dat (ok)"},
      {"%1 then %2", {"a", "%1"}, "a then %1"},
      // Marks without a value, a lone % and %0 stay.
      {"%1 and %3", {"x"}, "x and %3"},
      {"100% of %0 at %", {}, "100% of %0 at %"},
      {"節点 %1 の %2 の入力", {"3", "荷重 x"}, "節点 3 の 荷重 x の入力"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.values), c.filled) << c.text;
}

}  // namespace
}  // namespace truss
