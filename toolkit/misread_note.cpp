// The misread box's note, worded once for both the tooltips and the list.
#include "toolkit/misread_note.h"

#include <cmath>

#include "model/number_forms.h"
#include "model/unreachable.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

// %1 the value taken, %2 the text quoted.
constexpr const char* kNotANumber =
    WindowText("Form1", "%1 と読みました（「%2」は数値ではありません）。");
constexpr const char* kComma = WindowText("Form1", "%1 と読みました（カンマで数値が終わります）。");
constexpr const char* kEndsBefore =
    WindowText("Form1", "%1 と読みました（「%2」の前で数値が終わります）。");
constexpr const char* kInfinity = WindowText("Form1", "無限大");

const char* Form(truss::Misreading::Kind kind) {
  switch (kind) {
    case truss::Misreading::Kind::NotANumber:
      return kNotANumber;
    case truss::Misreading::Kind::Comma:
      return kComma;
    case truss::Misreading::Kind::EndsBefore:
      return kEndsBefore;
  }
  truss::Unreachable();
}

}  // namespace

std::string MisreadNoteText(const truss::Misreading& misreading) {
  const std::string value = std::isfinite(misreading.value) ? truss::NumberText(misreading.value)
                                                            : Translated("Form1", kInfinity);
  return Translated("Form1", Form(misreading.kind), {value, misreading.shown});
}

std::optional<std::string> MisreadNote(std::string_view text, std::optional<double> taken) {
  const std::optional<truss::Misreading> how = truss::MisreadingOf(text, taken);
  if (!how) return std::nullopt;
  return MisreadNoteText(*how);
}

}  // namespace toolkit
