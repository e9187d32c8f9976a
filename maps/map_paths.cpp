#include "maps/map_paths.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "axes/axis_services.h"
#include "contour/filled_regions.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "maps/map_lines.h"
#include "maps/projection_services.h"

namespace vel {

Family projectionFamily(int code) {
  if (code >= 10 && code <= 29) return Family::kSeamed;
  if (code >= 30 && code <= 39) return Family::kAzimuthal;
  return Family::kPlain;
}

// Curves and areas on a plain axis system go straight, whatever projection
// was set for maps.
Family family() {
  if (!projectsOnMap()) return Family::kPlain;
  return projectionFamily(VELGLB.projectionCode);
}

double centralMeridian() {
  const VelGlobal& g = VELGLB;
  return (static_cast<double>(g.axisStartX) + static_cast<double>(g.axisEndX)) / 2;
}

bool acrossSeam(const real* lon, int n) {
  if (family() != Family::kSeamed || n < 2) return false;
  // The longitude relative to the central meridian as a point is placed,
  // and how far the projection moves it round the globe.
  const real m = static_cast<real>(centralMeridian());
  double lo = 0, hi = 0;
  for (int i = 0; i < n; ++i) {
    const real u = lon[i] - m;
    const double turn = wrapRelativeLongitude(u) - static_cast<double>(u);
    if (!std::isfinite(turn)) return false;
    lo = i == 0 ? turn : std::fmin(lo, turn);
    hi = i == 0 ? turn : std::fmax(hi, turn);
  }
  return hi - lo > 180;
}

namespace {

// Seam and pole edges of areas are drawn along the map in steps of at most a
// degree, the circle of azimuthal maps in steps of two.
constexpr double kEdgeStep = 1;
constexpr double kArcStep = M_PI / 90;
// An edge is never cut into more steps than this, whatever its values.
constexpr double kMaxEdgeSteps = 360;
// A ring winding round the globe more often than this is no outline: its
// area is not filled.
constexpr int kMaxStrips = 4;
// The edges of a ring that the seam cuts open are drawn along the map in
// steps of kEdgeStep, or longer ones where that would add more points than
// this to the ring.
constexpr double kMaxCutPoints = 65536;

// The last point of the map line: relative longitude and latitude on seamed
// maps, longitude and latitude elsewhere; it goes on only on the same map.
struct LineState {
  bool open = false;
  double u = 0, v = 0;
  int code = -1;
  double middle = 0;
};
LineState line;

bool lineGoesOn() {
  const VelGlobal& g = VELGLB;
  return line.open && line.code == g.projectionCode && line.middle == centralMeridian();
}

void keepPoint(double u, double v) { line = {true, u, v, VELGLB.projectionCode, centralMeridian()}; }

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { line = LineState{}; });

bool finite(real x, real y) { return std::isfinite(static_cast<double>(x)) && std::isfinite(static_cast<double>(y)); }

void azimuth(double lon, double lat, double& a, double& c) {
  real x = static_cast<real>(lon), y = static_cast<real>(lat);
  AZIPXY(x, y);
  a = x;
  c = y;
}

// An angle difference within -pi..pi.
double wrapPi(double d) { return std::remainder(d, 2 * M_PI); }

void plainPoint(real lon, real lat, bool start) {
  real x = 0, y = 0;
  QQPOS2(lon, lat, x, y);
  mapPlotPoint(x, y, start);
}

// Points of seamed maps go by their longitude relative to the central
// meridian: adding it and taking it off again could move a point on the seam
// to the other edge.
void seamedPoint(double u, double v, bool start) {
  real x = 0, y = 0;
  relativeMapPoint(static_cast<real>(u), static_cast<real>(v), x, y);
  mapPlotPoint(x, y, start);
}

void seamedTo(double u, double v) {
  const double d = u - line.u;
  if (d > 180 || d < -180) {
    // The short way round leaves by one edge and comes back at the other,
    // where the line goes on from the same latitude.
    const double edge = d > 0 ? -180 : 180;
    const double beyond = d > 0 ? u - 360 : u + 360;
    double t = beyond != line.u ? (edge - line.u) / (beyond - line.u) : 0;
    t = std::fmin(std::fmax(t, 0.0), 1.0);
    const double crossing = line.v + t * (v - line.v);
    seamedPoint(edge, crossing, false);
    seamedPoint(-edge, crossing, true);
  }
  seamedPoint(u, v, false);
}

// The step in relative longitude from a to b, points of a ring whose
// neighbours, the point before a and the one after b, lie at relative
// longitudes before and after. A step goes the short way round, so that a
// ring across the seam is cut there; between the two edges of the map at one
// latitude that is no step at all, the seam being one meridian. But a ring
// that comes along one edge of the map to the seam point a and goes on along
// the other edge from b runs across the map between them, as its plot points
// do: along a pole, or from edge to edge. Otherwise an area bounded by both
// edges, the whole map among them, would be folded onto one meridian.
double relativeStep(double before, double a, double b, double after) {
  if (std::fabs(a) == 180 && b == -a && before == a && after == b) return b - a;
  return std::remainder(b - a, 360.0);
}

// Whether the step from (u0, v0) to (u1, v1), relative longitudes and
// latitudes, runs along an edge of the map: a meridian at the seam or a pole.
// Such a step is drawn along the map rather than straight.
bool alongMapEdge(double u0, double v0, double u1, double v1) {
  return (u0 == u1 && std::fabs(u0) == 180) || (v0 == v1 && std::fabs(v0) == 90);
}

// Calls put(u, v) for the points between (u0, v0) and (u1, v1) on an edge of
// the map, or of a ring the map cuts open, at most `step` apart.
template <class Put>
void alongEdge(double u0, double v0, double u1, double v1, Put put, double step = kEdgeStep) {
  const double length = std::fmax(std::fabs(u1 - u0), std::fabs(v1 - v0));
  if (!std::isfinite(length)) return;
  const double steps = std::fmin(std::ceil(length / step), kMaxEdgeSteps);
  for (double s = 1; s < steps; ++s) put(u0 + (u1 - u0) * s / steps, v0 + (v1 - v0) * s / steps);
}

// The count of the places lon, lat that are finite. Out of line: only
// rings of one point ask, and the outline of every other ring is compiled
// as without it.
[[gnu::noinline]] size_t placedPoints(const std::vector<double>& lon, const std::vector<double>& lat) {
  size_t placed = 0;
  for (size_t i = 0; i < lon.size(); ++i) placed += std::isfinite(lon[i]) && std::isfinite(lat[i]) ? 1 : 0;
  return placed;
}

// The azimuths and distances from the centre of the places lon, lat in a,
// c; the first place within the distance r, or the count of places.
size_t azimuths(const std::vector<double>& lon, const std::vector<double>& lat, double r, std::vector<double>& a,
                std::vector<double>& c) {
  const size_t n = lon.size();
  a.clear();
  c.clear();
  size_t start = n;
  for (size_t i = 0; i < n; ++i) {
    double ai = 0, ci = 0;
    azimuth(lon[i], lat[i], ai, ci);
    a.push_back(ai);
    c.push_back(ci);
    if (start == n && ci <= r) start = i;
  }
  return start;
}

// A difference of longitudes the short way round the globe, within
// -180..180.
double shortWay(double d) { return std::fabs(d) <= 180 ? d : std::remainder(d, 360.0); }

// The longest step between the places at which the edges of a ring the map
// cuts open are drawn, for edges of `length` degrees in all, the longest of
// them `longest`: 0 when no edge is long enough to need any.
double stepAlong(double length, double longest) {
  const double step = std::fmax(kEdgeStep, length / kMaxCutPoints);
  return longest > step ? step : 0;
}

// One step of an azimuthal map between two points in degrees, clipped to the
// MAPSPH circle by AZICLP: the part outside is left out.
void azimuthalStep(real lon0, real lat0, real lon1, real lat1) {
  real a0 = lon0, c0 = lat0, a1 = lon1, c1 = lat1;
  AZIPXY(a0, c0);
  AZIPXY(a1, c1);
  int flag = 0;
  AZICLP(c0, c1, flag);
  if (flag == -1) return;
  real x = 0, y = 0;
  if (flag == 1) {
    azimuthalMapPoint(a0, c0, x, y);
    mapPlotPoint(x, y, true);
  }
  azimuthalMapPoint(a1, c1, x, y);
  mapPlotPoint(x, y, false);
}

}  // namespace

