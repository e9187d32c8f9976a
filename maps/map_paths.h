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
#include <cstdint>
#include <vector>

#include "control/types.h"

namespace vel {

// How a projection draws lines and areas: as given (cylindrical maps and the
// application's projection), cut open at the seam (pseudo-cylindrical and
// conical maps) or within the MAPSPH circle (azimuthal maps).
enum class Family { kPlain, kSeamed, kAzimuthal };
// The family of projection code `code`, whatever the axis system.
Family projectionFamily(int code);
// The family of the current axis system: plain unless it projects its points
// (a plain GRAF axis system never does, whatever projection was set).
Family family();
// The longitude in the middle of the current map, degrees.
double centralMeridian();
// Whether a figure with corners at these n longitudes (degrees, as the
// user-to-plot conversion takes them) reaches across the seam of the current
// map: some corners land on one side of the map and others, the other way
// round the globe, on the far side, so that the figure's image spans the
// map. False but on a map cut open at a seam.
bool acrossSeam(const real* lon, int n);

// The map line: mapLineStart begins a line at a point, mapLineTo goes on to
// the next one. Consecutive points of a seamed map are joined the short way
// round the globe, so a step across the seam is cut there.
void mapLineStart(real lon, real lat);
void mapLineTo(real lon, real lat);
// Whether the current axis system shows the place (lon, lat) in degrees:
// false only for a place beyond the MAPSPH circle of an azimuthal map, where
// text and marks are not drawn, as lines are not.
bool mapShowsPoint(real lon, real lat);
// The polygon of n points in degrees of RLAREA on a map that is cut open at
// the seam or shows only the MAPSPH circle: outlined and filled as the
// current settings say, each edge the short way round, in as many pieces as
// the map shows; a ring that runs along both edges of a map cut open at the
// seam goes across the map between them, so that it can bound the whole
// map. Its own edges are straight between their points, as AREAF draws them,
// also an edge on the seam that bounds the area there (a strip beside the
// seam is as thin as it is elsewhere); the map's border is followed only
// where the map cuts the area open. An area the seam cuts open has its
// edges drawn along the map, as the border is, so that each piece lies along
// the border as thin as the area is on that side. False on other axis
// systems (nothing drawn) and when memory is short.
bool drawUserMapArea(const real* x, const real* y, int n);
// A ring of points in degrees, kept between polygons so that drawing one
// allocates nothing once the buffers have grown to the largest.
class MapArea {
 public:
  // What an edge of the ring along the seam of a map cut open there is,
  // where the ring does not run along the same stretch of the seam the other
  // way too (there and back along one meridian of the globe, which bounds
  // nothing: where the ring was cut open, always the map's border). kOwn: an
  // edge of the caller's area, drawn straight between its points as every
  // other edge (RLAREA). kCut: where the data cut their polygons open along
  // the meridian of 180 degrees, the map's border when the seam lies there
  // (the country data).
  enum class SeamEdges { kOwn, kCut };

  // Room for n points; false when memory is short.
  bool reserve(size_t n);
  void clear() { lon_.clear(), lat_.clear(), marked_ = -1, measured_ = kNone; }
  // Appends a point; false when memory is short (the point is dropped).
  bool add(real lon, real lat);
  size_t size() const { return lon_.size(); }
  // Draws the outline of the ring as map lines, back to the first point.
  // On a map cut open at the seam it follows the ring that fill() takes:
  // across the map, along a pole, where the ring runs along both edges, and
  // its edges on the seam as SeamEdges::kOwn says. False when memory is
  // short.
  bool outline();
  // Draws the outline through the first count points, back to the first
  // one when closed, as a map line. With the copy of the map data that the
  // points were made from (a wide plain map's repetition: longitudes plus
  // shift, latitudes f lat + g), the edges along the data's meridian of 180
  // degrees or along a pole are left out: they are where the data cut its
  // polygons open or closed them, no coast. So are the edges that the ring
  // runs along both ways, there and back: the bridges by which a country
  // takes in the shore of a lake inside it as a hole. They bound nothing,
  // and the fill, which keeps them all, cancels them. False (and nothing
  // drawn) when memory is short.
  bool outline(size_t count, bool closed, real shift, real f, real g);
  // Fills the area with DAREAF in the current colour and pattern, in as many
  // pieces as the map shows of it, with its edges along the seam as `seam`
  // says; false when memory is short.
  bool fill(SeamEdges seam);

