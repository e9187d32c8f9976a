#include "maps/map_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "contour/filled_regions.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "maps/map_files.h"
#include "maps/map_lines.h"
#include "maps/map_paths.h"

namespace vel {

namespace {

// One copy of the data: longitudes shifted, latitudes turned lat' = f lat + g.
struct Repetition {
  real shift, f, g;
};

// The copies a wide plain cylindrical map shows: beyond -180 and 180 degrees
// of longitude, and mirrored beyond the poles; at most nine. A copy is drawn
// wherever the map's range reaches into it, by however little, so that every
// range shows all its data: a plain map from 179.95 to 180.05 shows both
// sides of the date line. A projected map (its range within -180.1..180.1)
// shows the globe once, whatever its range: one from 179.9 to 180.1 is
// centred at 180 degrees, not a strip beside the data.
int repetitions(Repetition (&out)[9]) {
  const VelGlobal& g = VELGLB;
  const bool cylindrical = g.projectionCode < 10;
  const real xa = g.axisStartX, xe = g.axisEndX, ya = g.axisStartY, ye = g.axisEndY;
  real shifts[3], fs[3], gs[3];
  int ns = 0, nl = 0;
  if (cylindrical && xa < -180) shifts[ns++] = -360;
  if (cylindrical && xe > 180) shifts[ns++] = 360;
  if (!cylindrical || (xa < 180 && xe > -180)) shifts[ns++] = 0;
  if (cylindrical && ya < -90) fs[nl] = -1, gs[nl++] = -180;
  if (cylindrical && ye > 90) fs[nl] = -1, gs[nl++] = 180;
  if (!cylindrical || (ya < 90 && ye > -90)) fs[nl] = 1, gs[nl++] = 0;
  int n = 0;
  for (int i = 0; i < ns; ++i) {
    for (int j = 0; j < nl; ++j) out[n++] = {shifts[i], fs[j], gs[j]};
  }
  return n;
}

// The pen dialect of an outline file drawn with the map pen.
struct PenSink {
  Repetition r;
  void move(real lon, real lat) { MOVEMP(lon + r.shift, r.f * lat + r.g); }
  void draw(real lon, real lat) { PJDRAW(lon + r.shift, r.f * lat + r.g); }
};

// Points of the coastline files and of MAPG files, drawn straight as map
// lines. The coastline reader starts a new line after a jump of more than 15
// degrees; on a map cut open at a seam, or an azimuthal one, a jump across
// the date line is a step the short way round instead, which the map line
// cuts at the seam, so that the coast reaches the map's edge on both sides.
// MAPG text has no such jumps: its new lines are all meant.
struct StraightSink {
  Repetition r;
  int level;
  bool joinJumps = false;  // a coastline file on such a map
  bool started = false;    // the current polygon has a point
  real lastLon = 0;
  bool polygon(int32_t polygonLevel, int32_t) {
    started = false;
    return level == 0 || polygonLevel == level;
  }
  void point(real lon, real lat, bool newLine) {
    const real x = lon + r.shift, y = r.f * lat + r.g;
    const bool jump = newLine && started && joinJumps && std::fabs(static_cast<double>(lon) - lastLon) > 180;
    if (newLine && !jump) {
      mapLineStart(x, y);
    } else {
      mapLineTo(x, y);
    }
    lastLon = lon;
    started = true;
  }
};

// The map shows the globe cut open, or only the part around a centre.
bool cutMap() { return projectionFamily(VELGLB.projectionCode) != Family::kPlain; }

// The country polygons of file 1 that a region selects, filled and outlined
// with the current pattern and colour. The lakes (region 8, last in the
// file) are cut out of the countries, which leave them open as they leave
// the sea: whatever lies beneath shows through. So ALL draws only their
// shores, and LAKE alone fills them.
struct ShadeSink {
  static constexpr int kLakes = 8;
  Repetition r;
  int requested;  // 0 every polygon, else the region code
  int code = 0;
  bool selected = false;
  bool failed = false;
  MapArea area;

