// Influence lines from one factorisation of the solve object, each path
// node's unit load one substitution.
#include "design/influence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/dense.h"
#include "analysis/run_analysis.h"
#include "analysis/truss_solver.h"
#include "model/unreachable.h"

namespace truss::design {

PathCheck CheckPath(const TrussModel& model, std::span<const int> path) {
  if (path.size() < 2) return {PathFault::kTooShort, 0};
  const int nodes = std::max<int>(model.nodeCount, 0);
  for (std::size_t k = 0; k < path.size(); ++k) {
    const int node = path[k];
    if (node < 1 || node > nodes || model.nodes[node - 1].x < 0)
      return {PathFault::kNodeNotInUse, node};
    if (std::find(path.begin(), path.begin() + k, node) != path.begin() + k)
      return {PathFault::kRepeated, node};
    if (k > 0) {
      const NodeCoord& a = model.nodes[path[k - 1] - 1];
      const NodeCoord& b = model.nodes[node - 1];
      if (a.x == b.x && a.z == b.z) return {PathFault::kSamePlace, node};
    }
  }
  return {};
}

std::string PathFaultText(const PathCheck& check) {
  const std::string node = "node " + std::to_string(check.node);
  switch (check.fault) {
    case PathFault::kNone:
      return {};
    case PathFault::kTooShort:
      return "a path needs two nodes or more";
    case PathFault::kNodeNotInUse:
      return node + " is not in use";
    case PathFault::kRepeated:
      return node + " is named twice";
    case PathFault::kSamePlace:
      return node + " stands where the node before it stands";
  }
  Unreachable();
}

std::string InfluenceFaultText(const InfluenceOutcome& outcome, const TrussModel& model) {
  switch (outcome.fault) {
    case InfluenceFault::kNone:
      return {};
    case InfluenceFault::kModel:
      return ModelFaultText(outcome.model);
    case InfluenceFault::kPath:
      return PathFaultText(outcome.path);
    case InfluenceFault::kSingularRow:
      return std::string(kMsgSingularRow) + " " + SingularRowSentence(model, outcome.singularRow);
    case InfluenceFault::kMechanism:
      if (outcome.motion && !outcome.motion->sentence.empty())
        return std::string(kMsgUnstable) + " " + outcome.motion->sentence;
      return kMsgUnstable;
    case InfluenceFault::kUnstable:
      return kMsgUnstable;
    case InfluenceFault::kTooLarge:
      return TooLargeText(outcome.bytesNeeded, outcome.bytesAvailable);
  }
  Unreachable();
}

double InfluenceLines::OrdinateAt(const Quantity& q, double s) const {
  if (positions.empty() || s < 0 || s > positions.back()) return 0;
  // The first path node at or beyond s.
  const auto after = std::lower_bound(positions.begin(), positions.end(), s);
  const std::size_t j = static_cast<std::size_t>(after - positions.begin());
  if (*after == s || j == 0) return q.ordinates[j];
  const double t = (s - positions[j - 1]) / (positions[j] - positions[j - 1]);
  return q.ordinates[j - 1] * (1 - t) + q.ordinates[j] * t;
}

InfluenceOutcome ComputeInfluence(const TrussModel& model, std::span<const int> path,
                                  std::int16_t direction) {
  InfluenceOutcome outcome;
  // The model's own reader limited its size already.
  if (outcome.model = ModelFault(model, kFileFormatCapacity); !outcome.model) {
    outcome.fault = InfluenceFault::kModel;
    return outcome;
  }
  if (outcome.path = CheckPath(model, path); !outcome.path) {
    outcome.fault = InfluenceFault::kPath;
    return outcome;
  }

  // The analysis's order: a zero row first, then a mechanism hidden by the
  // floored pivots of a decomposition that went through.
  const TrussSolver solver(model);
  const int n = solver.DofCount();
  const LuOutcome& factorised = solver.Factorisation();
  if (factorised.kind == LuKind::kSingularRow) {
    outcome.fault = InfluenceFault::kSingularRow;
    outcome.singularRow = factorised.row;
    return outcome;
  }
  if (factorised.kind == LuKind::kTooLarge) {
    outcome.fault = InfluenceFault::kTooLarge;
    outcome.bytesNeeded = solver.BytesNeeded();
    outcome.bytesAvailable = solver.BytesAvailable();
    return outcome;
  }
  if (!factorised) return outcome;  // kUnstable
  if (solver.Motion()) {
    outcome.motion = solver.Motion();
    outcome.fault = InfluenceFault::kMechanism;
    return outcome;
  }

  InfluenceLines& lines = outcome.lines;
  lines.path.assign(path.begin(), path.end());
  lines.direction = direction;
  lines.positions.push_back(0);
  for (std::size_t j = 1; j < path.size(); ++j) {
    const NodeCoord& a = model.nodes[path[j - 1] - 1];
    const NodeCoord& b = model.nodes[path[j] - 1];
    lines.positions.push_back(lines.positions.back() + std::hypot(b.x - a.x, b.z - a.z));
  }
  const std::size_t columns = path.size();
  for (std::size_t e = 0; e < model.elements.size(); ++e)
    lines.quantities.push_back({QuantityKind::kMemberForce, static_cast<int>(e + 1), kDirectionZ,
                                std::vector<double>(columns, 0.0)});
  std::vector<int> reactionDofs;
  for (int dof = 1; dof <= n; ++dof) {
    if (!solver.Supported(dof)) continue;
    reactionDofs.push_back(dof);
    lines.quantities.push_back({QuantityKind::kReaction, (dof + 1) / 2,
                                static_cast<std::int16_t>(dof % 2 == 1 ? kDirectionX : kDirectionZ),
                                std::vector<double>(columns, 0.0)});
  }
  const std::size_t firstReaction = model.elements.size();
  const std::size_t firstDisplacement = firstReaction + reactionDofs.size();
  for (const int node : path)
    lines.quantities.push_back(
        {QuantityKind::kDisplacement, node, direction, std::vector<double>(columns, 0.0)});

  for (std::size_t column = 0; column < columns; ++column) {
    const int loaded = DofNumber(path[column], direction);
    if (solver.Supported(loaded)) {
      // Straight into the support: nothing moves, nothing is strained.
      const std::size_t at =
          std::find(reactionDofs.begin(), reactionDofs.end(), loaded) - reactionDofs.begin();
      lines.quantities[firstReaction + at].ordinates[column] = -1;
      continue;
    }
    Vector<double> b = solver.UnitLoad(loaded).values;
    if (!solver.Substitute(b)) {
      outcome.fault = InfluenceFault::kUnstable;
      outcome.lines = {};
      return outcome;
    }
    for (std::size_t e = 0; e < model.elements.size(); ++e)
      lines.quantities[e].ordinates[column] = solver.MemberForce(static_cast<int>(e + 1), b).force;
    for (std::size_t r = 0; r < reactionDofs.size(); ++r)
      lines.quantities[firstReaction + r].ordinates[column] = solver.Reaction(reactionDofs[r], b);
    for (std::size_t p = 0; p < columns; ++p)
      lines.quantities[firstDisplacement + p].ordinates[column] =
          b(DofNumber(path[p], direction)) / model.e0;
  }
  for (const Quantity& q : lines.quantities)
    for (const double v : q.ordinates)
      if (!std::isfinite(v)) {
        outcome.fault = InfluenceFault::kUnstable;
        outcome.lines = {};
        return outcome;
      }
  outcome.fault = InfluenceFault::kNone;
  return outcome;
}

}  // namespace truss::design
