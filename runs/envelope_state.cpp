// An envelope kept by a shard of a study and joined with the others'.
#include <utility>

#include "runs/envelope.h"
#include "runs/state_text.h"

namespace truss::runs {

std::string Envelope::StateText() const {
  StateWriter w;
  w.Record("envelope")
      .Whole(withRatios_)
      .Whole(added_)
      .Text(withoutResults_)
      .Text(differentFolder_)
      .Text(difference_)
      .Whole(firstHasResults_)
      .Text(firstFolder_)
      .Whole(members_.size())
      .Whole(nodes_.size());
  w.Record("truss")
      .Whole(static_cast<std::uint64_t>(first_.nodeCount))
      .Whole(static_cast<std::uint64_t>(first_.elementCount))
      .Whole(first_.nodes.size())
      .Whole(first_.elements.size())
      .Whole(first_.fixed.size());
  for (const truss::NodeCoord& n : first_.nodes) w.Record("node").Number(n.x).Number(n.z);
  for (const truss::Element& e : first_.elements)
    w.Record("element")
        .Whole(static_cast<std::uint64_t>(e.left))
        .Whole(static_cast<std::uint64_t>(e.right))
        .Number(e.youngRatio)
        .Number(e.area)
        .Number(e.secondMoment);
  for (const truss::FixedDisplacement& f : first_.fixed)
    w.Record("fixed")
        .Whole(static_cast<std::uint64_t>(f.node))
        .Whole(static_cast<std::uint64_t>(f.direction));
  for (const MemberExtremes& m : members_) {
    w.Record("member");
    for (const Extreme* x : {&m.tension, &m.compression})
      w.Whole(x->found).Number(x->force).Text(x->forceText).Text(x->stressText).Text(x->folder);
    w.Whole(m.buckles).Whole(m.rated).Number(m.ratio).Text(m.ratioFolder);
  }
  for (const NodeExtreme& n : nodes_) w.Record("extreme").Number(n.magnitude).Text(n.folder);
  return w.Finish();
}

std::optional<Envelope> Envelope::FromStateText(std::string_view text) {
  StateReader r(text);
  Envelope e;
  const auto flag = [&r](bool& to) {
    const std::optional<std::uint64_t> v = r.Whole();
    if (!v || *v > 1) return false;
    to = *v == 1;
    return true;
  };
  const auto small = [&r](auto& to) {
    const std::optional<std::uint64_t> v = r.Whole();
    if (!v || *v > 32767) return false;
    to = static_cast<std::remove_reference_t<decltype(to)>>(*v);
    return true;
  };
  const auto count = [&r](std::size_t& to) {
    const std::optional<std::uint64_t> v = r.Whole();
    if (!v || *v > (std::uint64_t{1} << 40)) return false;
    to = static_cast<std::size_t>(*v);
    return true;
  };
  const auto text_ = [&r](std::string& to) {
    std::optional<std::string> v = r.Text();
    if (!v) return false;
    to = std::move(*v);
    return true;
  };
  const auto number = [&r](double& to) {
    const std::optional<double> v = r.Number();
    if (!v) return false;
    to = *v;
    return true;
  };
  std::size_t members = 0, extremes = 0, nodes = 0, elements = 0, fixed = 0;
  if (!r.Record("envelope") || !flag(e.withRatios_) || !count(e.added_) ||
      !text_(e.withoutResults_) || !text_(e.differentFolder_) || !text_(e.difference_) ||
      !flag(e.firstHasResults_) || !text_(e.firstFolder_) || !count(members) || !count(extremes) ||
      !r.RecordDone())
    return std::nullopt;
  if (!r.Record("truss") || !small(e.first_.nodeCount) || !small(e.first_.elementCount) ||
      !count(nodes) || !count(elements) || !count(fixed) || !r.RecordDone() ||
      nodes != static_cast<std::size_t>(e.first_.nodeCount) ||
      elements != static_cast<std::size_t>(e.first_.elementCount) || fixed > 2 * nodes)
    return std::nullopt;
  e.first_.nodes.resize(nodes);
  for (truss::NodeCoord& n : e.first_.nodes)
    if (!r.Record("node") || !number(n.x) || !number(n.z) || !r.RecordDone()) return std::nullopt;
  e.first_.elements.resize(elements);
  for (truss::Element& m : e.first_.elements)
    if (!r.Record("element") || !small(m.left) || !small(m.right) || !number(m.youngRatio) ||
        !number(m.area) || !number(m.secondMoment) || !r.RecordDone())
      return std::nullopt;
  e.first_.fixed.resize(fixed);
  for (truss::FixedDisplacement& f : e.first_.fixed)
    if (!r.Record("fixed") || !small(f.node) || !small(f.direction) || !r.RecordDone())
      return std::nullopt;
  e.members_.resize(members);
  for (MemberExtremes& m : e.members_) {
    if (!r.Record("member")) return std::nullopt;
    for (Extreme* x : {&m.tension, &m.compression})
      if (!flag(x->found) || !number(x->force) || !text_(x->forceText) || !text_(x->stressText) ||
          !text_(x->folder))
        return std::nullopt;
    if (!flag(m.buckles) || !flag(m.rated) || !number(m.ratio) || !text_(m.ratioFolder) ||
        !r.RecordDone())
      return std::nullopt;
  }
  e.nodes_.resize(extremes);
  for (NodeExtreme& n : e.nodes_)
    if (!r.Record("extreme") || !number(n.magnitude) || !text_(n.folder) || !r.RecordDone())
      return std::nullopt;
  if (!r.AtEnd()) return std::nullopt;
  return e;
}

void Envelope::Join(const Envelope& later) {
  if (later.added_ == 0) return;
  if (added_ == 0) {
    *this = later;
    return;
  }
  added_ += later.added_;
  // Why none: the first model without results of them all, else the first
  // that differs from the very first.
  if (withoutResults_.empty()) withoutResults_ = later.withoutResults_;
  if (!withoutResults_.empty() || !difference_.empty()) return;
  if (std::string difference = Difference(first_, later.first_); !difference.empty()) {
    differentFolder_ = later.firstFolder_;
    difference_ = std::move(difference);
    return;
  }
  // The later models' first has this truss: their difference is from it too.
  if (!later.difference_.empty()) {
    differentFolder_ = later.differentFolder_;
    difference_ = later.difference_;
    return;
  }
  // Only a strictly larger value replaces one: ties stay with the earlier.
  for (std::size_t i = 0; i < members_.size() && i < later.members_.size(); ++i) {
    MemberExtremes& m = members_[i];
    const MemberExtremes& l = later.members_[i];
    if (l.tension.found && (!m.tension.found || l.tension.force > m.tension.force))
      m.tension = l.tension;
    if (l.compression.found && (!m.compression.found || l.compression.force < m.compression.force))
      m.compression = l.compression;
    m.buckles = m.buckles || l.buckles;
    if (l.rated && (!m.rated || l.ratio > m.ratio)) {
      m.rated = true;
      m.ratio = l.ratio;
      m.ratioFolder = l.ratioFolder;
    }
  }
  for (std::size_t i = 0; i < nodes_.size() && i < later.nodes_.size(); ++i)
    if (later.nodes_[i].magnitude > nodes_[i].magnitude) nodes_[i] = later.nodes_[i];
}

}  // namespace truss::runs