  bool begin(int c) {
    code = c;
    selected = requested == 0 || c == requested || (c == 3 && requested == 5);
    return selected || requested == 0 || c <= requested;
  }
  void point(real lon, real lat) {
    if (!selected || failed) return;
    if (!area.add(lon + r.shift, r.f * lat + r.g)) failed = true;
  }
  void end() {
    if (failed || area.size() == 0) return;
    const VelGlobal& g = VELGLB;
    const size_t n = area.size();
    if (g.areaOutlineOn == 1) {
      // The large polygons of region 1 end with two points that close them
      // along the map edge: their outline leaves them out and stays open.
      const bool open = code == 1 && n > 500;
      if (!area.outline(open ? n - 2 : n, !open, r.shift, r.f, r.g)) failed = true;
    }
    const bool water = requested == 0 && code == kLakes;
    if (!failed && !water && g.patternType != 0 && !area.fill(MapArea::SeamEdges::kCut)) failed = true;
    area.clear();
  }
};
constexpr std::string_view kShadeRegions = "ALL +ANTA+AFRI+EURA+AUST+EURO+NORT+SOUT+LAKE";
constexpr int kShadeCodes[] = {0, 1, 2, 5, 4, 5, 6, 7, 8};

void shadeMap(int requested) {
  VelGlobal& g = VELGLB;
  ShadeSink sink{{0, 1, 0}, requested, 0, false, false, {}};
  if (!sink.area.reserve(16000)) {
    WARNIN(53);
    return;
  }
  Repetition reps[9];
  const int n = repetitions(reps);
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  // All countries take the one colour: filled solid without outlines, where
  // the device fills them as polygons, they are filled as one area in
  // PostScript and PDF, without seams along the borders where two countries
  // touch. Outlines, in that colour too, cover those seams themselves, and
  // each fill written right after its outline compresses to little in PDF.
  std::optional<MergedFills> merged;
  if (g.patternType != 0 && g.areaOutlineOn != 1 && solidPatternSelected() && deviceFillsAreas()) merged.emplace();
  for (int i = 0; i < n && !sink.failed; ++i) {
    std::FILE* f = openMapFile(1);
    if (!f) break;
    sink.r = reps[i];
    sink.area.clear();
    FileSource src(f);
    decodeCountryOutline(src, sink);
    closeMapFile();
  }
  merged.reset();
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
  if (sink.failed) WARNIN(53);
}

// The chosen countries of a country file, each in its own pattern and
// colour, with one legend entry per choice.
struct Countries {
  const char* name;
  int file;
  int lastCode;  // codes 0..lastCode
  int maxCount;  // the range check of N
  bool european;  // the groups of countries 15, 29 and 31
};

// Whether a request for country `requested` selects a polygon of `code`.
bool selects(const Countries& c, int requested, int code) {
  if (requested == code) return true;
  if (!c.european) return false;
  switch (requested) {
    case 15: return code == 34 || code == 35 || code == 40 || code == 43 || code == 45;
    case 29: return code == 36 || code == 44;
    case 31: return code == 33 || code == 37 || code == 38 || code == 39 || code == 41 || code == 42 || code == 46;
    default: return false;
  }
}

// The chosen countries drawn from a country file, once for each repetition
// of a wide cylindrical map as the countries of file 1 are, so that a map
// from 150 to 210 degrees shows Alaska and Chukotka east of the date line.
struct CountrySink {
  const Countries& c;
  const int *codes, *patterns, *colours;
  int n;
  Repetition r;
  int chosen = -1;  // the entry whose pattern and colour the polygon takes
  bool failed = false;
  MapArea area;

