// Random panels written to a data file and read back: every field comes back
// as the number it was typed as, rounded as the file carries it, and the file
// written from the read-back panels is a fixed point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "support/panel_snapshot.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::ReadFile;
using testing::TempDir;
using Rng = std::mt19937_64;

// A typed text and the number it means, worked out apart from TextValue: the
// generator knows which characters form the number and reads them with strtod.
struct Typed {
  std::string text;
  double value = 0;
  bool number = false;  // the text starts with a number
};

int Uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(Rng& rng, double p) { return std::bernoulli_distribution(p)(rng); }
template <std::size_t N>
const char* Pick(Rng& rng, const char* const (&items)[N]) {
  return items[Uniform(rng, 0, N - 1)];
}

std::string Digits(Rng& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s.push_back(static_cast<char>('0' + Uniform(rng, 0, 9)));
  return s;
}

struct NumberShape {
  bool negative = true;   // a minus sign may be typed
  int maxExponent = 30;   // exponents written up to this, most of them small
  bool extremes = false;  // exponents near the ends of the double range
};

Typed RandomNumber(Rng& rng, const NumberShape& shape) {
  const int form = Uniform(rng, 0, 99);
  if (form < 6) return {"", 0, false};
  if (form < 11) {
    // Texts without a leading number, some that look like the start of one.
    static const char* const kNotNumbers[] = {"abc", "-",   "+",   ".",  "-.", "e5", "E",
                                              "x1",  "--1", "+-2", ",5", "D3", "mm"};
    return {Pick(rng, kNotNumbers), 0, false};
  }
  if (form < 14) {
    // The ends of the double and single ranges, and roundings at 15 digits.
    static const char* const kEdges[] = {"1.7976931348623157e308",
                                         "1.79769313486231e308",
                                         "1.797693134862316e308",
                                         "2.2250738585072014e-308",
                                         "4.9406564584124654e-324",
                                         "2.4703282292062328e-324",
                                         "2.4703282292062327e-324",
                                         "3.4028235e38",
                                         "3.4028236e38",
                                         "1.1754944e-38",
                                         "1.4e-45",
                                         "7e-46",
                                         "999999999999999.5",
                                         "0.0009999999999999995",
                                         "1e15",
                                         "0.001",
                                         "9999999.5",
                                         "123456789012345678",
                                         "0.1",
                                         "16777217"};
    std::string text = Pick(rng, kEdges);
    if (!shape.extremes &&
        (text.find("e3") != std::string::npos || text.find("e-3") != std::string::npos))
      text = "9.999999999999995e14";
    if (shape.negative && Chance(rng, 0.5)) text = "-" + text;
    return {text, std::strtod(text.c_str(), nullptr), true};
  }

  std::string sign;
  if (Chance(rng, 0.3)) sign = shape.negative && Chance(rng, 0.6) ? "-" : "+";
  const int intLength = Chance(rng, 0.1) ? Uniform(rng, 5, 20) : Uniform(rng, 0, 4);
  std::string whole = Digits(rng, intLength);
  if (Chance(rng, 0.1)) whole = "00" + whole;  // leading zeros
  const bool point = Chance(rng, 0.5);
  std::string fraction;
  if (point) fraction = Digits(rng, Chance(rng, 0.1) ? Uniform(rng, 5, 20) : Uniform(rng, 0, 4));
  if (whole.empty() && fraction.empty()) whole = Digits(rng, 1);  // ".5", "5." and "5"

  std::string exponent;  // as typed, letter included
  std::string exponentDigits;
  if (Chance(rng, 0.3)) {
    static const char* const kLetters[] = {"E", "e", "D", "d"};
    static const char* const kSigns[] = {"", "+", "-"};
    const std::string expSign = Pick(rng, kSigns);
    const int magnitude =
        shape.extremes && Chance(rng, 0.03)
            ? Uniform(rng, 290, 330)
            : Uniform(rng, 0, std::min(shape.maxExponent, Chance(rng, 0.8) ? 3 : 30));
    exponentDigits = (Chance(rng, 0.15) ? "0" : "") + std::to_string(magnitude);
    exponent = Pick(rng, kLetters) + expSign + exponentDigits;
    exponentDigits = expSign + exponentDigits;
  }

  const std::string canonical = sign + (whole.empty() ? "0" : whole) + "." + fraction +
                                (exponent.empty() ? "" : "e" + exponentDigits);
  const double value = std::strtod(canonical.c_str(), nullptr);

  std::string text = sign + whole + (point ? "." : "") + fraction + exponent;
  if (Chance(rng, 0.1)) {
    // Blanks and tabs anywhere, the ends included, are not part of the number.
    for (int k = Uniform(rng, 1, 2); k > 0; --k)
      text.insert(static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(text.size()))),
                  Chance(rng, 0.8) ? " " : "\t");
  }
  if (Chance(rng, 0.1)) {
    // Characters after the number that cannot continue it: "12abc", "2,5",
    // an exponent letter without digits, a second point.
    static const char* const kAlways[] = {"abc", "x", ",5", "#1", "/2", "E", "e+", "d-", "D"};
    static const char* const kAfterPoint[] = {".", ".5", "..", "abc"};
    text += point || !exponent.empty() ? Pick(rng, kAfterPoint) : Pick(rng, kAlways);
  }
  return {text, value, true};
}

