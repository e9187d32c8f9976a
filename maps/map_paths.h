// Lines and areas given in degrees, drawn on the current map so that nothing
// is joined across it. Pseudo-cylindrical and conical maps cut the globe open
// along the meridian opposite their central one (the seam): a line that
// crosses it ends at the map's edge on one side and goes on from the other,
// and an area is split into pieces on either side, each closed along the
// edge. Azimuthal maps show no more than the MAPSPH radius around their
// centre: lines are clipped there, areas are cut along that circle. Plain
// cylindrical maps and the application's projection draw points as given.
#pragma once

#include <cstddef>
#include <vector>

#include "control/types.h"

namespace vel {

// The map line: mapLineStart begins a line at a point, mapLineTo goes on to
// the next one. Consecutive points of a seamed map are joined the short way
// round the globe, so a step across the seam is cut there.
void mapLineStart(real lon, real lat);
void mapLineTo(real lon, real lat);
// Tells the map line that the azimuthal map pen drew a step of its own to
// (lon, lat), so that a following mapLineTo starts from there.
void mapLineMoved(real lon, real lat);
// One step of an azimuthal map from (lon0, lat0) to (lon1, lat1), clipped to
// the MAPSPH circle by AZICLP.
void mapAzimuthalStep(real lon0, real lat0, real lon1, real lat1);

// Longitude relative to the central meridian within -180..180. Values up to
// a ten-thousandth of a degree beyond either end are taken as that end, so
// that a point computed on one edge of the map stays on that edge.
double wrapRelativeLongitude(double u);

// A ring of points in degrees, kept between polygons so that drawing one
// allocates nothing once the buffers have grown to the largest.
class MapArea {
 public:
  // Room for n points; false when memory is short.
  bool reserve(size_t n);
  void clear() { lon_.clear(), lat_.clear(); }
  // Appends a point; false when memory is short (the point is dropped).
  bool add(real lon, real lat);
  size_t size() const { return lon_.size(); }
  // Draws the outline through the first count points, back to the first
  // one when closed, as a map line.
  void outline(size_t count, bool closed) const;
  // Fills the area with DAREAF in the current colour and pattern, in as many
  // pieces as the map shows of it; false when memory is short.
  bool fill();

 private:
  bool fillPlain();
  bool fillSeamed();
  bool fillAzimuthal();
  // Appends the plot point of relative longitude u (seamed maps) and
  // latitude v to x_, y_.
  bool plotRelative(double u, double v);
  bool flush();
  static void clipStrip(const std::vector<double>& u, const std::vector<double>& v, std::vector<double>& ou,
                        std::vector<double>& ov, double edge, bool keepEast);
  void crossing(size_t i, size_t j, double r, double& a, double& c) const;

  std::vector<double> lon_, lat_;    // the ring as given
  std::vector<double> u_, v_;        // the ring unwrapped, or one piece of it
  std::vector<double> cu_, cv_;      // a piece cut at one edge
  std::vector<double> pu_, pv_;      // a piece cut at both
  std::vector<real> x_, y_;          // plot points of the piece for DAREAF
};

}  // namespace vel
