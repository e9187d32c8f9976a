// The readers of the map data files: outline files in both dialects,
// coastline files and MAPG text, from memory and from files.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "axes_support.h"
#include "maps/map_files.h"
#include "support.h"

using vel::real;

namespace {

struct Event {
  char kind;  // 'm' move, 'd' draw, 'b' begin, 'p' point, 'e' end, 'l' new line
  double a, b;
  bool operator==(const Event& o) const {
    return kind == o.kind && std::fabs(a - o.a) < 1e-3 && std::fabs(b - o.b) < 1e-3;
  }
};

std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.kind << "(" << e.a << ", " << e.b << ")"; }

struct Recorder {
  std::vector<Event> events;
  int stopAbove = 1000000;
  int wantedLevel = 0;
  void move(real lon, real lat) { events.push_back({'m', lon, lat}); }
  void draw(real lon, real lat) { events.push_back({'d', lon, lat}); }
  bool begin(int code) {
    events.push_back({'b', static_cast<double>(code), 0});
    return code <= stopAbove;
  }
  void point(real lon, real lat) { events.push_back({'p', lon, lat}); }
  void end() { events.push_back({'e', 0, 0}); }
  bool polygon(int level, int n) {
    events.push_back({'b', static_cast<double>(level), static_cast<double>(n)});
    return wantedLevel == 0 || level == wantedLevel;
  }
  void point(real lon, real lat, bool newLine) { events.push_back({newLine ? 'l' : 'p', lon, lat}); }
};

int32_t lonv(double lon) { return static_cast<int32_t>(std::lround((lon + 180) * 1000)); }
int32_t latv(double lat) { return static_cast<int32_t>(std::lround((lat + 90) * 1000)); }

template <class Decode>
std::vector<Event> fromMemory(const std::vector<int32_t>& v, Decode decode, Recorder r = {}) {
  vel::MemorySource src(v.data(), v.size() * 4);
  decode(src, r);
  return r.events;
}

auto pen = [](auto& src, Recorder& r) { vel::decodePenOutline(src, r); };
auto country = [](auto& src, Recorder& r) { vel::decodeCountryOutline(src, r); };

TEST(MapFiles, PenOutlineMovesAndDraws) {
  // One move and two draws at the decoded degrees; what follows -9000 is not read.
  EXPECT_EQ(fromMemory({lonv(10), latv(20), -3000, lonv(11.5), latv(-21), -2000, lonv(-170), latv(89.999), -9000,
                        lonv(0), latv(0), -2000},
                       pen),
            (std::vector<Event>{{'m', 10, 20}, {'d', 11.5, -21}, {'d', -170, 89.999}}));
  // After -3000 the pen stays up until -2000; then pairs keep drawing, and
  // the data may end without -9000.
  EXPECT_EQ(fromMemory({lonv(1), latv(1), -3000, lonv(2), latv(2), lonv(3), latv(3), -2000, lonv(4), latv(4),
                        lonv(5), latv(5), -5}, pen),
            (std::vector<Event>{{'m', 1, 1}, {'m', 2, 2}, {'d', 3, 3}, {'d', 4, 4}, {'d', 5, 5}}));
}

TEST(MapFiles, CountryOutlinePolygons) {
  const std::vector<int32_t> file = {15000, -3000, lonv(1), latv(2), -1000, lonv(3), latv(4), 34000, -3000,
                                     lonv(5), latv(6), 40000, -3000, lonv(7), latv(8), -9000, lonv(9)};
  EXPECT_EQ(fromMemory(file, country),
            (std::vector<Event>{{'b', 15, 0}, {'p', 1, 2}, {'p', 3, 4}, {'e', 0, 0}, {'b', 34, 0}, {'p', 5, 6},
                                {'e', 0, 0}, {'b', 40, 0}, {'p', 7, 8}, {'e', 0, 0}}));
  // A reader that stops at a code above the one it wants.
  Recorder stop;
  stop.stopAbove = 20;
  EXPECT_EQ(fromMemory(file, country, stop).size(), 5u);
  // A country file read by the pen decoder moves but never draws.
  for (const Event& e : fromMemory(file, pen)) EXPECT_EQ(e.kind, 'm');
  // Data cut in the middle of a polygon ends it with what was read.
  EXPECT_EQ(fromMemory({2000, -3000, lonv(1), latv(2), lonv(3)}, country),
            (std::vector<Event>{{'b', 2, 0}, {'p', 1, 2}, {'e', 0, 0}}));
}

std::vector<int32_t> bigEndian(std::vector<int32_t> v) {
  for (int32_t& x : v) x = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(x)));
  return v;
}

std::vector<Event> coast(const std::vector<int32_t>& words, int level = 0) {
  const std::vector<int32_t> file = bigEndian(words);
  vel::MemorySource src(file.data(), file.size() * 4);
  Recorder r;
  r.wantedLevel = level;
  vel::decodeCoastline(src, true, r);
  return r.events;
}

