#include "plots/pie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include "axes/graf.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/arrows.h"
#include "draw/ellipse.h"
#include "draw/figure_settings.h"
#include "draw/frame.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/rectangles.h"
#include "draw/shield_regions.h"
#include "draw/solid_fill.h"
#include "plots/value_labels.h"

namespace vel {

// The exported entry points of the two hooks, set by the binding library
// that is linked. Calling through them, not the routines above, lets a
// routine of the same name in the application take their place. Without a
// binding library (the core on its own) they are absent.
extern const Routine hookEntryMYPIE __attribute__((weak));
extern const Routine hookEntryUSRPIE __attribute__((weak));

namespace {

// A value's part of the total. The total is summed in double, and the part
// is taken before it is scaled: in single precision, large values overflow
// both a real sum and 360 times a value, and every segment lost its angle.
real shareOf(real v, double total) { return static_cast<real>(std::fabs(static_cast<double>(v)) / total); }

using PieHook = void (*)(int*, real*, real*, int*, int*, real*, int*, int*, int*);

struct HookArguments {
  int segment;
  real value;
  real percentage;
  int radius;
  int offset;
  real angle;
  int labelShift;
  int drawOn;
  int labelOn;
};

void callHook(const Routine* entry, decltype(&MYPIE) own, HookArguments& h) {
  if (entry != nullptr && *entry != nullptr) {
    reinterpret_cast<PieHook>(*entry)(&h.segment, &h.value, &h.percentage, &h.radius, &h.offset, &h.angle,
                                      &h.labelShift, &h.drawOn, &h.labelOn);
  } else {
    own(h.segment, h.value, h.percentage, h.radius, h.offset, h.angle, h.labelShift, h.drawOn, h.labelOn);
  }
}

real radians(real degrees) { return degrees * VELGLB.degreesToRadians; }

// Radius of the ellipse with semi-axes a (x) and b (y) at angle t (degrees);
// both axes must be positive.
real ellipseRadius(real a, real b, real t) {
  const real c = std::cos(radians(t)), s = std::sin(radians(t));
  return std::sqrt(1 / (c * c / (a * a) + s * s / (b * b)));
}

// Vertical semi-axis of a 3-D pie of radius r.
int tiltedAxis(int r) {
  const real v = VELGLB.pieViewAngle;
  const real t = v <= 45 ? v : 90 - v;
  return truncInt(static_cast<real>(r) * (std::sqrt(v / 90) + t / 500));
}

int chartRadius() { return std::min(VELGLB.axisLengthX / 2, VELGLB.axisLengthY / 2); }

// What the label of one segment needs of its geometry.
struct SegmentPlace {
  int cx, cy;      // centre after the explode shift
  real mid;        // mid angle before the hooks
  real half;       // half angle of the segment
  real ring;       // radius of the label ring
  int inner;       // radius an inside label is measured in
  int radius;      // pie radius beside which aligned labels stand
  int sliceHeight; // 3-D slices: height of the wall
  bool threeD;
};

int boxAlignment(real mid) {
  const bool rightHalf = mid <= 90 || mid > 270;
  switch (VELGLB.pieLabelAlignMode) {
    case 1: return 1;
    case 2: return 2;
    case 4: return rightHalf ? 2 : 1;
    case 5: return rightHalf ? 1 : 2;
    default: return 0;  // CENT, and TYPS, which has no alignment of its own
  }
}

// Radius of the circle inscribed in the segment of half angle p (degrees)
// and radius rr: where an inside label fits.
real inscribedRadius(real rr, real p) {
  const real eps = VELGLB.epsilon;
  if (std::fabs(p - 90) < eps) return rr / 2;
  if (std::fabs(p - 180) < eps) return rr;
  const real cp = std::cos(radians(p));
  if (cp == 0) return 0;
  const real a = std::fabs(rr / cp);
  const real c = std::fabs(2 * std::sin(radians(p)) * a);
  const real s = (2 * a + c) / 2;
  if (!(s > 0)) return 0;
  const real q = (s - a) * (s - c) * (s - a) / s;
  return q > 0 ? std::sqrt(q) : 0;
}

// Draws the label of segment s. A flat pie draws it before the segment: true
// when it lies inside and shields the segment's fill. A 3-D pie draws its
// labels after all slices (afterFaces), so that no slice covers one: an
// inside label then clears its box to the background, as the shield would
// have kept it, and gets the frame the shield would have drawn.
bool drawSegmentLabel(FStr cbuf, int nlin, const HookArguments& h, const SegmentPlace& p, int widest,
                      bool afterFaces) {
  VelGlobal& g = VELGLB;
  int nw = 0, nh = 0;
  BOXSIZ(cbuf, nlin, h.segment, h.value, h.percentage, nw, nh);
  if (nw == 0 && nh == 0) return false;
  if (g.pieLabelPositionMode == 2) nw = widest;
  const int ft = g.frameThickness;
  const real m = p.mid;
  const bool rightHalf = m <= 90 || m > 270;
  int left = 0, top = 0;
  bool inside = false;
  if (g.pieLabelPositionMode == 0) {
    const real rr = static_cast<real>(p.inner);
    const real ri = inscribedRadius(rr, p.half);
    if (2 * ri >= std::sqrt(static_cast<real>(nw) * nw + static_cast<real>(nh) * nh)) {
      inside = true;
      left = truncInt(static_cast<real>(p.cx) + (rr - ri) * std::cos(radians(m)) - static_cast<real>(nw / 2));
      top = truncInt(static_cast<real>(p.cy) - (rr - ri) * std::sin(radians(m)) - static_cast<real>(nh / 2));
    }
  }
  int p0x = 0, p0y = 0, p1x = 0, p1y = 0;
  if (!inside) {
    const real c = std::cos(radians(m)), s = std::sin(radians(m));
    p0x = truncInt(static_cast<real>(p.cx) + p.ring * c);
    p0y = truncInt(static_cast<real>(p.cy) - p.ring * s);
    p1x = truncInt(static_cast<real>(p.cx) + (p.ring + 80) * c);
    p1y = truncInt(static_cast<real>(p.cy) - (p.ring + 80) * s);
    const real eps = g.epsilon;
    if (p.threeD && m > 180 + eps && m < 360 - eps) {
      const int lower = (m <= 185 + eps || m >= 355 - eps) ? p.sliceHeight / 2 : p.sliceHeight;
      p0y = clampInt(1LL * p0y + lower);
      p1y = clampInt(1LL * p1y + lower);
    }
    const real near = std::min({std::fabs(m), std::fabs(m - 180), std::fabs(m - 360)});
    const int gap = near < 10 ? 40 : near < 30 ? 53 : 80;
    const bool aligned = g.pieLabelPositionMode == 2;
    // Hooks and frames may give any int: the box is placed in 64 bits.
    if (rightHalf)
      left = clampInt(aligned ? 1LL * p.cx + p.radius + 120 : 1LL * p1x + gap);
    else
      left = clampInt(aligned ? 1LL * p.cx - p.radius - nw - 120 : 1LL * p1x - nw - gap);
    top = clampInt(1LL * p1y + h.labelShift - nh / 2);
  }
  const int innerX = clampInt(1LL * left + ft), innerY = clampInt(1LL * top + ft);
  const int innerW = clampInt(1LL * nw - 2LL * ft), innerH = clampInt(1LL * nh - 2LL * ft);
  if (inside && (h.offset > 0 || afterFaces)) RECFLL(innerX, innerY, innerW, innerH, g.backgroundColour);
  const int savedColour = g.currentColour;
  const bool coloured = g.pieLabelColour != -1;
  if (coloured) SETCLR(g.pieLabelColour);
  BOXDRW(cbuf, nlin, h.segment, h.value, h.percentage, left, top, nw, boxAlignment(m));
  if (inside) {
    if (coloured) SETCLR(savedColour);
    if (afterFaces) {
      DFRAME(innerX, innerY, innerW, innerH, g.frameThickness, 0);
      return false;
    }
    return shieldLabelBox(innerX, innerY, innerW, innerH);
  }
  DFRAME(innerX, innerY, innerW, innerH, g.frameThickness, 0);
  const int ex = rightHalf ? left : clampInt(1LL * left + nw), ey = clampInt(1LL * p1y + h.labelShift);
  if (g.pieVectorMode == 1) {
    VECTOR(ex, ey, p0x, p0y, g.pieVectorPosition);
  } else if (g.pieVectorMode == 0) {
    VECTOR(p1x, p1y, p0x, p0y, g.pieVectorPosition);
    LINEQQ(ex, ey, p1x, p1y);
  }
  if (coloured) SETCLR(savedColour);
  return false;
}

// The part of the side wall of a 3-D slice that faces the viewer.
bool wallAngles(real start, real end, bool full, real& a1, real& a2) {
  const real t = 180 + VELGLB.epsilon;
  if (full) {
    a1 = 180, a2 = 360;
  } else if (start > t && end > t) {
    a1 = start, a2 = end;
  } else if (start > t) {
    a1 = start, a2 = 360;
  } else if (end > t) {
    a1 = 180, a2 = end;
  } else {
    return false;
  }
  return true;
}

// What a 3-D pie keeps of a segment for the passes after the hooks: how
// its faces are drawn, its label, drawn in the colour the segment left for
// it, and its pie shield, which would otherwise hide the labels and the
// slices drawn after it.
struct DeferredSegment {
  HookArguments hook;
  SegmentPlace place;
  int colour;  // of the top and the label
  bool labelled;
  real start, end;
  bool drawn;   // the draw flag is 1 and the slice has an extent
  bool full;    // a whole disc
  bool sector;  // the top is drawn
  bool wide;    // the wall is filled
  bool wall;    // the slice has a wall facing the viewer, from w1 to w2
  bool cut;     // exploded: the cut faces facing the viewer are drawn
  int cx, cy, a, b, height;
  real w1, w2;
  int wallColour, cutColour;
  PatternFields pattern;  // as the hooks left it
};

// One wall or cut face of a 3-D slice in the order the faces are painted.
struct FaceStep {
  real key;     // how near the viewer the piece of the slice that holds the face lies
  int sequence; // ties keep the order of the drawing steps, the wall first
  int segment;  // index into the deferred segments
  bool wall;
  real angle;   // of a cut face
};

void outlineAndFillPolygon(real* x, real* y, int n) {
  const VelGlobal& g = VELGLB;
  if (g.areaOutlineOn == 1) {
    STRTQQ(x[0], y[0]);
    for (int i = 1; i < n; ++i) CONNQQ(x[i], y[i]);
  }
  if (g.patternType != 0) DAREAF(x, y, n);
}

// The pie shield of a segment, when SHIELD PIE is on.
void shieldSegment(int cx, int cy, int radius, real start, real end) {
  VelGlobal& g = VELGLB;
  if (g.autoShieldFlags[kShieldByPie - 1] != 1) return;
  g.shieldSource = kShieldByPie;
  SHLPIE(cx, cy, radius, start, end);
  g.shieldSource = 0;
}

// The cut face of a 3-D slice at angle t: from the centre to the rim, as
// high as the slice.
void cutFace(int nx, int ny, int na, int nb, int nh, real t) {
  const real rho = ellipseRadius(static_cast<real>(na), static_cast<real>(nb), t);
  const real px = static_cast<real>(nx) + rho * std::cos(radians(t));
  const real py = static_cast<real>(ny) - rho * std::sin(radians(t));
  real x[4] = {static_cast<real>(nx), px, px, static_cast<real>(nx)};
  real y[4] = {static_cast<real>(ny), py, py + static_cast<real>(nh), static_cast<real>(1LL * ny + nh)};
  outlineAndFillPolygon(x, y, 4);
}

bool startFaceSeen(real a1) { return (a1 >= 0 && a1 <= 90) || (a1 >= 270 && a1 <= 360); }
bool endFaceSeen(real a2) { return a2 >= 90 && a2 <= 270; }

// Selects the shading pattern a segment had when its hooks had run; the
// pattern cycle stays as it is now.
void selectSegmentPattern(const PatternFields& kept) {
  VelGlobal& g = VELGLB;
  PatternFields p = kept;
  std::copy(std::begin(g.patternCycle), std::end(g.patternCycle), std::begin(p.patternCycle));
  static_cast<PatternFields&>(g) = p;
}

// Draws one face of a 3-D slice: filled in its colour (when fill), over
// the background where the pattern is hatched, so that it hides what lies
// behind it, and then outlined in the border colour (the foreground colour
// without one). face() draws with the current pattern and outline switch.
template <class Face>
void paintFace(int colour, bool fill, int outlineOn, Face face) {
  VelGlobal& g = VELGLB;
  if (fill) {
    SETCLR(colour);
    g.areaOutlineOn = 0;
    std::optional<UnderOutline> under;
    if (outlineOn == 1) under.emplace();  // the outline follows with the same pen
    coverWithBackground(face);
    face();
  }
  if (g.pieBorderColour != -1)
    SETCLR(g.pieBorderColour);
  else
    COLOR("FORE");
  const int savedType = g.patternType;
  g.areaOutlineOn = outlineOn;
  g.patternType = 0;
  face();
  g.patternType = savedType;
}

// The order in which the walls and cut faces of 3-D slices are painted.
// They stand on one plane and are equally high, so a face hides another
// where its foot lies nearer the front of the pie. Each slice is split, for
// this order only, at 90 and 270 degrees into pieces that lie in the right
// half of the pie (-90..90) or in its left half (90..270). About one
// centre, the pieces of the right half lie from the back (90) clockwise to
// the front (270) behind one another, those of the left half from the back
// counter-clockwise to the front, and pieces of different halves do not
// overlap on the page: sorted by -sin of their middle angle, every piece
// comes after the pieces behind it. An explode offset moves a slice out
// along its own middle, away from the others, which keeps that order. A
// slice ordered as one by its middle went wrong once it reached both the
// front and the back of the pie: drawn before the slices of the front, or
// after those of the back.
// A cut face at the start of a slice belongs to its first piece, one at the
// end to its last piece. The wall, between 180 and 360 degrees, goes whole
// with the last of the pieces it touches: those are the front pieces of
// their halves, so nothing that comes after them lies in front of the wall,
// and the wall is not cut where the pieces meet. Pieces of the back half,
// which the wall does not touch, have keys of at most 0 and those holding
// a part of it keys of at least 0, so the wall takes the largest key of its
// slice.
void orderFaces(const std::vector<DeferredSegment>& segments, std::vector<FaceStep>& steps) {
  int sequence = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    const DeferredSegment& d = segments[i];
    if (!d.drawn) continue;
    if (d.cut || d.wall) {
      // A whole disc goes once round, segment 1 through 0 degrees (start >
      // end). The split points are compared, not computed, so that any
      // angle stays harmless.
      const real lo = d.start, hi = d.full ? lo + 360 : d.end < lo ? d.end + 360 : d.end;
      real cuts[6];
      int n = 0;
      cuts[n++] = lo;
      for (real t : {90, 270, 450, 630})
        if (t > lo && t < hi) cuts[n++] = t;
      cuts[n++] = hi;
      const auto key = [&](int j) {
        const real k = -std::sin(radians((cuts[j] + cuts[j + 1]) / 2));
        return std::isnan(k) ? 0 : k;  // the sort needs keys that compare
      };
      real front = key(0);
      for (int j = 1; j + 1 < n; ++j) front = std::max(front, key(j));
      if (d.wall) steps.push_back({front, sequence++, static_cast<int>(i), true, 0});
      if (d.cut && startFaceSeen(d.start)) steps.push_back({key(0), sequence++, static_cast<int>(i), false, d.start});
      if (d.cut && endFaceSeen(d.end)) steps.push_back({key(n - 2), sequence++, static_cast<int>(i), false, d.end});
    }
  }
  std::sort(steps.begin(), steps.end(), [](const FaceStep& p, const FaceStep& q) {
    return p.key < q.key || (!(q.key < p.key) && p.sequence < q.sequence);
  });
}

// The slices of a 3-D pie: all walls and cut faces in the order of
// orderFaces, then all tops. The tops lie in the highest plane and are seen
// from above, so no wall or cut face lies in front of a top.
void paintSlices(const std::vector<DeferredSegment>& segments, std::vector<FaceStep>& steps) {
  VelGlobal& g = VELGLB;
  const int outlineOn = g.areaOutlineOn;
  orderFaces(segments, steps);
  for (const FaceStep& f : steps) {
    const DeferredSegment& d = segments[static_cast<size_t>(f.segment)];
    selectSegmentPattern(d.pattern);
    if (f.wall)
      paintFace(d.wallColour, d.wide, outlineOn, [&] { QQPIE1(d.cx, d.cy, d.a, d.b, d.height, d.w1, d.w2); });
    else
      paintFace(d.cutColour, true, outlineOn, [&] { cutFace(d.cx, d.cy, d.a, d.b, d.height, f.angle); });
  }
  for (const DeferredSegment& d : segments) {
    if (!d.drawn || !d.sector) continue;
    selectSegmentPattern(d.pattern);
    paintFace(d.colour, true, outlineOn, [&] { ELPSLN(d.cx, d.cy, d.a, d.b, d.start, d.end, 0, 1, 1); });
  }
  g.areaOutlineOn = outlineOn;
}

}  // namespace

