// The panels read as the writer reads them, and the checks of the model view.
#include "model/model_problems.h"

#include <cmath>
#include <optional>

#include "model/box_reading.h"
#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss {
namespace {

constexpr std::pair<NodeText, const char*> kNodeBoxes[] = {{NodeText::X, "x"},
                                                           {NodeText::Z, "z"},
                                                           {NodeText::LoadX, "load x"},
                                                           {NodeText::LoadZ, "load z"}};
constexpr std::pair<ElementText, const char*> kElementBoxes[] = {
    {ElementText::Left, "left node"},
    {ElementText::Right, "right node"},
    {ElementText::Area, "area"},
    {ElementText::SecondMoment, "second moment"},
    {ElementText::YoungRatio, "E/E0"}};

std::string NodeName(int node) { return "Node " + std::to_string(node); }
std::string MemberName(int member) { return "Member " + std::to_string(member); }

// An end as the list names it: the whole number the writer writes.
std::string EndText(double end) {
  return std::isfinite(end) ? NumberText(std::floor(end)) : std::string("infinity");
}

}  // namespace

int PanelModel::EndNode(double end) const {
  const double whole = std::floor(end);
  if (!(whole >= 1 && whole <= static_cast<double>(nodes.size()))) return 0;
  return static_cast<int>(whole);
}

PanelModel ReadPanelModel(const PanelTexts& panel) {
  PanelModel model;
  const int nodeCount = NodeRowsInUse(panel);
  const int memberCount = ElementRowsInUse(panel);
  model.nodes.reserve(static_cast<std::size_t>(nodeCount));
  for (int row = 1; row <= nodeCount; ++row) {
    const NodeRow& r = panel.Node(row);
    model.nodes.push_back(
        {TextValue(r.x), TextValue(r.z), r.fixX, r.fixZ, TextValue(r.loadX), TextValue(r.loadZ)});
  }
  model.members.reserve(static_cast<std::size_t>(memberCount));
  for (int row = 1; row <= memberCount; ++row) {
    const ElementRow& r = panel.ElementAt(row);
    model.members.push_back({TextValue(r.left), TextValue(r.right), TextValue(r.area),
                             TextValue(r.secondMoment), TextValue(r.youngRatio)});
  }
  model.e0 = panel.E0Value();
  return model;
}

std::vector<ModelProblem> FindModelProblems(const PanelTexts& panel) {
  using Kind = ModelProblem::Kind;
  const PanelModel model = ReadPanelModel(panel);
  std::vector<ModelProblem> problems;

  if (const std::optional<std::string> note = MisreadNote(panel.E0Text(), panel.E0Value()))
    problems.push_back({Kind::MisreadBox, 0, 0, 0, "E0: " + *note});

  const int nodeCount = static_cast<int>(model.nodes.size());
  std::vector<bool> reached(model.nodes.size() + 1, false);
  for (const PanelMember& m : model.members) {
    const int left = model.EndNode(m.left), right = model.EndNode(m.right);
    if (left != 0 && right != 0) reached[left] = reached[right] = true;
  }

  bool supported = false;
  for (int row = 1; row <= kMaxNodes; ++row) {
    for (const auto& [which, name] : kNodeBoxes)
      if (const std::optional<std::string> note = MisreadNote(panel.Text(row, which)))
        problems.push_back(
            {Kind::MisreadBox, row, 0, 0, NodeName(row) + " " + name + ": " + *note});
    if (row > nodeCount) continue;
    const PanelNode& n = model.nodes[row - 1];
    supported = supported || n.fixX || n.fixZ;
    for (int earlier = 1; earlier < row; ++earlier) {
      const PanelNode& e = model.nodes[earlier - 1];
      if (e.x == n.x && e.z == n.z) {
        problems.push_back(
            {Kind::SamePoint, row, 0, earlier,
             NodeName(row) + " is at the same point as node " + std::to_string(earlier) + "."});
        break;
      }
    }
    if (!reached[row])
      problems.push_back({Kind::Unreached, row, 0, 0, NodeName(row) + ": no member reaches it."});
    if (n.fixX && n.loadX != 0)
      problems.push_back({Kind::LoadOnFixed, row, 0, 0,
                          NodeName(row) + ", x: Error! Load applied on fixed point!"});
    if (n.fixZ && n.loadZ != 0)
      problems.push_back({Kind::LoadOnFixed, row, 0, 0,
                          NodeName(row) + ", z: Error! Load applied on fixed point!"});
  }

  const int memberCount = static_cast<int>(model.members.size());
  for (int row = 1; row <= kMaxElements; ++row) {
    for (const auto& [which, name] : kElementBoxes)
      if (const std::optional<std::string> note = MisreadNote(panel.Text(row, which)))
        problems.push_back(
            {Kind::MisreadBox, 0, row, 0, MemberName(row) + " " + name + ": " + *note});
    if (row > memberCount) continue;
    const PanelMember& m = model.members[row - 1];
    bool endsInUse = true;
    for (const double end : {m.left, m.right}) {
      if (model.EndNode(end) != 0) continue;
      endsInUse = false;
      const double whole = std::floor(end);
      const bool inRange = whole >= 1 && whole <= kMaxNodes;
      problems.push_back({inRange ? Kind::EndNodeNotInUse : Kind::EndNodeOutOfRange, 0, row, 0,
                          MemberName(row) + ": node " + EndText(end) +
                              (inRange ? " is not in use." : " is out of range.")});
    }
    if (!endsInUse) continue;
    const int left = model.EndNode(m.left), right = model.EndNode(m.right);
    const PanelNode& a = model.nodes[left - 1];
    const PanelNode& b = model.nodes[right - 1];
    if (a.x == b.x && a.z == b.z)
      problems.push_back({Kind::ZeroLength, 0, row, 0, MemberName(row) + " has zero length."});
    for (int earlier = 1; earlier < row; ++earlier) {
      const PanelMember& e = model.members[earlier - 1];
      const int el = model.EndNode(e.left), er = model.EndNode(e.right);
      if ((el == left && er == right) || (el == right && er == left)) {
        problems.push_back(
            {Kind::SameNodes, 0, row, earlier,
             MemberName(row) + " joins the same nodes as member " + std::to_string(earlier) + "."});
        break;
      }
    }
  }

  if (!supported) problems.push_back({Kind::NoSupport, 0, 0, 0, "The truss has no supports."});
  return problems;
}

}  // namespace truss