// A node number as typed: mostly plain row numbers in their many spellings.
// Wild ones may be any number, beyond 16 bits included.
Typed RandomNodeNumber(Rng& rng, bool positive, bool wild) {
  if (!wild || Chance(rng, 0.8)) {
    const int n = positive ? Uniform(rng, 1, 27) : Uniform(rng, -3, 27);
    static const char* const kSpellings[] = {"%d",    "%d.",  "+%d",  "00%d", " %d ",
                                             "%dabc", "%d.7", "%d,5", "%de0"};
    const char* spelling = Pick(rng, kSpellings);
    if (n < 0 && (spelling[0] == '+' || spelling[0] == '0')) spelling = "%d";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, spelling, n);
    const std::string text = buffer;
    const double fraction = text.find(".7") != std::string::npos ? 0.7 : 0.0;
    return {text, n < 0 ? n - fraction : n + fraction, true};
  }
  NumberShape shape;
  shape.negative = !positive;
  shape.maxExponent = 4;
  for (;;) {
    Typed t = RandomNumber(rng, shape);
    if (!positive || t.value > 0) return t;
  }
}

// 15 significant digits, as the file and NumberText carry doubles. The few
// doubles that would round past the largest double keep the largest 15-digit
// text below it.
double Round15(double v) {
  if (!std::isfinite(v)) return v;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", v);
  const double r = std::strtod(buffer, nullptr);
  if (std::isinf(r)) return std::copysign(1.79769313486231e308, v);
  return r;
}

// A load: converted to single precision, then written with 7 digits.
double Round7Single(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(static_cast<float>(v)));
  return std::strtod(buffer, nullptr);
}

struct NodeCase {
  Typed x, z, loadX, loadZ;
  bool fixX = false, fixZ = false;
};
struct ElementCase {
  Typed left, right, area, secondMoment, youngRatio;
};

struct PanelCase {
  std::vector<NodeCase> nodes;
  std::vector<ElementCase> elements;
  Typed e0;
  double e0Value = 200000;  // a text without a number leaves the value alone
  bool refused = false;     // what the writer must do with these panels
  int fixedCount = 0;
};

PanelCase RandomCase(Rng& rng) {
  PanelCase c;
  NumberShape shape;
  shape.extremes = Chance(rng, 0.15);
  NumberShape nonNegative = shape;
  nonNegative.negative = false;
  const double fixOdds = std::array{0.05, 0.2, 0.5}[Uniform(rng, 0, 2)];
  const double loadOdds = std::array{0.1, 0.3, 0.6}[Uniform(rng, 0, 2)];
  NumberShape loadShape = shape;
  loadShape.extremes = shape.extremes && Chance(rng, 0.3);

  int loads = 0;
  c.nodes.resize(static_cast<std::size_t>(Uniform(rng, 0, kMaxNodes)));
  for (NodeCase& n : c.nodes) {
    n.x = RandomNumber(rng, nonNegative);
    n.z = RandomNumber(rng, shape);
    n.fixX = Chance(rng, fixOdds);
    n.fixZ = Chance(rng, fixOdds);
    for (Typed* load : {&n.loadX, &n.loadZ}) {
      static const char* const kNoLoad[] = {"0", "", "abc", "0.000", "-0", "0e5"};
      *load =
          Chance(rng, loadOdds) ? RandomNumber(rng, loadShape) : Typed{Pick(rng, kNoLoad), 0, true};
      if (load->value != 0) {
        ++loads;
        if (std::isinf(static_cast<float>(load->value))) c.refused = true;
      }
    }
    c.fixedCount += n.fixX + n.fixZ;
    if (std::isinf(n.x.value) || std::isinf(n.z.value)) c.refused = true;
  }
  c.elements.resize(static_cast<std::size_t>(Uniform(rng, 0, kMaxElements)));
  const bool wildNodes = Chance(rng, 0.1);
  for (ElementCase& e : c.elements) {
    e.left = RandomNodeNumber(rng, true, wildNodes);
    e.right = RandomNodeNumber(rng, false, wildNodes);
    e.area = RandomNumber(rng, shape);
    e.secondMoment = RandomNumber(rng, shape);
    e.youngRatio = RandomNumber(rng, shape);
    for (const Typed* node : {&e.left, &e.right})
      if (std::floor(node->value) < -32768 || std::floor(node->value) > 32767) c.refused = true;
    for (const Typed* v : {&e.area, &e.secondMoment, &e.youngRatio})
      if (std::isinf(v->value)) c.refused = true;
  }
  c.e0 = RandomNumber(rng, shape);
  if (c.e0.number) c.e0Value = c.e0.value;
  if (std::isinf(c.e0Value)) c.refused = true;
  if (c.fixedCount > kMaxConditionRecords || loads > kMaxConditionRecords) c.refused = true;
  return c;
}

