// The driver side of device fonts for pixel output: X11 server fonts loaded
// by XLFD name with a size and rotation matrix, and the twelve BDF bitmap
// fonts of the installation directory, drawn pixel by pixel into a window or
// the virtual raster. Both report the widths of the characters 32..240 (in
// tenths of pixels, 0 for a character the font lacks) to the font selection
// of the text routines, which fills the width table from them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vel {

// Number of widths the font loaders return: codes 32..240.
constexpr int kDeviceFontWidths = 209;

// Character codings of a device font: those of CHACOD for X11 fonts; a BDF
// font stores ISO2 as kCodingBdfIso2, whose codes 191..240 are Unicode.
enum : int { kCodingStandard = 0, kCodingIso1 = 1, kCodingIso2 = 2, kCodingBdfIso2 = 3 };

// The font code of a library character code (InternalCharacterCode) under a
// coding: codes below 127 stay, the letters above map into ISO-8859-1,
// ISO-8859-2 or Unicode; anything not covered becomes the blank (32).
int fontCodeOf(int coding, int code);
// The same with the coding of the font selected last.
int qqgiso(int code);
// Makes a coding the one qqgiso uses; the font loaders call it on success.
void setDeviceFontCoding(int coding);

// --- X11 fonts ---------------------------------------------------------

// Loads an X11 font: the XLFD name is start, "-", the size and rotation
// matrix, "-0" and end, where start and end each hold six '-'. The widths of
// the unrotated font come back in widths. error 0, 1 the server has no such
// font (the previous font stays in force), 2 a malformed name.
void QQWFNT(const char* start, const char* end, int size, int angle, int16_t* widths, int coding, int& error);
// Draws one character of the X11 font with its baseline start at (x, y).
void QQWCHA(int code, int x, int y);
// The matrix field of the XLFD name for a size and angle, as QQWFNT asks for
// it ("[d c ~c d]", '-' written as '~').
std::string x11FontMatrix(int size, int angle);
// Frees the loaded X11 font: a window open forgets it, and the display
// connection must not be closed with it still held.
void releaseWindowFont();

// --- BDF bitmap fonts --------------------------------------------------

struct BdfCharacter {
  int width = 0, height = 0, xOffset = 0, yOffset = 0;  // BBX
  int dwidthX = 0, dwidthY = 0;                         // DWIDTH
  int encoding = -1;                                    // ENCODING
  std::string bitmap;  // the hexadecimal lines, each followed by '\n'
};

struct BdfFont {
  int pointSize = 0, xResolution = 0, yResolution = 0;        // SIZE
  int boxWidth = 0, boxHeight = 0, boxXOffset = 0, boxYOffset = 0;  // FONTBOUNDINGBOX
  int characterCount = 0;                                      // CHARS
  std::vector<BdfCharacter> characters;                        // in file order
  // The first character of each encoding below kIndexed, -1 for none.
  static constexpr int kIndexed = 512;
  int32_t first[kIndexed];
  BdfFont() { std::fill(std::begin(first), std::end(first), -1); }
  // The character drawn for a font code: the first with that encoding, else
  // the 33rd of the file, else none.
  const BdfCharacter* find(int encoding) const;
};

// Limits of what the reader accepts from a file; a file beyond them is not
// read (result 1): the character count of CHARS, the bitmap text of one
// character in bytes, and the BBX sizes and offsets in pixels.
constexpr int kBdfMaxCharacters = 65536;
constexpr int kBdfMaxBitmapBytes = 4096;
constexpr int kBdfMaxBox = 512;

// Reads a BDF file; on success the font becomes the current BDF font.
// Result 0, 1 the file cannot be opened or is not a readable BDF font, 2 no
// memory. A failed read leaves the current font as it was.
int qqgetbdf(const char* path);
// Reads a BDF file into a font record without touching the font table.
int readBdfFont(const char* path, std::unique_ptr<BdfFont>& font);

// Selects the BDF font of a family (1 complex, 2 simplex, 3 helvetica) for a
// height in pixels, reading it from the installation directory on first use.
// error 0, 1 family outside 1..3 or the file cannot be read, 2 no memory.
void QQBDF1(int family, int height, int16_t* widths, int coding, int& error);
// Draws one character of the current BDF font at the baseline point (x, y),
// rotated by angle degrees, into the window (device codes up to 100) or the
// virtual raster.
void QQBDF2(int code, int x, int y, int angle, int deviceCode);
// Sets one pixel of the window or raster in the current colour.
void qqbdfpix(int deviceCode, int x, int y);

// The widths (tenths of pixels) of the codes 32..240 in a font under a BDF
// coding: 10 x DWIDTH of the character with exactly that font code, else 0.
void bdfWidths(const BdfFont& font, int coding, int16_t* widths);
// The file name (without directory and ".bdf") of the BdfFontTable entry
// that QQBDF1 takes for a family and height; nullptr for a bad family.
const char* bdfFileName(int family, int height);
// The current BDF font, nullptr before the first one was read.
const BdfFont* currentBdfFont();

}  // namespace vel