 private:
  void fillPlain();
  // u_, v_: the ring's relative longitudes (seamed maps) and latitudes,
  // without the points that are not finite or repeat the one before, nor, at
  // its end, those that repeat the first.
  void relativeRing();
  // The step in relative longitude from point i of u_ to the next one,
  // round to the first.
  double ringStep(size_t i) const;
  // Sets steps_ to the ringStep of each point of u_, v_ (relativeRing): a
  // ring of one point has one step, of no length, to itself; and sets
  // cutStep_ to the longest step, in degrees, between the places at which
  // the edges of the ring are drawn along the map where the seam cuts it
  // open: 0 for a ring the seam leaves whole, whose edges go straight.
  void measureRing();
  // Sets follow_ for the ring of u_, v_ (relativeRing).
  void markSeamEdges(SeamEdges seam);
  void outlineSeamed();
  void fillSeamed(SeamEdges seam);
  void fillAzimuthal(SeamEdges seam);
  void fillRound(const std::vector<double>& lon, const std::vector<double>& lat, const double* az, const double* dist,
                 size_t start);
  // Sets u_, v_ to the azimuth and the distance from the centre of each
  // point of the ring (AZIPXY), and cutStep_ to the longest step between the
  // places at which its edges are drawn where the MAPSPH circle cuts it: 0
  // for a ring within the circle.
  void measureAzimuths();
  // Appends the plot point of relative longitude u (seamed maps) and
  // latitude v to x_, y_.
  void plotRelative(double u, double v);
  void flush();
  // The part of the ring u, v (edge flags f) east or west of the meridian
  // edge, in ou, ov, of: the step along the edge where the ring is cut there
  // follows the map's border.
  static void clipStrip(const std::vector<double>& u, const std::vector<double>& v, const std::vector<char>& f,
                        std::vector<double>& ou, std::vector<double>& ov, std::vector<char>& of, double edge,
                        bool keepEast);
  static void crossing(const std::vector<double>& lon, const std::vector<double>& lat, size_t i, size_t j, double r,
                       double& a, double& c);
  // Sets bridge_[i] for the edges i -> i + 1 of the first count points (and
  // count - 1 -> 0 when closed) that the ring also runs along the other way.
  void markBridges(size_t count, bool closed);

  std::vector<double> lon_, lat_;    // the ring as given
  std::vector<double> u_, v_;        // the ring unwrapped, or one piece of it
  std::vector<double> cu_, cv_;      // a piece cut at one edge
  std::vector<double> pu_, pv_;      // a piece cut at both
  std::vector<real> x_, y_;          // plot points of the piece for DAREAF
  // Per edge of u_, v_ (from point i to the next), of cu_, cv_ and of pu_,
  // pv_: 1 when the edge, where it runs along the seam or a pole, follows the
  // map's border there, 0 when it goes straight between its points.
  std::vector<char> follow_, cf_, pf_;
  // Edges first..last of the ring, one after the other along the seam the
  // same way (up: northwards) between the latitudes lo and hi; or a stretch
  // of the seam that the ring runs along one way.
  struct SeamSpan {
    double lo, hi;
    size_t first, last;
    bool up;
  };
  std::vector<SeamSpan> spans_, stretches_;  // grown only by rings on the seam
  // What the outline measured of the ring for the fill after it: steps_
  // and cutStep_ (measureRing), or u_, v_ and cutStep_ (measureAzimuths);
  // a point added ends it.
  enum Measure { kNone, kSeamSteps, kAzimuths };
  Measure measured_ = kNone;
  std::vector<double> steps_;
  double cutStep_ = 0;
  // The SeamEdges that follow_ holds for the ring as it is, -1 for none.
  int marked_ = -1;
  // The edges between two points: the first (index + 1, 0 for none) that
  // runs from the smaller point (in lon, then lat) and the first that runs
  // the other way.
  struct EdgeSlot {
    uint32_t ways[2] = {0, 0};
  };
  std::vector<EdgeSlot> slots_;      // open addressing by the two points
  std::vector<uint64_t> hashes_;     // per point of the ring
  std::vector<char> bridge_;         // per edge: run along both ways
};

}  // namespace vel