void Type(const PanelCase& c, PanelTexts& panel) {
  for (std::size_t i = 0; i < c.nodes.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const NodeCase& n = c.nodes[i];
    panel.SetText(row, NodeText::X, n.x.text);
    panel.SetText(row, NodeText::Z, n.z.text);
    panel.SetFlag(row, NodeFlag::FixX, n.fixX);
    panel.SetFlag(row, NodeFlag::FixZ, n.fixZ);
    panel.SetText(row, NodeText::LoadX, n.loadX.text);
    panel.SetText(row, NodeText::LoadZ, n.loadZ.text);
  }
  // Fresh panels have row 1 in use; a case without elements takes it out.
  if (c.elements.empty()) panel.SetText(1, ElementText::Left, "-1");
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const ElementCase& e = c.elements[i];
    panel.SetText(row, ElementText::Left, e.left.text);
    panel.SetText(row, ElementText::Right, e.right.text);
    panel.SetText(row, ElementText::Area, e.area.text);
    panel.SetText(row, ElementText::SecondMoment, e.secondMoment.text);
    panel.SetText(row, ElementText::YoungRatio, e.youngRatio.text);
  }
  panel.SetE0Text(c.e0.text);
}

// A double field read back: the value the file carried, shown as the panels
// show numbers (a text that NumberText gives back unchanged).
void ExpectDouble(const std::string& back, double expected, const std::string& what) {
  EXPECT_EQ(TextValue(back), expected) << what << " read back as \"" << back << "\"";
  EXPECT_EQ(NumberText(TextValue(back)), back) << what;
}

