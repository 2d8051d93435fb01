// The results views' tables and sentences for the accessibility bridge.
#include "results_window/results_access.h"

#include <cmath>
#include <vector>

#include "model/number_forms.h"
#include "model/unreachable.h"
#include "results_view/plot_geometry.h"
#include "results_view/result_lists.h"

namespace results_window {
namespace {

using toolkit::WindowText;

// The tables' names: in Japanese the lists' own headings.
constexpr const char* kStressTable = WindowText("Form2", "Stress (N/mm^2)");
constexpr const char* kForceTable = WindowText("Form2", "Axial Force (N)");
constexpr const char* kDisplacementTable = WindowText("Form2", "z-Displacement (mm)");
constexpr const char* kMemberHeading = WindowText("Form2", "部材");
constexpr const char* kNodeHeading = WindowText("Form2", "節点");
constexpr const char* kStressHeading = WindowText("Form2", "応力 (N/mm²)");
constexpr const char* kForceHeading = WindowText("Form2", "軸力 (N)");
constexpr const char* kDisplacementHeading = WindowText("Form2", "z 変位 (mm)");
constexpr const char* kBucklesHeading = WindowText("Form2", "座屈");
constexpr const char* kBuckles = WindowText("Form2", "座屈する");

// The views' titles and sentences (%1 a count, then a value, its unit and
// where it is).
constexpr const char* kStressTitle = WindowText("Form2", "応力図");
constexpr const char* kForceTitle = WindowText("Form2", "軸力図");
constexpr const char* kDeformedTitle = WindowText("Form2", "変形図");
constexpr const char* kMembersCount = WindowText("Form2", "%1：部材 %2 本");
constexpr const char* kNodesCount = WindowText("Form2", "%1：節点 %2 個");
constexpr const char* kLargestTension = WindowText("Form2", "最大引張 %1 %2（部材 %3）");
constexpr const char* kLargestCompression = WindowText("Form2", "最大圧縮 %1 %2（部材 %3）");
constexpr const char* kLargestDisplacement = WindowText("Form2", "最大変位 %1 mm（節点 %2）");
// Between the count and the first extreme, and between the extremes.
constexpr const char* kFirstJoint = WindowText("Form2", "。");
constexpr const char* kNextJoint = WindowText("Form2", "、");

std::string Text(const char* text) { return toolkit::Translated("Form2", text); }
std::string Text(const char* text, const std::vector<std::string>& values) {
  return toolkit::Translated("Form2", text, values);
}

// A value as the lists print it.
std::string Shown(double value) {
  return std::string(
      std::string_view(truss::StrFormText(truss::ToSingle(value), truss::Trim::Yes)));
}
// A negative value with the minus sign a screen reader reads as minus.
std::string Signed(double value) {
  std::string shown = Shown(value);
  if (!shown.empty() && shown[0] == '-') shown.replace(0, 1, "\u2212");
  return shown;
}

}  // namespace

toolkit::AccessibleTable ListTable(const truss::ResultsData& data, double e0, ResultView view) {
  toolkit::AccessibleTable table;
  switch (view) {
    case ResultView::Stress:
      table.name = Text(kStressTable);
      table.headings = {Text(kMemberHeading), Text(kStressHeading), Text(kBucklesHeading)};
      for (int i = 1; i <= data.elementCount; ++i)
        table.rows.push_back({std::to_string(i), Shown(data.members[i - 1].memberStress),
                              truss::Buckles(data, i, e0) ? Text(kBuckles) : std::string()});
      return table;
    case ResultView::AxialForce:
      table.name = Text(kForceTable);
      table.headings = {Text(kMemberHeading), Text(kForceHeading)};
      for (int i = 1; i <= data.elementCount; ++i)
        table.rows.push_back({std::to_string(i), Shown(data.members[i - 1].axialForce)});
      return table;
    case ResultView::Deformed:
      table.name = Text(kDisplacementTable);
      table.headings = {Text(kNodeHeading), Text(kDisplacementHeading)};
      for (int i = 1; i <= data.nodeCount; ++i)
        table.rows.push_back({std::to_string(i), Shown(data.displacements[i - 1].uz)});
      return table;
  }
  truss::Unreachable();
}

ViewDescription DescribeView(const truss::ResultsData& data, ResultView view) {
  if (view == ResultView::Deformed) {
    const std::string name = Text(kDeformedTitle);
    std::string sentence = Text(kNodesCount, {name, std::to_string(data.nodeCount)});
    int at = 0;
    double largest = -1;
    for (int i = 1; i <= data.nodeCount; ++i) {
      const truss::NodeDisplacement& d = data.displacements[i - 1];  // single already
      const double size = std::hypot(static_cast<double>(d.ux), static_cast<double>(d.uz));
      if (size > largest) largest = size, at = i;
    }
    if (at > 0)
      sentence +=
          Text(kFirstJoint) + Text(kLargestDisplacement, {Shown(largest), std::to_string(at)});
    return {name, sentence};
  }
  const bool stress = view == ResultView::Stress;
  const std::string name = Text(stress ? kStressTitle : kForceTitle);
  const std::string unit = stress ? "N/mm²" : "N";
  std::string sentence = Text(kMembersCount, {name, std::to_string(data.elementCount)});
  int tension = 0, compression = 0;
  // As the list shows them, so that members that look alike tie, and a tie
  // goes to the lowest.
  auto value = [&](int i) {
    const truss::MemberResult& m = data.members[i - 1];
    return truss::ToSingle(stress ? m.memberStress : m.axialForce);
  };
  for (int i = 1; i <= data.elementCount; ++i) {
    if (value(i) > 0 && (tension == 0 || value(i) > value(tension))) tension = i;
    if (value(i) < 0 && (compression == 0 || value(i) < value(compression))) compression = i;
  }
  const char* joint = kFirstJoint;
  if (tension > 0) {
    sentence += Text(joint) +
                Text(kLargestTension, {Signed(value(tension)), unit, std::to_string(tension)});
    joint = kNextJoint;
  }
  if (compression > 0)
    sentence += Text(joint) + Text(kLargestCompression,
                                   {Signed(value(compression)), unit, std::to_string(compression)});
  return {name, sentence};
}

}  // namespace results_window