  bool begin(int code) {
    chosen = -1;
    for (int i = 0; i < n; ++i) {
      if (selects(c, codes[i], code)) chosen = i;
    }
    return true;
  }
  void point(real lon, real lat) {
    if (chosen < 0 || failed) return;
    if (!area.add(lon + r.shift, r.f * lat + r.g)) failed = true;
  }
  void end() {
    if (failed || area.size() == 0 || chosen < 0) {
      area.clear();
      return;
    }
    SHDPAT(patterns[chosen]);
    SETCLR(colours[chosen]);
    if (VELGLB.areaOutlineOn == 1 && !area.outline(area.size(), true, r.shift, r.f, r.g)) failed = true;
    if (!failed && VELGLB.patternType != 0 && !area.fill(MapArea::SeamEdges::kCut)) failed = true;
    area.clear();
  }
};

void shadeCountries(const Countries& c, const int* codes, const int* patterns, const int* colours, int n) {
  if (JQQLEV(2, 3, c.name) != 0) return;
  VelGlobal& g = VELGLB;
  JQQVAL(n, 1, c.maxCount);
  const int colour = g.currentColour, pattern = g.currentPattern;
  g.internalCoordinatesOn = 1;
  g.legendPatternOn = 1;
  CountrySink sink{c, codes, patterns, colours, std::max(n, 0), {0, 1, 0}, -1, false, {}};
  if (!sink.area.reserve(16000)) {
    WARNIN(53);
    g.internalCoordinatesOn = 0;
    return;
  }
  for (int i = 0; i < sink.n; ++i) {
    if (codes[i] < 0 || codes[i] > c.lastCode) WARNI1(2, codes[i]);
  }
  for (int i = 0; i < sink.n; ++i) {
    SHDPAT(patterns[i]);
    SETCLR(colours[i]);
    SLEGND(i + 1);
  }
  SCLPAX(0);
  Repetition reps[9];
  const int count = repetitions(reps);
  for (int i = 0; i < count && !sink.failed; ++i) {
    std::FILE* f = openMapFile(c.file);
    if (!f) break;
    sink.r = reps[i];
    sink.area.clear();
    FileSource src(f);
    decodeCountryOutline(src, sink);
    closeMapFile();
  }
  SETCLR(colour);
  SHDPAT(pattern);
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
  if (sink.failed) WARNIN(53);
}

}  // namespace

void SHDEUR(int* inray, int* ipray, int* icray, int n) {
  shadeCountries({"SHDEUR", 16, 46, 50, true}, inray, ipray, icray, n);
}

void SHDUSA(int* inray, int* ipray, int* icray, int n) {
  shadeCountries({"SHDUSA", 17, 51, 51, false}, inray, ipray, icray, n);
}

void SHDAFR(int* inray, int* ipray, int* icray, int n) {
  shadeCountries({"SHDAFR", 20, 52, 52, false}, inray, ipray, icray, n);
}

void MAPDTA(int n) {
  Repetition reps[9];
  const int count = repetitions(reps);
  for (int i = 0; i < count; ++i) {
    std::FILE* f = openMapFile(n);
    if (!f) return;
    PenSink sink{reps[i]};
    FileSource src(f);
    decodePenOutline(src, sink);
    closeMapFile();
  }
}

void MAP(FStr cregion, FStr ctype) {
  if (JQQLEV(2, 3, "MAP") != 0) return;
  const int region = lookupKeyword("ALL +ASIA+AUST+EURO+NORT+SOUT+AFRI+ANTA", cregion);
  if (region == 0) return;
  const int type = lookupKeyword("COAS+POLI+ALL ", ctype);
  if (type == 0) return;
  const bool coasts = type != 2, borders = type != 1;
  SCLPAX(0);
  if (region == 1) {
    if (coasts) {
      for (int i = 3; i <= 9; ++i) MAPDTA(i);
    }
    if (borders) {
      for (int i = 10; i <= 15; ++i) MAPDTA(i);
    }
  } else {
    constexpr int kBorderFiles[] = {0, 0, 2, 10, 11, 12, 14, 13, 9};
    if (coasts) MAPDTA(region + 1);
    if (borders && (region != 2 || type == 2)) MAPDTA(kBorderFiles[region]);
  }
  SCLPAX(1);
}

void WORLD() {
  if (JQQLEV(2, 3, "WORLD") != 0) return;
  VelGlobal& g = VELGLB;
  const int base = g.mapBaseMode;
  if (base == 0) {
    const int pattern = g.patternType, outline = g.areaOutlineOn;
    g.patternType = 0;
    g.areaOutlineOn = 1;
    shadeMap(0);
    g.patternType = pattern;
    g.areaOutlineOn = outline;
    return;
  }
  if (base == 5 && g.mapFileFormat == 0) {
    QQSERR("No call to MAPFIL before");
    WARNIN(101);
    return;
  }
  const bool text = base == 5 && g.mapFileFormat == 2;
  Repetition reps[9];
  const int n = repetitions(reps);
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  for (int i = 0; i < n; ++i) {
    std::FILE* f = openMapFile(base + 20);
    if (!f) break;
    StraightSink sink{reps[i], g.mapLevelMode, !text && cutMap()};
    if (text) {
      decodeMapgFile(f, sink);
    } else {
      FileSource src(f);
      decodeCoastline(src, g.byteSwapOn == 1, sink);
    }
    closeMapFile();
  }
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

void MAPBAS(FStr copt) {
  CHKINI("MAPBAS");
  const int i = lookupKeyword("VELU+GSHL+GSHI+GSHH+GSHF+MAPF", copt);
  if (i > 0) VELGLB.mapBaseMode = i - 1;
}

void MAPFIL(FStr cfil, FStr copt) {
  CHKINI("MAPFIL");
  const int i = lookupKeyword("GSHH+MAPG", copt);
  if (i == 0) return;
  // A longer name would be cut to another file's name.
  const std::string_view name = trimmed(cfil.sv());
  if (name.size() > sizeof(VELGLB.mapFileName)) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  g.mapFileFormat = i;
  FBuf(g.mapFileName, sizeof(g.mapFileName)).assign(name);
}

void MAPLEV(FStr copt) {
  CHKINI("MAPLEV");
  constexpr int kLevels[] = {0, 1, 2, 0};
  const int i = lookupKeyword("ALL +LAND+LAKE+BOTH", copt);
  if (i > 0) VELGLB.mapLevelMode = kLevels[i - 1];
}

void SHDMAP(FStr copt) {
  if (JQQLEV(2, 3, "SHDMAP") != 0) return;
  const int i = lookupKeyword(kShadeRegions, copt);
  if (i == 0) return;
  shadeMap(kShadeCodes[i - 1]);
}

}  // namespace vel