void mapLineStart(real lon, real lat) {
  if (family() == Family::kSeamed) {
    const double u = wrapRelativeLongitude(static_cast<double>(lon) - centralMeridian());
    keepPoint(u, lat);
    seamedPoint(u, lat, true);
    return;
  }
  keepPoint(lon, lat);
  plainPoint(lon, lat, true);
}

void mapLineTo(real lon, real lat) {
  const Family f = family();
  const bool goesOn = lineGoesOn();
  if (f == Family::kSeamed) {
    const double u = wrapRelativeLongitude(static_cast<double>(lon) - centralMeridian());
    if (goesOn) {
      seamedTo(u, lat);
    } else {
      seamedPoint(u, lat, false);
    }
    keepPoint(u, lat);
    return;
  }
  if (f == Family::kAzimuthal && goesOn) {
    azimuthalStep(static_cast<real>(line.u), static_cast<real>(line.v), lon, lat);
  } else {
    plainPoint(lon, lat, false);
  }
  keepPoint(lon, lat);
}

bool mapShowsPoint(real lon, real lat) {
  const VelGlobal& g = VELGLB;
  if (family() != Family::kAzimuthal || g.azimuthalClipOffOn == 1) return true;
  real a = lon, c = lat;
  AZIPXY(a, c);
  // Not a number is nowhere on the map.
  return c <= g.mapClipRadius;
}