void MYPIE(int&, real&, real&, int&, int&, real&, int&, int&, int&) {}
void USRPIE(int&, real&, real&, int&, int&, real&, int&, int&, int&) {}

void PIEGRF(FStr cbuf, int nlin, real* xray, int nseg) {
  VelGlobal& g = VELGLB;
  g.legendPatternOn = 1;
  if (JQQLEV(1, 1, "PIEGRF") != 0) return;
  if (nseg < 1) {
    WARNI1(2, nseg);
    return;
  }
  if (kFortran77 && g.pieTypeMode == 1 && nseg >= 101) {
    QQSERR("Too many pie segments");
    WARNIN(101);
    return;
  }
  double total = 0;
  for (int i = 0; i < nseg; ++i) total += std::fabs(static_cast<double>(xray[i]));
  if (!(total > g.epsilon)) {
    WARNIN(29);
    return;
  }
  const int savedNoAxes = g.noAxesOn;
  g.noAxesOn = 2;
  grafOfValues(0, 5, 0, 1, 0, 5, 0, 1);
  g.noAxesOn = savedNoAxes;
  QQPIE0(cbuf, std::max(nlin, 0), xray, nseg, total);
}

void QQPIE0(FStr cbuf, int nlin, const real* xray, int nseg, double total) {
  VelGlobal& g = VELGLB;
  const int r = chartRadius();
  const int xc = clampInt(0LL + g.axisPositionX + g.axisLengthX / 2);
  const int yc = clampInt(0LL + g.axisPositionY - g.axisLengthY / 2);
  const bool threeD = g.pieTypeMode == 1;
  std::vector<real> starts, ends, keys, order;
  std::vector<DeferredSegment> deferred;  // by drawing step
  std::vector<FaceStep> faces;
  if (threeD) {
    try {
      starts.resize(static_cast<size_t>(nseg));
      ends.resize(static_cast<size_t>(nseg));
      keys.resize(static_cast<size_t>(nseg));
      order.resize(static_cast<size_t>(nseg));
      deferred.resize(static_cast<size_t>(nseg));
      faces.reserve(3 * static_cast<size_t>(nseg));
    } catch (const std::bad_alloc&) {
      WARNIN(53);
      return;
    }
    QQPIE3(xray, starts.data(), ends.data(), keys.data(), order.data(), nseg, total);
  }
  const int entryColour = g.currentColour, entryPattern = g.currentPattern;
  g.internalCoordinatesOn = 1;
  const bool labelsOn = nlin > 0 || g.pieLabelMode > 0;
  int widest = 0;
  if (g.pieLabelPositionMode == 2 && labelsOn) {
    for (int i = 1; i <= nseg; ++i) {
      const real v = std::fabs(xray[i - 1]);
      int nw = 0, nh = 0;
      BOXSIZ(cbuf, nlin, i, v, 100 * shareOf(v, total), nw, nh);
      widest = std::max(widest, nw);
    }
  }
  real start = 360 - 180 * shareOf(xray[0], total);
  const int explodeOffset = nint(static_cast<real>(8LL * r) / 100);
  const int cycle = g.pieCycleMode;

  for (int step = 1; step <= nseg; ++step) {
    int s = step;
    real end = 0;
    if (threeD) {
      s = std::clamp(truncInt(order[static_cast<size_t>(step - 1)] + static_cast<real>(0.5)), 1, nseg);
      start = starts[static_cast<size_t>(s - 1)];
      end = ends[static_cast<size_t>(s - 1)];
    } else {
      end = start + 360 * shareOf(xray[s - 1], total);
    }
    const real value = std::fabs(xray[s - 1]);
    const int k = (s - 1) % 30 + 1;
    if (cycle == 1 || cycle == 3) {
      SETCLR(g.colourCycle[k - 1]);
    } else if (g.pieColourCount != 0) {
      SETCLR(g.pieTopColours[k - 1] != -1 ? g.pieTopColours[k - 1] : entryColour);
    }
    if (cycle == 2 || cycle == 3) SHDPAT(g.patternCycle[k - 1]);
    const int segmentColour = g.currentColour;
    // Segment 1 of a 3-D pie runs from start through 0 degrees to end: it
    // is whole when it holds all of the total (start = end = 180), not when
    // it holds none (start 360, end 0).
    const real sweep = threeD && s == 1 ? end + 360 - start : end - start;
    const bool full = nseg == 1 || std::fabs(sweep) > static_cast<real>(359.999);
    real half = (end - start) / 2, mid = start + half;
    if (threeD && s == 1) {
      half = end;
      mid = start + end;
    }
    HookArguments h{s, value, 100 * shareOf(value, total), r, (g.pieExplodeAllOn == 1 || xray[s - 1] < 0) ? explodeOffset : 0,
                    mid, 0, 1, 1};
    callHook(&hookEntryMYPIE, &MYPIE, h);
    callHook(&hookEntryUSRPIE, &USRPIE, h);
    SLEGND(k);

    int a = h.radius, b = h.radius, height = 0;
    if (threeD) {
      a = r;
      b = tiltedAxis(r);
      height = truncInt(static_cast<real>(r) * g.pieHeightFactor);
    }
    // A segment without extent on the page is skipped; its legend entry and
    // shield stay.
    const bool shaped = a > 0 && b > 0;
    const int cx = clampInt(static_cast<long long>(xc) + truncInt(h.offset * std::cos(radians(h.angle))));
    const int cy = clampInt(static_cast<long long>(yc) + truncInt(-(h.offset * std::sin(radians(h.angle)))));

    bool labelShield = false;
    const int labelColour = g.currentColour;
    const bool labelled = shaped && h.labelOn == 1 && labelsOn;
    SegmentPlace place{};
    place.cx = cx, place.cy = cy;
    if (labelled) {
      place.mid = mid, place.half = half;
      place.threeD = threeD;
      place.sliceHeight = height;
      place.radius = a;
      if (threeD) {
        const real rho = ellipseRadius(static_cast<real>(a), static_cast<real>(b), mid);
        place.ring = 20 + rho;
        place.inner = truncInt(rho);
      } else {
        place.ring = static_cast<real>(h.radius) + 20;
        place.inner = h.radius;
      }
      if (!threeD) labelShield = drawSegmentLabel(cbuf, nlin, h, place, widest, false);
    }
    if (end > 360) end -= 360;

    const bool drawn = shaped && h.drawOn == 1;
    const bool wide = std::fabs(end - start) > static_cast<real>(0.1) || full;
    const bool sector = wide && (std::fabs(start - 360) > static_cast<real>(0.1) || s > 1);
    if (threeD) {
      // The faces are painted once all hooks have run (paintSlices), each
      // in the colours and pattern its segment has now.
      DeferredSegment& d = deferred[static_cast<size_t>(step - 1)];
      d.hook = h, d.place = place, d.colour = labelColour, d.labelled = labelled;
      d.start = start, d.end = end;
      d.drawn = drawn, d.full = full, d.sector = sector, d.wide = wide;
      d.wall = wallAngles(start, end, full, d.w1, d.w2);
      // A whole disc has no cut, exploded or not.
      d.cut = h.offset > 0 && !full;
      d.cx = cx, d.cy = cy, d.a = a, d.b = b, d.height = height;
      const bool sideColoured = g.pieColourCount != 0 && g.pieSideColours[k - 1] != -1;
      d.wallColour = sideColoured ? g.pieSideColours[k - 1] : labelColour;
      d.cutColour = sideColoured ? segmentColour : labelColour;
      d.pattern = g;
      start = end;
      continue;
    }

    const bool separateOutline = g.pieBorderColour != -1;
    const int savedOutline = g.areaOutlineOn;
    if (drawn) {
      if (separateOutline) g.areaOutlineOn = 0;
      std::optional<UnderOutline> under;
      if (separateOutline && savedOutline == 1) under.emplace();  // the border follows with the same pen
      if (sector) ELPSLN(cx, cy, a, b, start, end, 0, 1, 1);
    }
    if (labelShield) SHLRES(1);
    if (drawn && separateOutline) {
      const int savedColour = g.currentColour;
      SETCLR(g.pieBorderColour);
      const int savedType = g.patternType;
      g.areaOutlineOn = savedOutline;
      g.patternType = 0;
      if (sector) ELPSLN(cx, cy, a, b, start, end, 0, 1, 1);
      g.patternType = savedType;
      SETCLR(savedColour);
    }
    g.areaOutlineOn = savedOutline;
    shieldSegment(cx, cy, h.radius, start, end);
    start = end;
  }
  if (threeD) {
    // Labels and shields are drawn in the pattern the last segment left.
    const PatternFields afterSegments = g;
    paintSlices(deferred, faces);
    selectSegmentPattern(afterSegments);
  }
  // A 3-D pie: the labels over all slices, then the shields over all.
  for (const DeferredSegment& d : deferred) {
    if (!d.labelled) continue;
    SETCLR(d.colour);
    drawSegmentLabel(cbuf, nlin, d.hook, d.place, widest, true);
  }
  for (const DeferredSegment& d : deferred) shieldSegment(d.place.cx, d.place.cy, r, d.start, d.end);
  SETCLR(entryColour);
  SHDPAT(entryPattern);
  g.internalCoordinatesOn = 0;
}

