// The one printer of the numbers that sentences, labels and tables show.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace truss {
namespace {

TEST(NumberText, EachStyleAsItsNameSays) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    NumberStyle style;
    const char* shown;
  } cases[] = {
      {1234.5678, kFigureStyle, "1234.57"},
      {2.5e6, kFigureStyle, "2.5e+06"},
      {1.2345e-9, Significant(5), "1.2345e-09"},
      {-0.5, Significant(3), "-0.5"},
      {1234.5678, kMassStyle, "1234.57"},
      {12.0, kMassStyle, "12.00"},
      {0.125, Decimals(2), "0.12"},  // as %f rounds a tie of the binary value
      // A zero keeps no sign, however it came about.
      {-0.0, kFigureStyle, "0"},
      {-0.001, Decimals(2), "0.00"},
      {-1e-300, Significant(3), "-1e-300"},
      {kInf, kMassStyle, "inf"},
      {-kInf, kFigureStyle, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), kFigureStyle, "nan"},
      {-1e20, Decimals(0), "-100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value, c.style), c.shown) << c.shown;
}

}  // namespace
}  // namespace truss
