// The code maps of the device fonts: library character codes to the codes of
// an X11 font (ISO-8859-1 or ISO-8859-2) or of a BDF font (whose Latin-2
// letters are found under their Unicode code points).
#include "raster/device_fonts.h"

#include "control/process_state.h"

namespace vel {

namespace {

// Codes 127..190: the German and further Latin-1 letters in ISO-8859-1.
constexpr int16_t kLatin1[64] = {
    196, 214, 220, 228, 246, 252, 223, 197, 216, 198, 229, 248, 230, 209, 241, 199,
    231, 203, 207, 235, 239, 193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 192,
    200, 204, 210, 217, 224, 232, 236, 242, 249, 194, 202, 206, 212, 219, 226, 234,
    238, 244, 251, 195, 227, 213, 245, 221, 253, 255, 161, 191, 208, 240, 222, 254};

// Codes 127..240 in ISO-8859-2; the Latin-1 letters it lacks are blanks.
constexpr int16_t kLatin2[114] = {
    196, 214, 220, 228, 246, 252, 223, 32,  32,  32,  32,  32,  32,  32,  32,  199, 231, 203, 32,
    235, 32,  193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 32,  32,  32,  32,  32,  32,  32,
    32,  32,  32,  194, 202, 206, 212, 219, 226, 234, 238, 244, 251, 32,  32,  32,  32,  221, 253,
    32,  32,  32,  208, 240, 32,  32,  161, 163, 165, 166, 169, 170, 171, 172, 174, 175, 177, 179,
    181, 182, 185, 186, 187, 188, 190, 191, 192, 195, 197, 198, 200, 202, 204, 207, 209, 210, 213,
    216, 217, 219, 222, 224, 227, 229, 230, 232, 234, 236, 239, 241, 242, 245, 248, 249, 251, 254};

// Codes 191..240, the Latin-2 letters, as Unicode code points: the encodings
// of the BDF fonts.
constexpr int16_t kLatin2Unicode[50] = {
    260, 321, 317, 346, 352, 350, 356, 377, 381, 379, 261, 322, 318, 347, 353, 351, 357,
    378, 382, 380, 340, 258, 313, 262, 268, 280, 282, 270, 323, 327, 336, 344, 366, 368,
    354, 341, 259, 314, 263, 269, 281, 283, 271, 324, 328, 337, 345, 367, 369, 355};

int storedCoding = kCodingStandard;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { storedCoding = kCodingStandard; });

}  // namespace

int fontCodeOf(int coding, int code) {
  if (code >= 0 && code < 127) return code;
  if (code < 127 || code > 240) return 32;
  if (coding == kCodingIso2) return kLatin2[code - 127];
  if (code <= 190) return kLatin1[code - 127];
  return coding == kCodingBdfIso2 ? kLatin2Unicode[code - 191] : 32;
}

int qqgiso(int code) { return fontCodeOf(storedCoding, code); }

// Set by the font loaders (x11_fonts.cpp, bdf_fonts.cpp).
void setDeviceFontCoding(int coding) { storedCoding = coding; }

}  // namespace vel