void QQPIE1(int nx, int ny, int na, int nb, int nh, real a1, real a2) {
  const VelGlobal& g = VELGLB;
  if (na <= 0 || nb <= 0) return;
  constexpr int kMaxSteps = 900;
  const real sweep = radians(a2 - a1) * static_cast<real>(std::max(na, nb));
  int n = g.circleSpacing > 0 ? nint(sweep / arcPieceLength()) : 0;
  n = std::min(n, kMaxSteps);
  if (n == 0) n = std::min(nint(sweep), kMaxSteps);
  if (n <= 0) return;
  n = std::max(n, 5);
  real x[2 * kMaxSteps + 10], y[2 * kMaxSteps + 10];
  const real step = (a2 - a1) / static_cast<real>(n);
  const real fa = static_cast<real>(na), fb = static_cast<real>(nb);
  int m = 0;
  auto put = [&](real t) {
    const real rho = ellipseRadius(fa, fb, t);
    x[m] = static_cast<real>(nx) + rho * std::cos(radians(t));
    y[m] = static_cast<real>(ny) - rho * std::sin(radians(t));
    ++m;
  };
  for (int j = 0; j < n; ++j) put(a1 + static_cast<real>(j) * step);
  put(a2);
  const int top = m;
  for (int j = top - 1; j >= 0; --j) {
    x[m] = x[j];
    y[m] = y[j] + static_cast<real>(nh);
    ++m;
  }
  x[m] = x[0];
  y[m] = y[0];
  ++m;
  outlineAndFillPolygon(x, y, m);
}

