// The panels read as the writer reads them, and the checks of the model view.
#include "model/model_problems.h"

#include <cmath>
#include <optional>
#include <tuple>

#include "model/number_reading.h"

namespace truss {
namespace {

constexpr NodeText kNodeBoxes[] = {NodeText::X, NodeText::Z, NodeText::LoadX, NodeText::LoadZ};
constexpr ElementText kElementBoxes[] = {ElementText::Left, ElementText::Right, ElementText::Area,
                                         ElementText::SecondMoment, ElementText::YoungRatio};

ModelProblem Problem(ModelProblem::Kind kind, int node = 0, int member = 0, int other = 0) {
  ModelProblem problem;
  problem.kind = kind;
  problem.node = node;
  problem.member = member;
  problem.other = other;
  return problem;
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

  const auto misread = [&problems](int node, int member, NodeText nodeBox, ElementText elementBox,
                                   const Misreading& how) {
    ModelProblem problem = Problem(Kind::MisreadBox, node, member);
    problem.nodeBox = nodeBox;
    problem.elementBox = elementBox;
    problem.misreading = how;
    problems.push_back(problem);
  };
  if (const std::optional<Misreading> how = MisreadingOf(panel.E0Text(), panel.E0Value()))
    misread(0, 0, NodeText::X, ElementText::Left, *how);

  const int nodeCount = static_cast<int>(model.nodes.size());
  std::vector<bool> reached(model.nodes.size() + 1, false);
  for (const PanelMember& m : model.members) {
    const int left = model.EndNode(m.left), right = model.EndNode(m.right);
    if (left != 0 && right != 0) reached[left] = reached[right] = true;
  }

  bool supported = false;
  for (int row = 1; row <= kMaxNodes; ++row) {
    for (const NodeText which : kNodeBoxes)
      if (const std::optional<Misreading> how = MisreadingOf(panel.Text(row, which)))
        misread(row, 0, which, ElementText::Left, *how);
    if (row > nodeCount) continue;
    const PanelNode& n = model.nodes[row - 1];
    supported = supported || n.fixX || n.fixZ;
    for (int earlier = 1; earlier < row; ++earlier) {
      const PanelNode& e = model.nodes[earlier - 1];
      if (e.x == n.x && e.z == n.z) {
        problems.push_back(Problem(Kind::SamePoint, row, 0, earlier));
        break;
      }
    }
    if (!reached[row]) problems.push_back(Problem(Kind::Unreached, row));
    for (const auto& [fixed, load, box] : {std::tuple{n.fixX, n.loadX, NodeText::LoadX},
                                           std::tuple{n.fixZ, n.loadZ, NodeText::LoadZ}}) {
      if (!fixed || load == 0) continue;
      ModelProblem problem = Problem(Kind::LoadOnFixed, row);
      problem.nodeBox = box;
      problems.push_back(problem);
    }
  }

  const int memberCount = static_cast<int>(model.members.size());
  for (int row = 1; row <= kMaxElements; ++row) {
    for (const ElementText which : kElementBoxes)
      if (const std::optional<Misreading> how = MisreadingOf(panel.Text(row, which)))
        misread(0, row, NodeText::X, which, *how);
    if (row > memberCount) continue;
    const PanelMember& m = model.members[row - 1];
    bool endsInUse = true;
    for (const double end : {m.left, m.right}) {
      if (model.EndNode(end) != 0) continue;
      endsInUse = false;
      const double whole = std::floor(end);
      const bool inRange = whole >= 1 && whole <= kMaxNodes;
      ModelProblem problem =
          Problem(inRange ? Kind::EndNodeNotInUse : Kind::EndNodeOutOfRange, 0, row);
      problem.end = end;
      problems.push_back(problem);
    }
    if (!endsInUse) continue;
    const int left = model.EndNode(m.left), right = model.EndNode(m.right);
    const PanelNode& a = model.nodes[left - 1];
    const PanelNode& b = model.nodes[right - 1];
    if (a.x == b.x && a.z == b.z) problems.push_back(Problem(Kind::ZeroLength, 0, row));
    for (int earlier = 1; earlier < row; ++earlier) {
      const PanelMember& e = model.members[earlier - 1];
      const int el = model.EndNode(e.left), er = model.EndNode(e.right);
      if ((el == left && er == right) || (el == right && er == left)) {
        problems.push_back(Problem(Kind::SameNodes, 0, row, earlier));
        break;
      }
    }
  }

  if (!supported) problems.push_back(Problem(Kind::NoSupport));
  return problems;
}

}  // namespace truss
