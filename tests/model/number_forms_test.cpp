// Tests of the number conversions: typed texts' values and the printed and
// string forms.
#include "model/number_forms.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/field_reader.h"
#include "model/number_reading.h"

namespace truss {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfFloat = std::numeric_limits<float>::infinity();

// The double nearest to the value rounded to the given significant digits;
// where that leaves the double range, the largest 15-digit decimal within it.
template <typename T>
double Rounded(T value, int digits) {
  char buffer[64];
  // The precision counts digits after the point, and scientific form has one before it, so 15
  // significant digits ask for 14.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           digits - 1)
                 .ptr;
  double result = 0;
  // Rounding up can leave the range: the largest double, 1.7976931348623157e308, becomes
  // 1.79769313486232e308 at 15 digits, which no double holds. The 15-digit decimal one step lower
  // takes its place, with the sign of the value.
  if (std::from_chars(buffer, end, result).ec == std::errc::result_out_of_range) {
    return std::copysign(1.79769313486231e308, static_cast<double>(value));
  }
  return result;
}

TEST(TextValue, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks count for nothing wherever they stand, so "- 2 . 5 E 1" is -25. D works as E does. An
  // exponent without digits is dropped, leaving 1 for "1e+", and words such as inf are 0. Too
  // large a number becomes infinity and too small a one 0.
  const Case cases[] = {
      {"", 0},
      {"-10", -10},
      {"10.", 10},
      {"3.333", 3.333},
      {" 1 2 3", 123},
      {"\t- 2 . 5 E 1", -25},
      {"1.5D3", 1500},
      {"1.5d-3", 0.0015},
      {"2e+2", 200},
      {"1e", 1},
      {"1e+", 1},
      {"1D-x", 1},
      {"-.5", -0.5},
      {"+7", 7},
      {".", 0},
      {"-", 0},
      {"e5", 0},
      {"abc", 0},
      {"12abc", 12},
      {"1.2.3", 1.2},
      {"1,5", 1},
      {"inf", 0},
      {"nan", 0},
      {"0.1", 0.1},
      {"000123.4500e-2", 1.2345},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-400", 0},
      {"0e99999999999999999999", 0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1.8e308", kInf},
      {"1e99999999999999999999", kInf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(TextValue, ManyDigitsAreRoundedCorrectly) {
  EXPECT_EQ(TextValue("1" + std::string(308, '0')), 1e308);
  EXPECT_EQ(TextValue("1" + std::string(309, '0')), kInf);
  // The 1 stands at decimal place 401, so the exponent brings it back to exactly 1. Without the
  // exponent it is 1e-401, below the smallest double, and reads as 0.
  EXPECT_EQ(TextValue("0." + std::string(400, '0') + "1e401"), 1.0);
  EXPECT_EQ(TextValue("0." + std::string(400, '0') + "1"), 0.0);
  // Exponents beyond a million digits' worth, made up for by the digits.
  EXPECT_EQ(TextValue("0." + std::string(1000010, '0') + "1e1000005"), 1e-6);
  // Ten to the 1000010 times ten to the -1000005 leaves 1e5, so neither part may be judged for
  // overflow by itself.
  EXPECT_EQ(TextValue("1" + std::string(1000010, '0') + "e-1000005"), 1e5);
  EXPECT_EQ(TextValue("1e" + std::string(30, '9')), kInf);
  // Just above the halfway point between 1 and the next double.
  EXPECT_EQ(TextValue("1.00000000000000011102230246251565404236316680908203126"),
            std::nextafter(1.0, 2.0));
}

// Plain numbers at the edges of the exact reading (an integer of at most 53
// bits, at most 19 digits gathered, a power of ten up to 1e22) and just past
// them read as std::from_chars reads them.
TEST(TextValue, PlainNumbersAtTheEdgesOfTheExactReadingReadAsFromChars) {
  // 9007199254740993 lies halfway between two doubles and goes to the even one, 9007199254740992.
  // 1e22 is the largest power of ten a double holds exactly, so 1e23 can no longer serve as an
  // exact factor. The long runs of zeros check that leading zeros neither count as digits nor
  // enlarge an exponent.
  const std::string cases[] = {
      "9007199254740992",  // 2^53
      "9007199254740993",  // 2^53 + 1, a tie
      "9007199254740995",
      "18014398509481985",
      "9999999999999999999",   // 19 digits
      "99999999999999999999",  // 20 digits
      "12345678901234567890123",
      "1e22",
      "1e23",
      "3e22",
      "9007199254740991e22",
      "9007199254740991e-22",
      "9007199254740993e-22",
      "1e-22",
      "1e-23",
      "0.1",
      "0.3",
      "2.2250738585072014e-308",
      "123456789012345.6",
      "1234567890123456.7",
      "0.000000000000000000000001",
      "0.0000000000000000000000012345",
      "100000000000000000000000",
      "1000000000000000000000000e-24",
      "1.0000000000000000000",
      "4503599627370497.5",
      "0.00000000000000000000000000000000000000000000000000000000000000000000001e70",
      "1e00000000000000000000000000000000000000000022",
      "1e-00000000000000000000000000000000000000000022",
      ".5e1",
      "5.e-1",
      "000000000000000000000000000012.5",
  };
  for (const std::string& c : cases) {
    double expected = 0;
    std::from_chars(c.data(), c.data() + c.size(), expected);
    EXPECT_EQ(TextValue(c), expected) << c;
    EXPECT_EQ(TextValue("-" + c), -expected) << c;
  }
}

// An exponent that saturates is never taken for an exact one that the
// digits before it would bring back into the exact range.
TEST(TextValue, SaturatedExponentsAreNotTakenAsExact) {
  EXPECT_EQ(TextValue("0." + std::string(100000, '0') + "1e100001"), 1.0);
  EXPECT_EQ(TextValue("0." + std::string(1000003, '0') + "1e1000005"), 10.0);
  EXPECT_EQ(TextValue("1" + std::string(100000, '0') + "e-100001"), 0.1);
}

// A number where it stands: no blanks skipped, its length, and within a text
// without blanks the value ScanLeadingNumber gives.
TEST(ReadNumberAtStart, ReadsTheNumberWhereItStandsAndItsLength) {
  // A sign or a point without digits has length 0, and an unfinished exponent is left out of the
  // length: "1e+" has length 1. A finished one is counted, as in "1.5D2" with 5.
  const struct {
    std::string text;
    std::size_t length;
    double value;
  } cases[] = {
      {"", 0, 0},
      {" 1", 0, 0},
      {"-", 0, 0},
      {"+.", 0, 0},
      {"x1", 0, 0},
      {"12,3", 2, 12},
      {"-12 3", 3, -12},
      {"1.5.3", 3, 1.5},
      {".5x", 2, 0.5},
      {"5.,", 2, 5},
      {"1e", 1, 1},
      {"1e+", 1, 1},
      {"1E-x", 1, 1},
      {"1e5e", 3, 1e5},
      {"1.5D2", 5, 150},
      {"-2.5d-1)", 7, -0.25},
      {"-0", 2, 0},
      {"0e999999999999", 14, 0},
      {"123456789012345678901e-20", 25, 1.23456789012345678901},
      {"1" + std::string(30, '0') + "D-30", 35, 1},
  };
  for (const auto& c : cases) {
    const NumberAtStart n = ReadNumberAtStart(c.text);
    EXPECT_EQ(n.length, c.length) << c.text;
    EXPECT_EQ(n.number.hasDigits, c.length > 0) << c.text;
    EXPECT_EQ(n.number.value, c.value) << c.text;
    // Minus zero must come out as plain 0. Comparing with == would miss it, since -0.0 equals 0.0,
    // so the sign bit is looked at.
    EXPECT_FALSE(n.number.value == 0 && std::signbit(n.number.value)) << c.text;
    // TextValue skips blanks, so for "-12 3" it would give -123 where this function stops at -12.
    // Texts with a blank are therefore left out of the comparison.
    if (c.text.find(' ') == std::string::npos) {
      EXPECT_EQ(n.number.value, TextValue(c.text)) << c.text;
    }
  }
  const NumberAtStart huge = ReadNumberAtStart("-1D400,");
  EXPECT_EQ(huge.length, 6u);
  EXPECT_TRUE(huge.number.overflow);
  EXPECT_EQ(huge.number.value, -kInf);
}

TEST(ScanLeadingNumber, TellsDigitsAndOverflowApart) {
  struct Case {
    const char* text;
    bool hasDigits;
    bool overflow;
  };
  // "0" and "abc" both have the value 0, and hasDigits is what separates them. Underflow, as in
  // 1e-999, gives 0 without a flag.
  const Case cases[] = {
      {"", false, false},      {"abc", false, false}, {".", false, false},
      {"-e3", false, false},   {"0", true, false},    {".5x", true, false},
      {"1e-999", true, false}, {"1e999", true, true}, {"-9e308", true, true},
  };
  for (const Case& c : cases) {
    const LeadingNumber n = ScanLeadingNumber(c.text);
    EXPECT_EQ(n.hasDigits, c.hasDigits) << c.text;
    EXPECT_EQ(n.overflow, c.overflow) << c.text;
  }
}

TEST(StrForm, DoubleForms) {
  struct Case {
    double value;
    const char* text;  // untrimmed
  };
  // A positive number starts with a blank where a negative one has its minus, and a fraction has
  // no zero before the point. Fixed form covers 0.001 up to below 1e15, judged after rounding to
  // 15 digits: 0.0009999999999999999 becomes .001 and 999999999999999.9 becomes 1E+15. At the top
  // of the range the last digit is held at 1, as 1.79769313486232E+308 would read back as
  // infinity.
  const Case cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {200000, " 200000"},
      {12, " 12"},
      {10, " 10"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {-1.5, "-1.5"},
      {0.1 + 0.2, " .3"},
      {1.0 / 3, " .333333333333333"},
      {-2.0 / 3, "-.666666666666667"},
      {123456789.123456789, " 123456789.123457"},
      {0.001, " .001"},
      {0.0012345, " .0012345"},
      {0.0009999999999999999, " .001"},  // rounds up into the fixed range
      {0.00099999, " 9.9999E-04"},
      {-1.5e-5, "-1.5E-05"},
      {1e-300, " 1E-300"},
      {999999999999999.0, " 999999999999999"},
      {999999999999999.9, " 1E+15"},  // just below 1e15, rounds up out of the fixed range
      {1e15, " 1E+15"},
      {-1.23456789012345678e100, "-1.23456789012346E+100"},
      {std::numeric_limits<double>::max(), " 1.79769313486231E+308"},
      {-1.797693134862315e308, "-1.79769313486231E+308"},
      {1.797693134862314e308, " 1.79769313486231E+308"},
      {1e-310, " 9.99999999999997E-311"},  // subnormal: its own digits, in full
      {5e-324, " 4.94065645841247E-324"},
  };
  for (const Case& c : cases) {
    const std::string untrimmed = c.text;
    EXPECT_EQ(StrForm(c.value), untrimmed) << c.value;
    EXPECT_EQ(StrForm(c.value, Trim::Yes), TrimBlanks(untrimmed)) << c.value;
    // PrintForm is the untrimmed text with one blank added, which keeps printed values apart when
    // they are joined.
    EXPECT_EQ(PrintForm(c.value), untrimmed + " ") << c.value;
  }
}

TEST(StrForm, SingleForms) {
  struct Case {
    float value;
    const char* text;  // untrimmed
  };
  // Singles get seven digits, so fixed form ends at 1e7: 9999999 is written out and 1e7 takes an
  // exponent. 123456789 is rounded to 1.234568E+08.
  const Case cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1000.0f, " 1000"},
      {-1000.0f, "-1000"},
      {0.1f, " .1"},
      {0.3f, " .3"},
      {-0.25f, "-.25"},
      {3.333f, " 3.333"},
      {9999999.0f, " 9999999"},
      {1e7f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {123456789.0f, " 1.234568E+08"},
      {0.001f, " .001"},
      {0.00099999993f, " 9.999999E-04"},
      {-2.5e-4f, "-2.5E-04"},
      {1e-10f, " 1E-10"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
  };
  for (const Case& c : cases) {
    const std::string untrimmed = c.text;
    EXPECT_EQ(StrForm(c.value), untrimmed) << c.value;
    EXPECT_EQ(StrForm(c.value, Trim::Yes), TrimBlanks(untrimmed)) << c.value;
    EXPECT_EQ(PrintForm(c.value), untrimmed + " ") << c.value;
  }
}

TEST(StrForm, IntegerForms) {
  struct Case {
    std::int16_t value;
    const char* text;  // untrimmed
  };
  const Case cases[] = {
      {0, " 0"}, {3, " 3"}, {-3, "-3"}, {32767, " 32767"}, {-32768, "-32768"},
  };
  for (const Case& c : cases) {
    const std::string untrimmed = c.text;
    EXPECT_EQ(StrForm(c.value), untrimmed);
    EXPECT_EQ(StrForm(c.value, Trim::Yes), TrimBlanks(untrimmed));
    EXPECT_EQ(PrintForm(c.value), untrimmed + " ");
  }
  // A support record: node 1, direction 2.
  EXPECT_EQ(PrintForm(std::int16_t{1}) + PrintForm(std::int16_t{2}), " 1  2 ");
}

TEST(NumberText, PanelForms) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {10, "10"},
      {200000, "200000"},
      {3.333, "3.333"},
      {1.0 / 3, "0.333333333333333"},
      {0.001, "0.001"},
      {0.00099999, "9.9999E-04"},
      {1.5e-5, "1.5E-05"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E+15"},
      {1e15, "1E+15"},
      {-1.23456789012345678e100, "-1.23456789012346E+100"},
      {123456792.0, "123456792"},
      {1e-310, "9.99999999999997E-311"},
      {5e-324, "4.94065645841247E-324"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, SingleLoadComesBackWithSevenDigits) {
  // The single nearest to 123456789 is 123456792. Seven digits of it are written, so the double
  // read back from the text is 123456800 and the lower digits of the load are lost.
  const std::string written = StrForm(static_cast<float>(123456789));
  EXPECT_EQ(written, " 1.234568E+08");
  EXPECT_EQ(NumberText(TextValue(written)), "123456800");
}

TEST(IntegerText, PlainDigits) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(-1), "-1");
  EXPECT_EQ(IntegerText(27), "27");
  // The lowest int64 has no positive counterpart, so a conversion that negates first and prints
  // digits afterwards would overflow here.
  EXPECT_EQ(IntegerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(TrimBlanks, RemovesBlanksAndTabsAtBothEnds) {
  EXPECT_EQ(TrimBlanks(""), "");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(TrimBlanks("\t 1 0 \t"), "1 0");
  EXPECT_EQ(TrimBlanks("x"), "x");
}

// Values over the whole double range, in both fixed and exponent forms.
std::vector<double> SampleDoubles() {
  // The first four stand on both sides of the limits between fixed and exponent form. After them
  // come the largest, smallest normal and smallest subnormal doubles.
  std::vector<double> values = {0.001,
                                0.00099999,
                                999999999999999.9,
                                1e15,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                1.0 / 3};
  const double mantissas[] = {1, 1.5, 2.0 / 3, 9.87654321098765432, 1.0000000000000002};
  // Starts among the subnormals, below about 2.2e-308, and ends at 1e303, so that even the largest
  // mantissa stays finite.
  for (int e = -320; e <= 307; e += 7) {
    for (double m : mantissas) values.push_back(m * std::pow(10.0, e));
  }
  // n is fixed before the loop, because push_back makes the vector longer while it is being read.
  // Tested against the growing size, the loop would never end.
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);
  return values;
}

TEST(NumberForms, DoubleTextsReadBackAsTheRoundedValue) {
  const std::vector<double> values = SampleDoubles();
  std::string line;
  for (double v : values) {
    // Both forms keep 15 digits, so what returns is the double nearest to the rounded decimal and
    // not necessarily v itself.
    const double expected = Rounded(v, 15);
    EXPECT_EQ(TextValue(StrForm(v)), expected) << StrForm(v);
    EXPECT_EQ(TextValue(NumberText(v)), expected) << NumberText(v);
    // The printed forms go into one line with no separator added; the blanks PrintForm supplies
    // must be enough for the field reader to split them again.
    line += PrintForm(v);
  }
  FieldReader reader(line);
  for (double v : values) {
    const auto read = reader.ReadDouble();
    ASSERT_TRUE(read) << v;
    EXPECT_EQ(*read, Rounded(v, 15)) << v;
  }
}

TEST(NumberForms, SingleTextsReadBackAsTheRoundedValue) {
  std::vector<float> values = {0.1f,
                               123456789.0f,
                               1e7f,
                               9999999.0f,
                               0.001f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min()};
  for (int e = -40; e <= 38; e += 3) {
    values.push_back(static_cast<float>(1.2345678 * std::pow(10.0, e)));
    values.push_back(static_cast<float>(-7.0 / 3 * std::pow(10.0, e)));
  }
  std::string line;
  for (float v : values) {
    EXPECT_EQ(TextValue(StrForm(v)), Rounded(v, 7)) << StrForm(v);
    line += PrintForm(v);
  }
  FieldReader reader(line);
  for (float v : values) {
    const auto read = reader.ReadDouble();
    ASSERT_TRUE(read) << v;
    EXPECT_EQ(*read, Rounded(v, 7)) << v;
  }
}

// Values whose shortest text is short, and floats next to powers of ten and
// of two, where a unit in the last place is longest against a step of seven
// digits.
TEST(NumberForms, ShortValuesAndCoarseFloatsAreRoundedAsTheFullRoundingDoes) {
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 20000; ++i) {
    // The cast comes before the subtraction: in unsigned arithmetic a remainder below 1000000
    // would wrap to a huge value. Dividing by up to 1e11 gives decimals of at most seven digits.
    const double v = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                     std::pow(10.0, static_cast<int>(random() % 12));
    ASSERT_EQ(TextValue(StrForm(v)), Rounded(v, 15)) << StrForm(v);
    const auto single = static_cast<float>(v);
    ASSERT_EQ(TextValue(StrForm(single)), Rounded(single, 7)) << StrForm(single);
  }
  // Every 1009th float from 0.0005 to 2e7, and ties of the seventh digit.
  for (auto bits = std::bit_cast<std::uint32_t>(0.0005f); bits < std::bit_cast<std::uint32_t>(2e7f);
       bits += 1009) {
    // For positive floats the bit patterns, taken as integers, run in the same order as the
    // values, so adding to the bits walks upward through the floats.
    const auto f = std::bit_cast<float>(bits);
    ASSERT_EQ(TextValue(StrForm(f)), Rounded(f, 7)) << StrForm(f);
  }
  // 1234.5625 is held exactly and lies midway between two seven-digit decimals. 9999999.5f is not:
  // floats of that size are 1 apart, and it becomes 1e7.
  for (const float tie : {1234.5625f, -1234.5635f, 0.0012345625f, 9999999.5f, 999999.75f})
    ASSERT_EQ(TextValue(StrForm(tie)), Rounded(tie, 7)) << StrForm(tie);
  for (int e = -37; e <= 38; ++e) {
    float f = std::nextafter(static_cast<float>(std::pow(10.0, e)), 0.0f);
    for (int step = 0; step < 3; ++step, f = std::nextafter(f, kInfFloat))
      ASSERT_EQ(TextValue(StrForm(f)), Rounded(f, 7)) << StrForm(f);
  }
  for (int k = -149; k <= 127; ++k) {
    // For k = -149, the smallest positive float, the step down reaches 0, so the subnormals are
    // covered from their beginning. Among the normal floats the steps cross the power of two,
    // where the spacing doubles.
    float f = std::nextafter(std::ldexp(1.0f, k), 0.0f);
    for (int step = 0; step < 40; ++step, f = std::nextafter(f, kInfFloat))
      ASSERT_EQ(TextValue(StrForm(f)), Rounded(f, 7)) << StrForm(f);
  }
}

// Doubles of every magnitude, and those next to the midpoints of the
// rounding to 15 digits, whose shortest texts have 16 or 17 digits.
TEST(NumberForms, LongShortestFormsAreRoundedAsTheFullRoundingDoes) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 100000; ++i) {
    const auto v = std::bit_cast<double>(random());
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(TextValue(StrForm(v)), Rounded(v, 15)) << StrForm(v);
  }
  for (int i = 0; i < 100000; ++i) {
    // d.dddddddddddddd5 times a power of ten, and its neighbours.
    std::string text = std::to_string(1 + random() % 9) + ".";
    for (int k = 0; k < 14; ++k) text += static_cast<char>('0' + random() % 10);
    // The remainder is cast to int before 300 is taken away, giving exponents from -300 to 299;
    // unsigned it would wrap.
    text += "5e" + std::to_string(static_cast<int>(random() % 600) - 300);
    // strtod gives the double nearest to the midpoint, which can fall on either side of it. The
    // two steps upward then cover the doubles that follow.
    double v = std::strtod(text.c_str(), nullptr);
    for (int step = 0; step < 3; ++step, v = std::nextafter(v, kInf))
      ASSERT_EQ(TextValue(StrForm(v)), Rounded(v, 15)) << text << " " << StrForm(v);
  }
  // The first is exactly midway between two 15-digit numbers; the others have shortest forms of 16
  // or 17 digits.
  for (const double v : {1000000000000005.0, 9999999999999995.0, 0.30000000000000004, 0.1 + 0.7})
    ASSERT_EQ(TextValue(StrForm(v)), Rounded(v, 15)) << StrForm(v);
}

// Numbers as files hold them, with blanks inside or around them and every
// exponent letter: the plain ones and the rest read alike.
TEST(TextValue, PlainAndBlankedTextsOfOneNumberReadAlike) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // A 53-bit integer fits a double exactly, and ldexp changes just the exponent, so v has random
    // bits over its whole mantissa, with magnitudes up to about 2^102.
    const double v =
        std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
    char plain[64];
    const auto end = std::to_chars(plain, plain + sizeof plain, v, std::chars_format::scientific);
    std::string text(plain, end.ptr);
    ASSERT_EQ(TextValue(text), v) << text;
    ASSERT_EQ(TextValue("-" + text + ",x"), -v) << text;
    std::string blanked = text;
    // Puts the blank after the first digit, so 1.5e+00 becomes "1 .5e+00" and can no longer be
    // read as one unbroken piece.
    blanked.insert(1, " ");
    ASSERT_EQ(TextValue(blanked), v) << blanked;
    std::string d = text;
    d[d.find('e')] = 'D';
    ASSERT_EQ(TextValue(d), v) << d;
  }
}

}  // namespace
}  // namespace truss
