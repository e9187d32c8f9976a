// Fuzz target of the BDF font reader (the bitmap fonts of BMPFNT): the input
// is the font file; a font that is read gives its widths under each coding
// and draws every character at several angles into a small raster.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "raster/device_fonts.h"
#include "raster/raster_services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/velumo-fuzz-bdf-" + std::to_string(getpid()) + ".bdf";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const int result = vel::qqgetbdf(path.c_str());
  std::remove(path.c_str());
  if (result != 0) return 0;
  const vel::BdfFont* font = vel::currentBdfFont();
  int16_t widths[vel::kDeviceFontWidths];
  for (int coding = 0; coding <= 3; ++coding) vel::bdfWidths(*font, coding, widths);
  int w = 23, h = 19, error = 0;
  vel::QQVINI(0, 0, w, h, 1, 0, size % 2 == 1 ? 1 : 0, error);
  vel::QQVCLR(3);
  for (int code = 30; code <= 242; code += 7)
    for (int angle : {0, 90, 180, 33, -270}) vel::QQBDF2(code, 11, 12, angle, 601);
  vel::QQVFIN();
  return 0;
}

// Fonts the mutations start from: small fonts of a few characters, one with
// more than 32 characters, rows of several bytes and odd offsets.
std::vector<std::string> fuzzSeeds() {
  auto font = [](int count, const std::vector<std::string>& chars) {
    std::string s = "STARTFONT 2.1\nCOMMENT seed\nFONT -x-y\nSIZE 10 75 75\nFONTBOUNDINGBOX 9 12 0 -2\n";
    s += "CHARS " + std::to_string(count) + "\n";
    for (const std::string& c : chars) s += "STARTCHAR c\n" + c + "ENDCHAR\n";
    return s + "ENDFONT\n";
  };
  auto glyph = [](int e, const char* bbx, const char* rows) {
    return "ENCODING " + std::to_string(e) + "\nSWIDTH 500 0\nDWIDTH 6 0\nBBX " + bbx + "\nBITMAP\n" + rows;
  };
  std::vector<std::string> many;
  for (int e = 32; e < 80; ++e) many.push_back(glyph(e, "5 7 0 0", "20\n50\n88\nF8\n88\n88\n88\n"));
  return {
      font(2, {glyph(65, "6 10 0 -2", "00\n20\n50\n88\n88\nF8\n88\n88\n00\n00\n"), glyph(32, "0 0 0 0", "")}),
      font(3, {glyph(196, "9 4 -1 3", "FF80\n8080\n8080\nff80\n"), glyph(260, "3 3 1 -2", "e0\na0\ne0\n"),
               glyph(33, "1 8 2 0", "80\n80\n80\n80\n80\n00\n80\n80\n")}),
      font(48, many),
  };
}