TEST(MapFiles, CoastlinePolygons) {
  const std::vector<int32_t> file = {
      1, 3, 1, 0, 0, 0, 0, 0, 0, 179000000, 10000000, 181000000, 11000000, 175000000, 12000000,  // across 180
      2, 2, 2, 0, 0, 0, 0, 0, 0, 5000000, -1000000, 6000000, -2000000,                           // a lake
  };
  EXPECT_EQ(coast(file), (std::vector<Event>{{'b', 1, 3}, {'l', 179, 10}, {'l', -179, 11}, {'l', 175, 12},
                                             {'b', 2, 2}, {'l', 5, -1}, {'p', 6, -2}}));
  // Polygons of other levels are skipped.
  EXPECT_EQ(coast(file, 2), (std::vector<Event>{{'b', 1, 3}, {'b', 2, 2}, {'l', 5, -1}, {'p', 6, -2}}));
  // A file cut inside a polygon, and counts no file can hold, end cleanly.
  std::vector<int32_t> cut(file.begin(), file.end() - 1);
  EXPECT_EQ(coast(cut).size(), 4u);
  for (int32_t n : {2147483647, -1, 3}) {
    std::vector<int32_t> bad = {1, n, 1, 0, 0, 0, 0, 0, 0, 1000000, 1000000, 2000000, 2000000};
    EXPECT_EQ(coast(bad).size(), 0u) << n;
  }
}

struct MapgRecorder {
  std::vector<Event> events;
  void point(real lon, real lat, bool newLine) { events.push_back({newLine ? 'l' : 'p', lon, lat}); }
};

std::vector<Event> mapg(const std::string& text, size_t piece = 7) {
  vel::MapgDecoder d;
  MapgRecorder r;
  for (size_t i = 0; i < text.size(); i += piece) d.feed(text.data() + i, std::min(piece, text.size() - i), r);
  d.finish(r);
  return r.events;
}

TEST(MapFiles, MapgText) {
  // Without a leading "#" the first point starts the line.
  EXPECT_EQ(mapg("1 2\n3,4\n  5.5d1\t-6E-1\n"), (std::vector<Event>{{'l', 1, 2}, {'p', 3, 4}, {'p', 55, -0.6}}));
  // "#" lines start new lines; lines that are not two numbers are skipped;
  // a long line is read whole, not as several; the last line needs no newline.
  const std::string longLine = "7 8 " + std::string(10000, 'x') + " 9 10\n";
  EXPECT_EQ(mapg("# first\n1 2\nabc\n3\n3 x\n\n#\r\n5 6\r\n" + longLine + "11 12"),
            (std::vector<Event>{{'l', 1, 2}, {'l', 5, 6}, {'p', 7, 8}, {'p', 11, 12}}));
  // Not numbers in the sense of the format: hexadecimal, infinity, NaN, overflow.
  EXPECT_TRUE(mapg("0x10 1\ninf 1\nnan 2\n1e999 3\n1 1e39\n").size() <= 1u);
}

class MapFileOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    at::atLevel1();
    setenv("VELUMO", dir.path().c_str(), 1);
    std::filesystem::create_directories(dir.path() + "/map");
  }
  void TearDown() override { unsetenv("VELUMO"); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() + "/map/" + name, std::ios::binary) << bytes;
  }
  vt::ScratchDir dir;
};

TEST_F(MapFileOpen, BlocksAndTheEndOfTheFile) {
  // A file of more than one block, ending in a partial value: every whole
  // value is read, the rest is not.
  std::vector<int32_t> v = {lonv(0), latv(0), -3000};
  for (int i = 0; i < 20000; ++i) {
    v.push_back(lonv(i % 360 - 180));
    v.push_back(latv(i % 90));
  }
  std::string bytes(reinterpret_cast<const char*>(v.data()), v.size() * 4);
  write("map20.dat", bytes + "\x01\x02");
  std::FILE* f = vel::openMapFile(20);
  ASSERT_NE(f, nullptr);
  vel::FileSource src(f);
  EXPECT_EQ(src.remaining(), static_cast<long long>(v.size()));
  Recorder r;
  vel::decodePenOutline(src, r);
  vel::closeMapFile();
  ASSERT_EQ(r.events.size(), 20000u);  // the last pair has no value after it to end it
  EXPECT_EQ(r.events.back(), (Event{'m', 19998 % 360 - 180, 19998 % 90}));
  EXPECT_EQ(src.consumed(), static_cast<long long>(v.size()));

  // Skipping across blocks.
  f = vel::openMapFile(20);
  vel::FileSource skip(f);
  EXPECT_TRUE(skip.skip(30000));
  int32_t x;
  EXPECT_TRUE(skip.next(x));
  EXPECT_EQ(x, v[30000]);
  EXPECT_FALSE(skip.skip(1000000));
  EXPECT_FALSE(skip.next(x));
  vel::closeMapFile();

  // A missing file: the open error, and no file.
  EXPECT_EQ(vel::openMapFile(3), nullptr);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Open error: " + dir.path() + "/map/map3.dat"}));
}

}  // namespace