void ExpectReadBack(const PanelCase& c, const PanelTexts& back, const std::string& where) {
  for (int row = 1; row <= kMaxNodes; ++row) {
    const std::string what = where + " node row " + std::to_string(row);
    const NodeRow& n = back.Node(row);
    if (row > static_cast<int>(c.nodes.size())) {
      const NodeRow reset;
      EXPECT_EQ(n.x, reset.x) << what;
      EXPECT_EQ(n.z, reset.z) << what;
      EXPECT_FALSE(n.fixX || n.fixZ) << what;
      EXPECT_EQ(n.loadX, "0") << what;
      EXPECT_EQ(n.loadZ, "0") << what;
      continue;
    }
    const NodeCase& typed = c.nodes[static_cast<std::size_t>(row - 1)];
    ExpectDouble(n.x, Round15(typed.x.value), what + " x \"" + typed.x.text + "\"");
    ExpectDouble(n.z, Round15(typed.z.value), what + " z \"" + typed.z.text + "\"");
    EXPECT_EQ(n.fixX, typed.fixX) << what;
    EXPECT_EQ(n.fixZ, typed.fixZ) << what;
    const std::pair<const Typed*, const std::string*> loads[] = {{&typed.loadX, &n.loadX},
                                                                 {&typed.loadZ, &n.loadZ}};
    for (const auto& [load, text] : loads) {
      if (load->value == 0)
        EXPECT_EQ(*text, "0") << what << " load \"" << load->text << "\"";
      else
        ExpectDouble(*text, Round7Single(load->value), what + " load \"" + load->text + "\"");
    }
  }
  for (int row = 1; row <= kMaxElements; ++row) {
    const std::string what = where + " element row " + std::to_string(row);
    const ElementRow& e = back.ElementAt(row);
    if (row > static_cast<int>(c.elements.size())) {
      const ElementRow reset;
      EXPECT_EQ(e.left, reset.left) << what;
      EXPECT_EQ(e.right, reset.right) << what;
      EXPECT_EQ(e.area, reset.area) << what;
      EXPECT_EQ(e.secondMoment, reset.secondMoment) << what;
      EXPECT_EQ(e.youngRatio, reset.youngRatio) << what;
      continue;
    }
    const ElementCase& typed = c.elements[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(e.left, IntegerText(static_cast<long long>(std::floor(typed.left.value))))
        << what << " left \"" << typed.left.text << "\"";
    EXPECT_EQ(e.right, IntegerText(static_cast<long long>(std::floor(typed.right.value))))
        << what << " right \"" << typed.right.text << "\"";
    ExpectDouble(e.area, Round15(typed.area.value), what + " area \"" + typed.area.text + "\"");
    ExpectDouble(e.secondMoment, Round15(typed.secondMoment.value),
                 what + " second moment \"" + typed.secondMoment.text + "\"");
    ExpectDouble(e.youngRatio, Round15(typed.youngRatio.value),
                 what + " E/E0 \"" + typed.youngRatio.text + "\"");
  }
  EXPECT_EQ(back.E0Value(), Round15(c.e0Value)) << where << " E0 \"" << c.e0.text << "\"";
  ExpectDouble(back.E0Text(), Round15(c.e0Value), where + " E0 text");
}

TEST(RoundTripProperty, GeneratedTextsMeanWhatTheyShow) {
  // The generator's own reading of its texts must agree with TextValue, or the
  // round trip below would check against the wrong numbers.
  Rng rng(20240917);
  NumberShape shape;
  shape.extremes = true;
  for (int i = 0; i < 20000; ++i) {
    const Typed t = RandomNumber(rng, shape);
    ASSERT_EQ(TextValue(t.text), t.value) << "\"" << t.text << "\"";
  }
}

TEST(RoundTripProperty, WrittenPanelsReadBackAsTheFileCarriesThem) {
  Rng rng(0x5eed'f3a1);
  TempDir dir;
  const std::string first = dir.File("typed.dat");
  constexpr int kCases = 2000;
  int checked = 0;
  std::map<std::string, int> refusals;

  for (int i = 0; i < kCases; ++i) {
    const PanelCase c = RandomCase(rng);
    PanelTexts typed;
    Type(c, typed);
    const std::string where = "case " + std::to_string(i);

    const DataFileWriteResult written = WriteDataFile(first, typed);
    ASSERT_EQ(!written.ok, c.refused) << where << ": " << DataFileWriteLine(written, first) << "\n"
                                      << testing::Snapshot(typed);
    if (!written.ok) {
      // Only the limits of the file refuse a panel: record counts, node numbers
      // beyond 16 bits and numbers beyond the double (or, for loads, single) range.
      const std::string m = DataRefusalText(written.refusal);
      const bool records = m == "More than 27 fixed displacements." || m == "More than 27 loads.";
      const bool nodeNumber = m.ends_with("node is out of range.");
      const bool nonFinite = m.ends_with("is too large.");
      ASSERT_TRUE(records || nodeNumber || nonFinite) << where << ": " << m;
      ++refusals[records ? "records" : nodeNumber ? "node number" : "non-finite"];
      continue;
    }
    ++checked;
    EXPECT_EQ(typed.IndeterminacyText(),
              IntegerText(c.fixedCount + static_cast<int>(c.elements.size()) -
                          2 * static_cast<int>(c.nodes.size())))
        << where;

    PanelTexts back;
    const DataFileReadResult read = ReadDataFile(first, back);
    ASSERT_TRUE(read.ok) << where << ": " << read.message << "\n" << ReadFile(first);
    ExpectReadBack(c, back, where);

    // The read-back panels give a file that reads and writes again unchanged
    // (the text WriteDataFile writes, kept in memory to keep the run short).
    const DataFileText again = FormatDataFile(back);
    ASSERT_TRUE(again) << where << ": " << DataRefusalText(again.refusal);
    const ParseResult reread = ParseDataFile(again.content, ElementRecord::WithSecondMoment, {});
    ASSERT_TRUE(reread.ok) << where << ": " << reread.message;
    PanelTexts backAgain;
    FillPanels(reread.model, ElementRecord::WithSecondMoment, backAgain);
    ASSERT_EQ(FormatDataFile(backAgain).content, again.content) << where << "\nfirst file:\n"
                                                                << ReadFile(first);
    if (HasFailure()) FAIL() << where << "\n" << ReadFile(first);
  }
  RecordProperty("checked", checked);
  for (const auto& [kind, count] : refusals) RecordProperty("refused: " + kind, count);
  // The generator must keep reaching both sides.
  EXPECT_GT(checked, kCases * 3 / 5);
  EXPECT_GT(refusals["records"], 0);
  EXPECT_GT(refusals["node number"], 0);
  EXPECT_GT(refusals["non-finite"], 0);
}

}  // namespace
}  // namespace truss
