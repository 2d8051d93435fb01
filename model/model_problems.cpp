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

// A list of a kind with its index-th action left out.
template <class T>
void EraseAt(std::vector<T>& list, std::size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// The node or member of a list's index-th action, which is left out.
template <class T>
int TakeAt(std::vector<T>& list, std::size_t index, std::int16_t T::*item) {
  const int taken = list[index].*item;
  EraseAt(list, index);
  return taken;
}

// Every action row that cannot stand, each said as the writer says the
// first: the checks run again without each one found, so that one fault does
// not hide the next.
void AddActionProblems(const PanelTexts& panel, const PanelModel& model,
                       std::vector<ModelProblem>& problems) {
  using Kind = ModelProblem::Kind;
  const ActionRowsReading read = ReadActionRows(panel.ActionRows());
  if (read.fault.kind != ActionRowFault::Kind::kNone) {
    ModelProblem problem = Problem(Kind::ActionCannotStand);
    problem.refusal = std::string(ActionTableName(read.fault.action)) + " " +
                      std::to_string(read.fault.row) +
                      (read.fault.kind == ActionRowFault::Kind::kNoDirection
                           ? " has a direction that is neither x nor z."
                       : OnMember(read.fault.action) ? " names no member."
                                                     : " names no node.");
    problems.push_back(problem);
  }
  std::vector<FixedDisplacement> fixed;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const auto node = static_cast<std::int16_t>(i + 1);
    if (model.nodes[i].fixX) fixed.push_back({node, kDirectionX});
    if (model.nodes[i].fixZ) fixed.push_back({node, kDirectionZ});
  }
  Actions left = read.actions;
  auto rows = read.rows;
  const int nodeCount = static_cast<int>(model.nodes.size());
  const int memberCount = static_cast<int>(model.members.size());
  while (const ActionFault fault = CheckActions(left, nodeCount, memberCount, fixed)) {
    const auto kind = static_cast<std::size_t>(fault.action);
    const std::string refusal = std::string(ActionTableName(fault.action)) + " " +
                                std::to_string(rows[kind][fault.index]) + " " +
                                ActionFaultPredicate(fault, left) + ".";
    int item = 0;
    switch (fault.action) {
      case ActionKind::kSettlement:
        item = TakeAt(left.settlements, fault.index, &Settlement::node);
        break;
      case ActionKind::kSpring:
        item = TakeAt(left.springs, fault.index, &Spring::node);
        break;
      case ActionKind::kIncline:
        item = TakeAt(left.inclines, fault.index, &Incline::node);
        break;
      case ActionKind::kTemperature:
        item = TakeAt(left.temperatures, fault.index, &TemperatureChange::element);
        break;
      case ActionKind::kMisfit:
        item = TakeAt(left.misfits, fault.index, &Misfit::element);
        break;
    }
    EraseAt(rows[kind], fault.index);
    const bool onMember = OnMember(fault.action);
    const bool inUse = item >= 1 && item <= (onMember ? memberCount : nodeCount);
    ModelProblem problem = Problem(Kind::ActionCannotStand, !onMember && inUse ? item : 0,
                                   onMember && inUse ? item : 0);
    problem.refusal = refusal;
    problems.push_back(problem);
  }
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
  model.actions = ReadActionRows(panel.ActionRows()).actions;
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

  // A spring or an inclined roller on a node in use holds the truss too.
  for (const Spring& sp : model.actions.springs)
    supported = supported || (sp.node >= 1 && sp.node <= nodeCount);
  for (const Incline& c : model.actions.inclines)
    supported = supported || (c.node >= 1 && c.node <= nodeCount);
  if (!supported) problems.push_back(Problem(Kind::NoSupport));
  AddActionProblems(panel, model, problems);
  return problems;
}

}  // namespace truss
