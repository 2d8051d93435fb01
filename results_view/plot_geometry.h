// The geometry of the three result pictures: extents, scales, the integer
// drawing points and the stress classes. The picture files are written from
// the same points, so the LaTeX figures match the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "model/colours.h"
#include "results/results_data.h"

namespace truss {

// Inner drawing size of each picture in twips: the outer 6255 x 4335 less a
// 30-twip border on each side. Fixed, so the picture files do not depend on
// the screen they were made on.
inline constexpr int kPlotWidth = 6195;   // W
inline constexpr int kPlotHeight = 4275;  // H

// The oblique view turns the x axis 5 degrees up and the z axis 50 degrees
// down to the right; the angles are kept in single precision.
inline constexpr float kObliqueAngleX = static_cast<float>(-5 * kPiApprox / 180);
inline constexpr float kObliqueAngleZ = static_cast<float>(50 * kPiApprox / 180);

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// nearest(t): halves to the even neighbour. Coordinates are first clamped to
// +-1e9 twips so that the fixed offsets of the shapes stay within int.
int Nearest(double t);

// scale x distance; a zero scale (a model too large for single precision)
// gives 0 even for a distance that overflowed.
double Scaled(float scale, double distance);
Point Midpoint(Point a, Point b);

// A double in single precision, saturated at the largest single.
float ToSingle(double v);

enum class StressClass { Low, Middle, High };  // blue, yellow, red
Colour StressColour(StressClass c);

struct Extents {
  double xmin = 0, xmax = 0, zmin = 0, zmax = 0;
  double umin = 0, umax = 0, vmin = 0, vmax = 0;
};

// Everything the passes need from a complete ResultsData (which must outlive
// it). Node and element numbers are 1-based.
class PlotGeometry {
 public:
  explicit PlotGeometry(const ResultsData& data);
  explicit PlotGeometry(ResultsData&&) = delete;  // it keeps a reference

  const Extents& Extent() const { return extents_; }
  float PlanScale() const { return planScale_; }
  float ObliqueScale() const { return obliqueScale_; }
  float Smax() const { return smax_; }
  float Smin() const { return smin_; }
  float Band() const { return band_; }
  float Nmax() const { return nmax_; }
  float Dmax() const { return dmax_; }

  Point PlanPoint(int node) const;
  Point LabelPoint(int node) const;
  Point ObliquePoint(int node) const;
  Point DeformedPoint(int node) const;

  StressClass ClassOf(int element) const;
  // 600 AxialForce / Nmax: the bar height in twips, 0 when no member carries
  // a force.
  double BarHeight(int element) const;

 private:
  double U(int node) const;
  double V(int node) const;

  const ResultsData& data_;
  Extents extents_;
  float planScale_ = 1;
  float obliqueScale_ = 1;
  float smax_ = 0, smin_ = 1000000, band_ = 0, nmax_ = 0, dmax_ = 0;
};

}  // namespace truss
