// The model view's problem lines and tooltips, from the typed problems and
// the panels' model.
#include "results_window/model_texts.h"

#include <cmath>

#include "model/number_forms.h"
#include "model/number_text.h"
#include "model/unreachable.h"
#include "results_window/motion_text.h"
#include "toolkit/misread_note.h"
#include "toolkit/toolkit.h"

namespace results_window {
namespace {

using toolkit::WindowText;
using truss::ElementText;
using truss::NodeText;
using Kind = truss::ModelProblem::Kind;

// A misread box's line: %1 the box, %2 its note.
constexpr const char* kBoxLine = WindowText("ModelView", "%1：%2");
constexpr const char* kE0Box = WindowText("ModelView", "E0");
// %1 the node or member.
constexpr const char* kNodeX = WindowText("ModelView", "節点 %1 x");
constexpr const char* kNodeZ = WindowText("ModelView", "節点 %1 z");
constexpr const char* kNodeLoadX = WindowText("ModelView", "節点 %1 荷重 x");
constexpr const char* kNodeLoadZ = WindowText("ModelView", "節点 %1 荷重 z");
constexpr const char* kMemberLeft = WindowText("ModelView", "部材 %1 左節点");
constexpr const char* kMemberRight = WindowText("ModelView", "部材 %1 右節点");
constexpr const char* kMemberArea = WindowText("ModelView", "部材 %1 断面積");
constexpr const char* kMemberSecond = WindowText("ModelView", "部材 %1 断面二次モーメント");
constexpr const char* kMemberRatio = WindowText("ModelView", "部材 %1 E/E0");
// %1 the node or member, %2 the earlier one or the end typed.
constexpr const char* kSamePoint =
    WindowText("ModelView", "節点 %1 は節点 %2 と同じ位置にあります。");
constexpr const char* kUnreached =
    WindowText("ModelView", "節点 %1 にはどの部材もつながっていません。");
constexpr const char* kLoadOnFixedX =
    WindowText("ModelView", "節点 %1 x：固定した方向に荷重が加えられています。");
constexpr const char* kLoadOnFixedZ =
    WindowText("ModelView", "節点 %1 z：固定した方向に荷重が加えられています。");
constexpr const char* kNotInUse = WindowText("ModelView", "部材 %1：節点 %2 は使われていません。");
constexpr const char* kOutOfRange = WindowText("ModelView", "部材 %1：節点 %2 は範囲外です。");
constexpr const char* kZeroLength = WindowText("ModelView", "部材 %1 の長さが 0 です。");
constexpr const char* kSameNodes =
    WindowText("ModelView", "部材 %1 は部材 %2 と同じ節点を結んでいます。");
constexpr const char* kNoSupport = WindowText("ModelView", "トラスに支点がありません。");
// %1 the free motion, as MotionText words it.
constexpr const char* kCanMove = WindowText("ModelView", "トラスは動きます：%1");
constexpr const char* kNoProblems = WindowText("ModelView", "問題は見つかりません。");

// The tooltips: %1 the node, %2 x, %3 z, %4 its supports, %5 and %6 the loads.
constexpr const char* kNodeTip =
    WindowText("ModelView", "節点 %1：x %2、z %3、%4、荷重 x %5、z %6");
constexpr const char* kFixedXZ = WindowText("ModelView", "x・z 方向固定");
constexpr const char* kFixedX = WindowText("ModelView", "x 方向固定");
constexpr const char* kFixedZ = WindowText("ModelView", "z 方向固定");
constexpr const char* kFree = WindowText("ModelView", "支持なし");
// %1 the member, %2 and %3 its nodes, %4 A, %5 I, %6 E/E0, then its length.
constexpr const char* kMemberTip =
    WindowText("ModelView", "部材 %1：節点 %2-%3、A %4、I %5、E/E0 %6");
constexpr const char* kLengthTip = WindowText("ModelView", "%1、長さ %2 mm");
constexpr const char* kInfinity = WindowText("ModelView", "無限大");

std::string Text(const char* text, const std::vector<std::string>& values) {
  return toolkit::Translated("ModelView", text, values);
}

std::string Number(double v) {
  return std::isfinite(v) ? truss::NumberText(v) : toolkit::Translated("ModelView", kInfinity);
}

const char* NodeBoxName(NodeText which) {
  switch (which) {
    case NodeText::X:
      return kNodeX;
    case NodeText::Z:
      return kNodeZ;
    case NodeText::LoadX:
      return kNodeLoadX;
    case NodeText::LoadZ:
      return kNodeLoadZ;
  }
  truss::Unreachable();
}

const char* ElementBoxName(ElementText which) {
  switch (which) {
    case ElementText::Left:
      return kMemberLeft;
    case ElementText::Right:
      return kMemberRight;
    case ElementText::Area:
      return kMemberArea;
    case ElementText::SecondMoment:
      return kMemberSecond;
    case ElementText::YoungRatio:
      return kMemberRatio;
  }
  truss::Unreachable();
}

std::string BoxName(const truss::ModelProblem& p) {
  if (p.node != 0) return Text(NodeBoxName(p.nodeBox), {std::to_string(p.node)});
  if (p.member != 0) return Text(ElementBoxName(p.elementBox), {std::to_string(p.member)});
  return Text(kE0Box, {});
}

}  // namespace

std::string ProblemLine(const truss::ModelProblem& p) {
  const std::string node = std::to_string(p.node), member = std::to_string(p.member);
  const std::string other = std::to_string(p.other);
  switch (p.kind) {
    case Kind::MisreadBox:
      return Text(kBoxLine, {BoxName(p), toolkit::MisreadNoteText(p.misreading)});
    case Kind::EndNodeNotInUse:
    case Kind::EndNodeOutOfRange:
      return Text(p.kind == Kind::EndNodeNotInUse ? kNotInUse : kOutOfRange,
                  {member, Number(std::floor(p.end))});
    case Kind::ZeroLength:
      return Text(kZeroLength, {member});
    case Kind::SameNodes:
      return Text(kSameNodes, {member, other});
    case Kind::SamePoint:
      return Text(kSamePoint, {node, other});
    case Kind::Unreached:
      return Text(kUnreached, {node});
    case Kind::LoadOnFixed:
      return Text(p.nodeBox == NodeText::LoadX ? kLoadOnFixedX : kLoadOnFixedZ, {node});
    case Kind::NoSupport:
      return Text(kNoSupport, {});
    case Kind::ActionCannotStand:
      return p.refusal;  // as Save says it on the status line
    case Kind::CanMove:
      return Text(kCanMove, {MotionText(p.motion)});
  }
  truss::Unreachable();
}

std::string NoProblemsLine() { return Text(kNoProblems, {}); }

std::string NodeTip(const truss::PanelModel& model, int node) {
  const truss::PanelNode& n = model.nodes.at(static_cast<std::size_t>(node - 1));
  const char* supports = n.fixX && n.fixZ ? kFixedXZ : n.fixX ? kFixedX : n.fixZ ? kFixedZ : kFree;
  return Text(kNodeTip, {std::to_string(node), Number(n.x), Number(n.z), Text(supports, {}),
                         Number(n.loadX), Number(n.loadZ)});
}

std::string MemberTip(const truss::PanelModel& model, int member) {
  const truss::PanelMember& m = model.members.at(static_cast<std::size_t>(member - 1));
  std::string text = Text(
      kMemberTip, {std::to_string(member), Number(std::floor(m.left)), Number(std::floor(m.right)),
                   Number(m.area), Number(m.secondMoment), Number(m.youngRatio)});
  const int left = model.EndNode(m.left), right = model.EndNode(m.right);
  if (left == 0 || right == 0) return text;
  const truss::PanelNode& a = model.nodes[static_cast<std::size_t>(left - 1)];
  const truss::PanelNode& b = model.nodes[static_cast<std::size_t>(right - 1)];
  return Text(kLengthTip,
              {text, truss::NumberText(std::hypot(b.x - a.x, b.z - a.z), truss::kFigureStyle)});
}

}  // namespace results_window
