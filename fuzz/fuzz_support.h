// Helpers shared by the fuzz targets: a scratch directory per process, the
// check that stops a run on a broken property, and text searches.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/panel_texts.h"

namespace truss::fuzz {

// Aborts with the message, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "\nproperty broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool ok, const std::string& what) {
  if (!ok) Broken(what);
}

// A directory of this process under TMPDIR, removed at exit.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fenrik-fuzz-scratch-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Broken("cannot create a scratch directory");
    static const std::string removeAtExit = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    return pattern;
  }();
  return dir;
}

inline std::string ScratchFile(const std::string& name) { return ScratchDir() + "/" + name; }

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Whether the text holds "nan" or "inf" in any case.
inline bool HasNonFiniteWord(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    char w[3];
    for (int k = 0; k < 3; ++k) w[k] = static_cast<char>(text[i + k] | 0x20);
    if ((w[0] == 'n' && w[1] == 'a' && w[2] == 'n') || (w[0] == 'i' && w[1] == 'n' && w[2] == 'f'))
      return true;
  }
  return false;
}

// 15 significant digits, as NumberText and StrForm carry doubles; the few
// doubles that would round past the largest double keep the largest 15-digit
// value below it.
inline double Round15(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", v);
  const double r = std::strtod(buffer, nullptr);
  if (std::isinf(r)) return std::copysign(1.79769313486231e308, v);
  return r;
}

// 7 significant digits of a single-precision value, as loads are written.
inline double Round7(float v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(v));
  return std::strtod(buffer, nullptr);
}

// Every text, flag and value of the panels as one comparable string.
inline std::string Snapshot(const PanelTexts& p) {
  std::ostringstream s;
  s.precision(17);
  s << p.E0Text() << '|' << p.E0Value() << '|' << p.IndeterminacyText() << '\n';
  for (int r = 1; r <= kMaxNodes; ++r) {
    const NodeRow& n = p.Node(r);
    s << n.x << '|' << n.z << '|' << n.fixX << n.fixZ << '|' << n.loadX << '|' << n.loadZ << '\n';
  }
  for (int r = 1; r <= kMaxElements; ++r) {
    const ElementRow& e = p.ElementAt(r);
    s << e.left << '|' << e.right << '|' << e.area << '|' << e.secondMoment << '|' << e.youngRatio
      << '\n';
  }
  return s.str();
}

// Panels that were not reset, so that a read that changes nothing shows.
inline void TypeSomething(PanelTexts& p) {
  p.SetE0Text("123");
  p.SetText(1, NodeText::X, "5");
  p.SetText(1, NodeText::Z, "abc");
  p.SetFlag(1, NodeFlag::FixZ, true);
  p.SetText(2, NodeText::LoadX, "7");
  p.SetText(1, ElementText::Right, "9");
  p.SetText(3, ElementText::SecondMoment, "1 2");
}

// Panels filled by a read: the file they give reads back into panels that
// give the same file again. The writer may refuse only for its record limits
// or a load beyond single precision, which the reader takes as a double.
inline void CheckWrittenFixedPoint(const PanelTexts& filled) {
  const DataFileText first = FormatDataFile(filled);
  if (!first) {
    const DataRefusal& r = first.refusal;
    const bool load =
        r.kind == DataRefusalKind::kTooLarge && std::string_view(r.box).starts_with("load");
    Check(r.kind == DataRefusalKind::kTooManySupports || r.kind == DataRefusalKind::kTooManyLoads ||
              load,
          "refused panels that a read filled: " + DataRefusalText(r));
    return;
  }
  auto again = [](const std::string& content) {
    const ParseResult parsed =
        ParseDataFile(content, ElementRecord::WithSecondMoment, ReadLimits{});
    Check(parsed.ok, "a written file does not read back: " + parsed.message + "\n" + content);
    PanelTexts panel;
    FillPanels(parsed.model, ElementRecord::WithSecondMoment, panel);
    const DataFileText text = FormatDataFile(panel);
    Check(text.ok, "read-back panels refused: " + DataRefusalText(text.refusal));
    return text.content;
  };
  const std::string second = again(first.content);
  const std::string third = again(second);
  Check(second == third, "not a fixed point:\n" + second + "---\n" + third);
}

}  // namespace truss::fuzz