bool drawUserMapArea(const real* x, const real* y, int n) {
  if (family() == Family::kPlain || n < 1) return false;
  MapArea area;
  if (!area.reserve(static_cast<size_t>(n))) return false;
  for (int i = 0; i < n; ++i) area.add(x[i], y[i]);
  bool ok = true;
  if (VELGLB.areaOutlineOn == 1) ok = area.outline();
  if (VELGLB.patternType != 0) ok = area.fill(MapArea::SeamEdges::kOwn) && ok;
  return ok;
}

bool MapArea::reserve(size_t n) {
  try {
    lon_.reserve(n);
    lat_.reserve(n);
    u_.reserve(n);
    v_.reserve(n);
    cu_.reserve(n);
    cv_.reserve(n);
    pu_.reserve(n);
    pv_.reserve(n);
    x_.reserve(n);
    y_.reserve(n);
    follow_.reserve(n);
    cf_.reserve(n);
    pf_.reserve(n);
    slots_.reserve(2 * n);
    hashes_.reserve(n);
    bridge_.reserve(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool MapArea::add(real lon, real lat) {
  marked_ = -1;
  measured_ = kNone;
  try {
    lon_.push_back(lon);
    lat_.push_back(lat);
  } catch (const std::bad_alloc&) {
    if (lat_.size() < lon_.size()) lon_.pop_back();
    return false;
  }
  return true;
}

bool MapArea::outline() {
  if (lon_.empty()) return true;
  if (family() == Family::kSeamed) {
    try {
      outlineSeamed();
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  double step = 0;
  if (family() == Family::kAzimuthal && VELGLB.azimuthalClipOffOn != 1) {
    measureAzimuths();
    step = cutStep_;
  }
  mapLineStart(static_cast<real>(lon_[0]), static_cast<real>(lat_[0]));
  const size_t n = lon_.size();
  if (step > 0) {
    const auto to = [](double lon, double lat) { mapLineTo(static_cast<real>(lon), static_cast<real>(lat)); };
    for (size_t k = 1; k <= n; ++k) {
      const size_t i = k - 1, j = k == n ? 0 : k;
      alongEdge(lon_[i], lat_[i], lon_[i] + shortWay(lon_[j] - lon_[i]), lat_[j], to, step);
      to(lon_[j], lat_[j]);
    }
    return true;
  }
  for (size_t i = 1; i < n; ++i) mapLineTo(static_cast<real>(lon_[i]), static_cast<real>(lat_[i]));
  mapLineTo(static_cast<real>(lon_[0]), static_cast<real>(lat_[0]));
  return true;
}

// As on a map cut open at the seam (measureRing): where the MAPSPH circle
// cuts the ring, its edges are drawn along the map, each the short way
// round.
void MapArea::measureAzimuths() {
  const size_t n = lon_.size();
  if (measured_ == kAzimuths && u_.size() == n) return;
  const VelGlobal& g = VELGLB;
  const double r = g.mapClipRadius;
  azimuths(lon_, lat_, r, u_, v_);
  const bool cut = std::any_of(v_.begin(), v_.end(), [r](double c) { return c > r; });
  cutStep_ = 0;
  if (cut && g.azimuthalClipOffOn != 1) {
    double length = 0, longest = 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = i + 1 == n ? 0 : i + 1;
      const double dl = std::fabs(shortWay(lon_[j] - lon_[i])), dv = std::fabs(lat_[j] - lat_[i]);
      const double d = dl > dv ? dl : dv;
      if (!(d < HUGE_VAL)) continue;  // not a number or infinite
      length += d;
      if (d > longest) longest = d;
    }
    cutStep_ = stepAlong(length, longest);
  }
  measured_ = kAzimuths;
}

void MapArea::relativeRing() {
  const double m = centralMeridian();
  u_.clear();
  v_.clear();
  for (size_t i = 0; i < lon_.size(); ++i) {
    const double u = wrapRelativeLongitude(lon_[i] - m), v = lat_[i];
    if (!std::isfinite(u) || !std::isfinite(v)) continue;
    if (!u_.empty() && u == u_.back() && v == v_.back()) continue;
    u_.push_back(u);
    v_.push_back(v);
  }
  while (u_.size() > 1 && u_.back() == u_[0] && v_.back() == v_[0]) {
    u_.pop_back();
    v_.pop_back();
  }
}

double MapArea::ringStep(size_t i) const {
  const size_t n = u_.size();
  const size_t j = (i + 1) % n;
  return relativeStep(u_[(i + n - 1) % n], u_[i], u_[j], u_[(j + 1) % n]);
}

// The border of a map curves; a straight edge beside it cuts across the
// bulge. So where the seam cuts a ring open (it reaches past an edge of the
// map, or winds round a pole), its edges are drawn along the map, through
// the places between their points, as the border is: each piece then lies
// along the border as far from it as the ring's edges do, however thin.
void MapArea::measureRing() {
  const size_t n = u_.size();
  if (measured_ == kSeamSteps && steps_.size() == n) return;
  steps_.clear();
  cutStep_ = 0;
  if (n == 0) return;
  double sum = u_[0], lo = sum, hi = sum, length = 0, longest = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1;
    const double d = ringStep(i);
    steps_.push_back(d);
    const double edge = std::fmax(std::fabs(d), std::fabs(v_[j] - v_[i]));
    length += edge;
    longest = std::fmax(longest, edge);
    sum += d;
    lo = std::fmin(lo, sum);
    hi = std::fmax(hi, sum);
  }
  if (lo < -180 || hi > 180 || std::fabs(sum - u_[0]) >= 180) cutStep_ = stepAlong(length, longest);
  measured_ = kSeamSteps;
}

// An edge of the ring on the seam (from one edge of the map to a point on
// either edge, which on the globe is the same meridian, no step across the
// map) follows the border where the ring runs along an overlapping stretch
// of the seam the other way too: the ring goes there and back along the
// meridian where it was cut open, a band round the globe or an ocean drawn
// up one edge and down the other. Otherwise, as SeamEdges::kOwn, it bounds
// the area as the edges of the caller's points do elsewhere, and is as
// straight as they are: the border bulges far beyond the chord between two
// distant points of the seam, and a strip beside the seam would fill all of
// that; as SeamEdges::kCut it follows the border all the same. Edges along a
// pole follow it: on the globe the pole is one point, and the map's image of
// it is the only line between two of its points.
void MapArea::markSeamEdges(SeamEdges seam) {
  const size_t n = u_.size();
  // The outline has marked the ring that the fill takes after it.
  if (marked_ == static_cast<int>(seam) && follow_.size() == n) return;
  marked_ = -1;
  follow_.assign(n, 1);
  if (seam == SeamEdges::kCut) return;
  // The runs of edges on the seam that go on one way, each one span: a
  // ring drawn along the seam a point at a time has few of them.
  spans_.clear();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1;
    if (std::fabs(u_[i]) != 180 || std::fabs(u_[j]) != 180 || v_[i] == v_[j]) continue;
    if (u_[i] != u_[j] && std::fabs(ringStep(i)) > 180) continue;  // across the map
    follow_[i] = 0;
    const bool up = v_[j] > v_[i];
    const double lo = std::fmin(v_[i], v_[j]), hi = std::fmax(v_[i], v_[j]);
    SeamSpan* run = spans_.empty() ? nullptr : &spans_.back();
    if (run && run->last + 1 == i && run->up == up) {
      run->lo = std::fmin(run->lo, lo);
      run->hi = std::fmax(run->hi, hi);
      run->last = i;
    } else {
      spans_.push_back({lo, hi, i, i, up});
    }
  }
  if (spans_.empty()) return;  // the common case
  // The stretches of the seam the ring runs along each way, downwards
  // first, from south to north.
  stretches_.assign(spans_.begin(), spans_.end());
  const auto firstUp = std::partition(stretches_.begin(), stretches_.end(), [](const SeamSpan& t) { return !t.up; });
  const auto south = [](const SeamSpan& a, const SeamSpan& b) { return a.lo < b.lo; };
  std::sort(stretches_.begin(), firstUp, south);
  std::sort(firstUp, stretches_.end(), south);
  size_t m = 0;
  for (size_t k = 1; k < stretches_.size(); ++k) {
    SeamSpan& last = stretches_[m];
    if (stretches_[k].up == last.up && stretches_[k].lo <= last.hi) {
      last.hi = std::fmax(last.hi, stretches_[k].hi);
    } else {
      stretches_[++m] = stretches_[k];
    }
  }
  stretches_.resize(m + 1);
  const auto firstNorthward = std::partition_point(stretches_.begin(), stretches_.end(),
                                                   [](const SeamSpan& t) { return !t.up; });
  for (const SeamSpan& run : spans_) {
    const auto begin = run.up ? stretches_.begin() : firstNorthward;
    const auto end = run.up ? firstNorthward : stretches_.end();
    if (begin == end) continue;
    for (size_t i = run.first; i <= run.last; ++i) {
      const size_t j = i + 1 == n ? 0 : i + 1;
      const double lo = std::fmin(v_[i], v_[j]), hi = std::fmax(v_[i], v_[j]);
      // The first stretch the other way that ends north of the edge's start.
      const auto k = std::upper_bound(begin, end, lo, [](double v, const SeamSpan& t) { return v < t.hi; });
      if (k != end && k->lo < hi) follow_[i] = 1;
    }
  }
  marked_ = static_cast<int>(seam);
}

// The outline follows the ring the fill takes: along the edges of the map
// where the fill is closed along them, and across the map from one edge to
// the other where the ring runs along both (along the pole there: Winkel's
// poles are lines, a conical map's an arc), where a map line would stop at
// one edge and go on from the other.
void MapArea::outlineSeamed() {
  relativeRing();
  const size_t n = u_.size();
  if (n == 0) return;
  // As on a plain map, a ring needs two corners that have a place for an
  // outline; where they all coincide, it is the dot of the pen, the ring of
  // one point stepping to itself.
  if (n == 1 && placedPoints(lon_, lat_) < 2) return;
  markSeamEdges(SeamEdges::kOwn);
  measureRing();
  const double step = cutStep_;
  keepPoint(u_[0], v_[0]);
  seamedPoint(u_[0], v_[0], true);
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = k - 1, j = k % n;
    const double u0 = u_[i], v0 = v_[i], u1 = u_[j], v1 = v_[j], d = steps_[i];
    const bool across = std::fabs(d) > 180;
    const auto to = [across](double u, double v) {
      const double w = wrapRelativeLongitude(u);
      if (across) {
        seamedPoint(w, v, false);
      } else {
        seamedTo(w, v);
      }
      keepPoint(w, v);
    };
    // On the map the edge ends where the step takes it: from an edge of the
    // map to the same point of the other one is no step, along the edge.
    if (follow_[i] != 0 && alongMapEdge(u0, v0, u0 + d, v1)) {
      alongEdge(u0, v0, u0 + d, v1, to);
    } else if (step > 0) {
      alongEdge(u0, v0, u0 + d, v1, to, step);
    }
    to(u1, v1);
  }
}

namespace {

// A hash of a point, the same for -0 and 0.
uint64_t pointHash(double x, double y) {
  uint64_t h = std::bit_cast<uint64_t>(x + 0.0) * 0x9e3779b97f4a7c15ULL;
  h ^= std::bit_cast<uint64_t>(y + 0.0) + 0x7f4a7c159e3779b9ULL + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ULL;
  return h ^ (h >> 29);
}

}  // namespace

void MapArea::markBridges(size_t count, bool closed) {
  const size_t n = closed ? count : count - 1;
  bridge_.assign(n, 0);
  if (n >= std::numeric_limits<uint32_t>::max()) return;
  size_t size = 16;
  while (size < 2 * n) size *= 2;
  slots_.assign(size, EdgeSlot{});
  hashes_.resize(count);
  for (size_t i = 0; i < count; ++i) hashes_[i] = pointHash(lon_[i], lat_[i]);
  const auto next = [&](size_t i) { return i + 1 == count ? 0 : i + 1; };
  const auto same = [&](size_t a, size_t b) { return lon_[a] == lon_[b] && lat_[a] == lat_[b]; };
  // The slot of the edges between the two ends of edge i, either way.
  const auto slotOf = [&](size_t i) -> EdgeSlot& {
    const size_t j = next(i);
    for (size_t k = (hashes_[i] + hashes_[j]) & (size - 1);; k = (k + 1) & (size - 1)) {
      EdgeSlot& s = slots_[k];
      const uint32_t e = s.ways[0] != 0 ? s.ways[0] : s.ways[1];
      if (e == 0) return s;
      const size_t a = e - 1, b = next(a);
      if ((same(a, i) && same(b, j)) || (same(a, j) && same(b, i))) return s;
    }
  };
  // Which way an edge runs: from its smaller end (in lon, then lat) or not.
  const auto way = [&](size_t i) {
    const size_t j = next(i);
    return lon_[j] < lon_[i] || (lon_[j] == lon_[i] && lat_[j] < lat_[i]) ? 1 : 0;
  };
  bool both = false;
  for (size_t i = 0; i < n; ++i) {
    EdgeSlot& s = slotOf(i);
    const int w = way(i);
    if (s.ways[w] == 0) s.ways[w] = static_cast<uint32_t>(i + 1);
    both = both || s.ways[1 - w] != 0;
  }
  if (!both) return;  // no edge runs both ways: the common case
  for (size_t i = 0; i < n; ++i) {
    const EdgeSlot& s = slotOf(i);
    if (s.ways[0] != 0 && s.ways[1] != 0) bridge_[i] = 1;
  }
}

bool MapArea::outline(size_t count, bool closed, real shift, real f, real g) {
  count = std::min(count, lon_.size());
  if (count < 2) return true;
  try {
    markBridges(count, closed);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The point in the data's own degrees (f is 1 or -1).
  const auto dataLon = [&](size_t i) { return lon_[i] - shift; };
  const auto dataLat = [&](size_t i) { return (lat_[i] - g) * f; };
  const auto cut = [&](size_t i, size_t j) {
    return (std::fabs(dataLon(i)) == 180 && lon_[i] == lon_[j]) || (std::fabs(dataLat(i)) == 90 && lat_[i] == lat_[j]);
  };
  bool started = false;
  const auto edge = [&](size_t i, size_t j) {
    if (bridge_[i] != 0 || cut(i, j)) {
      started = false;
      return;
    }
    if (!started) mapLineStart(static_cast<real>(lon_[i]), static_cast<real>(lat_[i]));
    mapLineTo(static_cast<real>(lon_[j]), static_cast<real>(lat_[j]));
    started = true;
  };
  for (size_t i = 1; i < count; ++i) edge(i - 1, i);
  if (closed) edge(count - 1, 0);
  return true;
}

bool MapArea::fill(SeamEdges seam) {
  if (lon_.empty()) return true;
  try {
    switch (family()) {
      case Family::kSeamed:
        fillSeamed(seam);
        break;
      case Family::kAzimuthal:
        if (VELGLB.azimuthalClipOffOn == 1) {
          fillPlain();
        } else {
          fillAzimuthal(seam);
        }
        break;
      default:
        fillPlain();
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void MapArea::flush() {
  const size_t n = x_.size();
  if (n > 0 && n <= static_cast<size_t>(std::numeric_limits<int>::max())) {
    // While the areas of one colour are collected (SHDMAP), a piece joins
    // them instead of being filled alone.
    const int count = static_cast<int>(n);
    if (!collectingFills() || !collectFill(x_.data(), y_.data(), count, VELGLB.currentColour))
      DAREAF(x_.data(), y_.data(), count);
  }
  x_.clear();
  y_.clear();
}

void MapArea::fillPlain() {
  x_.clear();
  y_.clear();
  for (size_t i = 0; i < lon_.size(); ++i) {
    real x = 0, y = 0;
    QQPOS2(static_cast<real>(lon_[i]), static_cast<real>(lat_[i]), x, y);
    if (!finite(x, y)) continue;
    x_.push_back(x);
    y_.push_back(y);
  }
  flush();
}

void MapArea::plotRelative(double u, double v) {
  real x = 0, y = 0;
  relativeMapPoint(static_cast<real>(u), static_cast<real>(v), x, y);
  if (!finite(x, y)) return;
  x_.push_back(x);
  y_.push_back(y);
}

// The ring is unwrapped into one continuous band of relative longitudes,
// each step the short way round, or across the map between runs along both
// of its edges (ringStep). A ring that winds round a pole is closed through
// that pole. The band is then cut into the strips of 360 degrees it
// covers, each moved onto the map: a piece on either side of the seam, closed
// along the edge, which is drawn along its meridian (as the poles along
// theirs) rather than straight; so are the ring's edges on the seam that
// markSeamEdges finds cut open, not its own. Where the seam cuts the ring,
// its own edges are drawn along the map too (measureRing).
void MapArea::fillSeamed(SeamEdges seam) {
  relativeRing();
  const size_t n = u_.size();
  if (n < 3) return;
  markSeamEdges(seam);
  // The country data are cut open along the seam where it lies at 180
  // degrees, and their coasts run a point every few kilometres: their edges
  // go straight.
  const bool own = seam == SeamEdges::kOwn;
  const double first = u_[0];
  double sum = first;
  cu_.assign(1, first);
  double back = 0;  // where the closing step arrives at the first point
  if (own) {
    measureRing();
    for (size_t i = 0; i + 1 < n; ++i) {
      sum += steps_[i];
      cu_.push_back(sum);
    }
    back = sum + steps_[n - 1];
  } else {
    for (size_t i = 0; i + 1 < n; ++i) {
      sum += ringStep(i);
      cu_.push_back(sum);
    }
    back = sum + ringStep(n - 1);
  }
  const double turns = std::nearbyint((back - first) / 360);
  if (std::fabs(turns) > 1) return;
  // Round a pole: the one on the side of the ring's points.
  double mean = 0;
  if (turns != 0) {
    for (double v : v_) mean += v;
  }
  const double step = own ? cutStep_ : 0;
  if (step > 0) {
    pu_.clear();
    pv_.clear();
    pf_.clear();
    for (size_t i = 0; i < n; ++i) {
      const size_t j = i + 1 == n ? 0 : i + 1;
      const double d = steps_[i];
      const auto keep = [&](double u, double v) {
        pu_.push_back(u);
        pv_.push_back(v);
        pf_.push_back(follow_[i]);
      };
      keep(cu_[i], v_[i]);
      if (!(follow_[i] != 0 && alongMapEdge(u_[i], v_[i], u_[i] + d, v_[j])))
        alongEdge(cu_[i], v_[i], cu_[i] + d, v_[j], keep, step);
    }
    cu_.swap(pu_);
    v_.swap(pv_);
    follow_.swap(pf_);
    marked_ = -1;
  }
  measured_ = kNone;
  u_.swap(cu_);
  if (turns != 0) {
    const double pole = mean < 0 ? -90 : 90;
    const double v0 = v_[0];
    u_.push_back(back);
    v_.push_back(v0);
    u_.push_back(back);
    v_.push_back(pole);
    u_.push_back(first);
    v_.push_back(pole);
    // Along the seam and the pole where the map cuts the cap open.
    follow_.insert(follow_.end(), 3, 1);
    marked_ = -1;
  }
  double lo = first, hi = first;
  for (double u : u_) {
    lo = std::fmin(lo, u);
    hi = std::fmax(hi, u);
  }
  const double west = std::floor((lo + 180) / 360), east = std::ceil((hi - 180) / 360);
  if (!(east - west < kMaxStrips)) return;
  for (double k = west; k <= east; ++k) {
    const double shift = 360 * k;
    clipStrip(u_, v_, follow_, cu_, cv_, cf_, shift - 180, true);
    if (cu_.size() < 3) continue;
    clipStrip(cu_, cv_, cf_, pu_, pv_, pf_, shift + 180, false);
    const size_t count = pu_.size();
    if (count < 3) continue;
    double area = 0;
    for (size_t i = 0; i < count; ++i) {
      const size_t j = i + 1 == count ? 0 : i + 1;
      area += (pu_[i] - shift) * pv_[j] - (pu_[j] - shift) * pv_[i];
    }
    if (!(std::fabs(area) > 1e-9)) continue;  // only the edge itself
    x_.clear();
    y_.clear();
    for (size_t i = 0; i < count; ++i) {
      const size_t j = i + 1 == count ? 0 : i + 1;
      const double u0 = pu_[i] - shift, v0 = pv_[i], u1 = pu_[j] - shift, v1 = pv_[j];
      plotRelative(u0, v0);
      if (pf_[i] != 0 && alongMapEdge(u0, v0, u1, v1))
        alongEdge(u0, v0, u1, v1, [this](double u, double v) { plotRelative(u, v); });
    }
    flush();
  }
}

void MapArea::clipStrip(const std::vector<double>& u, const std::vector<double>& v, const std::vector<char>& f,
                        std::vector<double>& ou, std::vector<double>& ov, std::vector<char>& of, double edge,
                        bool keepEast) {
  ou.clear();
  ov.clear();
  of.clear();
  const size_t count = u.size();
  for (size_t i = 0; i < count; ++i) {
    const size_t j = i + 1 == count ? 0 : i + 1;
    const bool in = keepEast ? u[i] >= edge : u[i] <= edge;
    const bool next = keepEast ? u[j] >= edge : u[j] <= edge;
    if (in) {
      ou.push_back(u[i]);
      ov.push_back(v[i]);
      of.push_back(f[i]);
    }
    if (in != next) {
      // Leaving, the ring goes on along the edge, where it is cut, to where
      // it comes back; coming back, along the rest of the edge i.
      const double t = (edge - u[i]) / (u[j] - u[i]);
      ou.push_back(edge);
      ov.push_back(v[i] + t * (v[j] - v[i]));
      of.push_back(in ? 1 : f[i]);
    }
  }
}

// Where the edge from point i to point j of the ring lon, lat leaves or
// enters the circle of radius r: the step's fraction found by halving, the
// longitude taken the short way round.
void MapArea::crossing(const std::vector<double>& lon, const std::vector<double>& lat, size_t i, size_t j, double r,
                       double& a, double& c) {
  const double lon0 = lon[i], lat0 = lat[i];
  const double dlon = std::remainder(lon[j] - lon0, 360.0), dlat = lat[j] - lat0;
  double in = 0, out = 1;  // fractions inside and outside
  double ai = 0, ci = 0;
  azimuth(lon0, lat0, ai, ci);
  if (ci > r) std::swap(in, out);
  for (int k = 0; k < 30; ++k) {
    const double t = (in + out) / 2;
    double at = 0, ct = 0;
    azimuth(lon0 + t * dlon, lat0 + t * dlat, at, ct);
    if (ct <= r) {
      in = t;
    } else {
      out = t;
    }
  }
  azimuth(lon0 + in * dlon, lat0 + in * dlat, a, c);
  c = std::fmin(c, r);
}

// The ring is walked from a point inside the circle: inside it goes as it
// is, and where it leaves the circle it follows the circle until it comes
// back in, round as far as the points outside turned about the centre.
void MapArea::fillAzimuthal(SeamEdges seam) {
  const double r = VELGLB.mapClipRadius;
  // The places of the ring, and their azimuths and distances from the
  // centre: with those between its points where the circle cuts it
  // (measureAzimuths), the country data as they are.
  double step = 0;
  size_t start = 0;
  if (seam == SeamEdges::kOwn) {
    measureAzimuths();
    step = cutStep_;
  } else {
    start = azimuths(lon_, lat_, r, u_, v_);
  }
  if (step > 0) {
    cu_.clear();
    cv_.clear();
    pu_.clear();
    pv_.clear();
    const auto keep = [this](double lon, double lat) {
      double a = 0, c = 0;
      azimuth(lon, lat, a, c);
      cu_.push_back(lon);
      cv_.push_back(lat);
      pu_.push_back(a);
      pv_.push_back(c);
    };
    for (size_t i = 0; i < lon_.size(); ++i) {
      const size_t j = i + 1 == lon_.size() ? 0 : i + 1;
      cu_.push_back(lon_[i]);
      cv_.push_back(lat_[i]);
      pu_.push_back(u_[i]);
      pv_.push_back(v_[i]);
      alongEdge(lon_[i], lat_[i], lon_[i] + shortWay(lon_[j] - lon_[i]), lat_[j], keep, step);
    }
  }
  const std::vector<double>& lon = step > 0 ? cu_ : lon_;
  const std::vector<double>& lat = step > 0 ? cv_ : lat_;
  const std::vector<double>& az = step > 0 ? pu_ : u_;
  const std::vector<double>& dist = step > 0 ? pv_ : v_;
  const size_t n = lon.size();
  if (seam == SeamEdges::kOwn) {
    start = n;
    for (size_t i = 0; i < n && start == n; ++i) {
      if (dist[i] <= r) start = i;
    }
  }
  fillRound(lon, lat, az.data(), dist.data(), start);
}

// The ring of the places lon, lat, their azimuths az and distances dist,
// walked from the place `start` within the circle (none: the count).
void MapArea::fillRound(const std::vector<double>& lon, const std::vector<double>& lat, const double* az,
                        const double* dist, size_t start) {
  const double r = VELGLB.mapClipRadius;
  const size_t n = lon.size();
  x_.clear();
  y_.clear();
  // Round maps clip at a circle that may lie a little inside the circle of
  // the MAPSPH radius; the fill's scan lines from edge to edge of that would
  // have both ends outside the clipping circle, which draws no such chord. So
  // points on the edge are kept just within the clipping circle.
  const VelGlobal& g = VELGLB;
  const double edge = g.circleClipOn == 1 ? static_cast<double>(g.clipRadius) - 0.25 : HUGE_VAL;
  auto put = [&](double a, double c) {
    real x = 0, y = 0;
    azimuthalMapPoint(static_cast<real>(a), static_cast<real>(c), x, y, edge);
    if (!finite(x, y)) return;
    x_.push_back(x);
    y_.push_back(y);
  };
  auto arc = [&](double from, double sweep) {
    const double steps = std::fmin(std::ceil(std::fabs(sweep) / kArcStep), kMaxEdgeSteps);
    for (double s = 1; s < steps; ++s) put(from + sweep * s / steps, r);
  };
  if (start == n) {
    // Nothing inside: the whole circle when the ring goes round its centre
    // (on the near side), else nothing.
    double turn = 0, distance = 0;
    for (size_t i = 0; i < n; ++i) {
      turn += wrapPi(az[i + 1 == n ? 0 : i + 1] - az[i]);
      distance += dist[i];
    }
    if (std::fabs(turn) > M_PI && distance / static_cast<double>(n) < M_PI / 2) {
      arc(0, 2 * M_PI);
      put(2 * M_PI, r);
      flush();
    }
    return;
  }
  put(az[start], dist[start]);
  double exitAzimuth = 0, lastAzimuth = 0, sweep = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (start + k) % n, j = (start + k + 1) % n;
    const bool in = dist[i] <= r, next = dist[j] <= r;
    if (in && next) {
      if (j != start) put(az[j], dist[j]);
    } else if (in) {
      double a = 0, c = 0;
      crossing(lon, lat, i, j, r, a, c);
      put(a, c);
      exitAzimuth = a;
      sweep = wrapPi(az[j] - a);
      lastAzimuth = az[j];
    } else if (!next) {
      sweep += wrapPi(az[j] - lastAzimuth);
      lastAzimuth = az[j];
    } else {
      double a = 0, c = 0;
      crossing(lon, lat, i, j, r, a, c);
      sweep += wrapPi(a - lastAzimuth);
      arc(exitAzimuth, sweep);
      put(a, c);
      if (j != start) put(az[j], dist[j]);
    }
  }
  flush();
}

}  // namespace vel