void QQPIE2(int nx, int ny, int na, int nb, int nh, real a1, real a2) {
  if (na <= 0 || nb <= 0) return;
  if (startFaceSeen(a1)) cutFace(nx, ny, na, nb, nh, a1);
  if (endFaceSeen(a2)) cutFace(nx, ny, na, nb, nh, a2);
}

void QQPIE3(const real* x, real* start, real* end, real* key, real* order, int n, double total) {
  const VelGlobal& g = VELGLB;
  const int rr = chartRadius();
  const int bb = tiltedAxis(rr);
  const real R = static_cast<real>(rr), b = static_cast<real>(bb);
  const real area = g.pi * R * b;
  real c = 0, e0 = 0;
  for (int i = 0; i < n; ++i) {
    real e = 0;
    if (rr > 0 && bb > 0) {
      real share = area * shareOf(x[i], total);
      if (i == 0) share /= 2;
      c += share;
      const real p = 2 * c / (R * b);
      const real px = R * std::cos(p);
      // At the left end of the ellipse the sine of pi in single precision
      // lies below 0: a first segment holding all of the total (its half
      // fills half of the ellipse) ended at -180 degrees instead of 180,
      // and the top of a pie of one value vanished, as from 540 to -180
      // degrees is no turn at all.
      const real u = std::clamp(px / R, static_cast<real>(-1), static_cast<real>(1));
      const real py = b * std::max(static_cast<real>(0), std::sin(std::acos(u)));
      e = std::atan2(py, px) / g.degreesToRadians;
      if (c > area / 2) e = 360 - e;
    }
    start[i] = i == 0 ? 360 - e : e0;
    end[i] = e;
    // The segments are taken (hooks, legend entries) from the back of the
    // pie to its front: the key is how near the viewer the slice's middle
    // direction points (segment 1 looks along 0 degrees). Their faces are
    // painted in an order of their own (orderFaces).
    key[i] = i == 0 ? 0 : -std::sin(radians((start[i] + end[i]) / 2));
    order[i] = static_cast<real>(i + 1);
    e0 = e;
  }
  SORTR2(key, order, n, "A");
}

