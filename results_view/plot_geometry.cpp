// The plot geometry: extents, scales, integer points and stress classes of
// the three pictures.
#include "results_view/plot_geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/unreachable.h"

namespace truss {
namespace {

constexpr double kCoordinateLimit = 1e9;

const double kCosX = std::cos(static_cast<double>(kObliqueAngleX));
const double kSinX = std::sin(static_cast<double>(kObliqueAngleX));
const double kCosZ = std::cos(static_cast<double>(kObliqueAngleZ));
const double kSinZ = std::sin(static_cast<double>(kObliqueAngleZ));

// One quotient of a scale, in single precision.
float Quotient(double room, double extent) { return ToSingle(room / extent); }

// The smaller quotient; an axis of extent 0 leaves the other one alone, and
// a model with no extent at all is drawn at 1 twip per mm.
float Scale(double widthRoom, double widthExtent, double heightRoom, double heightExtent) {
  if (widthExtent == 0 && heightExtent == 0) return 1;
  if (widthExtent == 0) return Quotient(heightRoom, heightExtent);
  if (heightExtent == 0) return Quotient(widthRoom, widthExtent);
  return std::min(Quotient(widthRoom, widthExtent), Quotient(heightRoom, heightExtent));
}

}  // namespace

int Nearest(double t) {
  if (std::isnan(t)) return 0;
  t = std::clamp(t, -kCoordinateLimit, kCoordinateLimit);
  double r = std::floor(t);
  const double rest = t - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<int>(r);
}

double Scaled(float scale, double distance) { return scale == 0 ? 0 : scale * distance; }

Point Midpoint(Point a, Point b) {
  return {Nearest((static_cast<double>(a.x) + b.x) / 2),
          Nearest((static_cast<double>(a.y) + b.y) / 2)};
}

float ToSingle(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<float>(
      std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

Colour StressColour(StressClass c) {
  switch (c) {
    case StressClass::Low:
      return kBlue;
    case StressClass::Middle:
      return kYellow;
    case StressClass::High:
      return kRed;
  }
  Unreachable();
}

PlotGeometry::PlotGeometry(const ResultsData& data) : data_(data) {
  if (!data.nodes.empty()) {
    // The running extremes start here and move only on a strict improvement.
    Extents& e = extents_;
    e.xmax = e.umax = -100;
    e.zmax = e.vmax = -10000000;
    e.xmin = e.zmin = e.umin = e.vmin = 10000000;
    for (int n = 1; n <= static_cast<int>(data.nodes.size()); ++n) {
      const NodeCoord& c = data.nodes[n - 1];
      const double u = U(n), v = V(n);
      if (c.x > e.xmax) e.xmax = c.x;
      if (c.x < e.xmin) e.xmin = c.x;
      if (c.z > e.zmax) e.zmax = c.z;
      if (c.z < e.zmin) e.zmin = c.z;
      if (u > e.umax) e.umax = u;
      if (u < e.umin) e.umin = u;
      if (v > e.vmax) e.vmax = v;
      if (v < e.vmin) e.vmin = v;
    }
  }
  const Extents& e = extents_;
  planScale_ = Scale(kPlotWidth - 500, e.xmax - e.xmin, kPlotHeight - 700, e.zmax - e.zmin);
  obliqueScale_ = Scale(kPlotWidth - 500, e.umax - e.umin, kPlotHeight - 1300, e.vmax - e.vmin);

  for (const NodeDisplacement& d : data.displacements)
    for (const float c : {d.ux, d.uz})
      if (std::fabs(c) > dmax_) dmax_ = std::fabs(c);
  for (const MemberResult& m : data.members) {
    const float s = std::fabs(ToSingle(m.memberStress));
    if (s > smax_) smax_ = s;
    if (s < smin_) smin_ = s;
    const float n = std::fabs(ToSingle(m.axialForce));
    if (n > nmax_) nmax_ = n;
  }
  band_ = (smax_ - smin_) / 3;
}

double PlotGeometry::U(int node) const {
  const NodeCoord& c = data_.nodes[node - 1];
  return c.x * kCosX + c.z * kCosZ;
}

double PlotGeometry::V(int node) const {
  const NodeCoord& c = data_.nodes[node - 1];
  return c.x * kSinX + c.z * kSinZ;
}

Point PlotGeometry::PlanPoint(int node) const {
  const NodeCoord& c = data_.nodes[node - 1];
  return {Nearest(150 + Scaled(planScale_, c.x - extents_.xmin)),
          Nearest(Scaled(planScale_, c.z - extents_.zmin) + 350)};
}

Point PlotGeometry::LabelPoint(int node) const {
  const NodeCoord& c = data_.nodes[node - 1];
  return {Nearest(Scaled(planScale_, c.x - extents_.xmin)),
          Nearest(Scaled(planScale_, c.z - extents_.zmin) + 400)};
}

Point PlotGeometry::ObliquePoint(int node) const {
  return {Nearest(150 + Scaled(obliqueScale_, U(node) - extents_.umin)),
          Nearest(Scaled(obliqueScale_, V(node) - extents_.vmin) + 650)};
}

Point PlotGeometry::DeformedPoint(int node) const {
  const NodeCoord& c = data_.nodes[node - 1];
  const NodeDisplacement& d = data_.displacements[node - 1];
  // With no displacement at all the deformed shape lies on the structure.
  const double dx = dmax_ == 0 ? 0 : 150 * static_cast<double>(d.ux) / dmax_;
  const double dz = dmax_ == 0 ? 0 : 150 * static_cast<double>(d.uz) / dmax_;
  return {Nearest(150 + Scaled(planScale_, c.x - extents_.xmin) + dx),
          Nearest(350 + Scaled(planScale_, c.z - extents_.zmin) + dz)};
}

StressClass PlotGeometry::ClassOf(int element) const {
  const float s = std::fabs(ToSingle(data_.members[element - 1].memberStress));
  StressClass c = StressClass::Middle;
  if (smin_ + band_ >= s) c = StressClass::Low;
  if (s > smax_ - band_) c = StressClass::High;
  return c;
}

double PlotGeometry::BarHeight(int element) const {
  if (nmax_ == 0) return 0;
  return 600 * data_.members[element - 1].axialForce / nmax_;
}

}  // namespace truss