void PIE(int nxm, int nym, int nr, real alpha, real beta) {
  if (JQQLEV(1, 3, "PIE") != 0) return;
  ELPSLN(nxm, JQQYVL(nym), nr, nr, alpha, beta, 0, 1, 1);
}

void PIETYP(FStr ctyp) {
  CHKINI("PIETYP");
  const int i = lookupKeyword("2D  +3D  ", ctyp);
  if (i != 0) VELGLB.pieTypeMode = i - 1;
}

void PIEOPT(real xf, real angle) {
  CHKINI("PIEOPT");
  if (xf > 0)
    VELGLB.pieHeightFactor = xf;
  else
    WARNIN(2);
  if (angle > 0 && angle <= 90)
    VELGLB.pieViewAngle = angle;
  else
    WARNIN(2);
}

void PIECLR(int* nc1, int* nc2, int n) {
  VelGlobal& g = VELGLB;
  CHKINI("PIECLR");
  if (JQQVAL(n, 0, 30) != 0) return;
  bool rejected = false;
  for (int i = 0; i < n; ++i) {
    if (JQQVAL(nc1[i], -1, -2) != 0 || JQQVAL(nc2[i], -1, -2) != 0) {
      rejected = true;
      continue;
    }
    g.pieTopColours[i] = nc1[i];
    g.pieSideColours[i] = nc2[i];
  }
  if (rejected) return;
  g.pieColourCount = n;
  for (int i = n; i < 30; ++i) g.pieTopColours[i] = g.pieSideColours[i] = -1;
}

void PIEBOR(int ic) {
  CHKINI("PIEBOR");
  if (JQQVAL(ic, -1, -2) != 0) return;
  VELGLB.pieBorderColour = ic;
}

void PIEEXP() {
  CHKINI("PIEEXP");
  VELGLB.pieExplodeAllOn = 1;
}

void PIELAB(FStr clab, FStr copt) {
  CHKINI("PIELAB");
  const int i = lookupKeyword("LEFT+RIGH", copt);
  if (i != 0) setField(VELGLB.pieLabelTexts[i - 1], clab);
}

void PIEVEC(int ivec, FStr copt) {
  CHKINI("PIEVEC");
  if (JQQVAL(ivec, 0, 9999) == 0) VELGLB.pieVectorPosition = ivec;
  const int i = lookupKeyword("BROK+STRA+NONE", copt);
  if (i != 0) VELGLB.pieVectorMode = i - 1;
}

void CHNPIE(FStr copt) {
  CHKINI("CHNPIE");
  const int i = lookupKeyword("NONE+COLO+PATT+BOTH", copt);
  if (i != 0) VELGLB.pieCycleMode = i - 1;
}

}  // namespace vel
