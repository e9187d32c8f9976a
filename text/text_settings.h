// The text settings that every plot starts from: height and angle, character
// shape and spacing, alphabets and control characters, fonts, formula mode,
// number format and plot symbols.
#pragma once

#include "control/types.h"

namespace vel {

// One alphabet of the loaded font in the font store (slots 1..6: standard,
// Greek, mathematical, italic, script, Cyrillic).
struct AlphabetSlot {
  int firstRecord;       // record word of the alphabet's first record, 1-based
  int firstPoint;        // store point that the alphabet's records call point 1
  int characterCount;    // character positions, blank included (position = code - 31)
  int gridWidth;         // grid units across that map to height - 1 plot units
  int gridHeight;        // grid units up that map to height - 1 plot units
  real defaultSpacing;   // gap after each character, fraction of the height
  int fullCharacterSet;  // 1: records for the whole code range in code order
};

// The scaling of the alphabet last prepared for drawing; alphabet 0 is empty.
struct AlphabetCache {
  int alphabet;     // AlphabetCode the values belong to
  real scaleX;      // plot units per grid unit across
  real scaleY;      // plot units per grid unit up
  real gap;         // space after each character in plot units
  int firstRecord;  // those of the slot
  int firstPoint;
};

struct TextSettingFields {
  int characterHeight;           // character height in plot units (HEIGHT)
  int textAngle;                 // text angle in degrees, counter-clockwise (ANGLE)
  real textAngleCos;             // cosine of the text angle
  real textAngleSin;             // sine of the text angle
  real characterSlant;           // tangent of the character slant (CHAANG)
  real characterSpacing;         // extra spacing as a fraction of the height (CHASPC)
  real characterWidthFactor;     // width factor of characters (CHAWTH)
  int fixedSpacingOn;            // 1 after FIXSPC
  real fixedSpacingFactor;       // cell of fixed spacing in character cells (FIXSPC)
  real italicShear;              // tan(90 - italic angle) (IANGLE)
  real lineSpacingFactor;        // distance of text lines in character heights (LINESP)
  int textJustificationMode;     // 0 LEFT, 1 CENT, 2 RIGH (TXTJUS)
  int messageFrameThickness;     // frame around strings in plot units, 0 none (FRMESS)
  int characterFillOn;           // 1: outline characters are filled (SHDCHA)
  int characterBoxOn;            // switch of CHABOX
  int italicShearOn;             // 1 while the current character is drawn sheared as an italic
  int substituteFontOn;          // 1 while a substitute PostScript font stands in for an alphabet
  char controlCharacters[5];     // the EXP, IND, RES, LEG and TEX characters (SETMIX, NEWMIX)
  int controlCharactersOn;       // 1: EXP, IND and RES act in strings (MIXALF)
  int shiftCharactersOn;         // 1: the language shift characters act (EUSHFT)
  int baseAlphabet;              // AlphabetCode of the base alphabet (BASALF)
  int currentAlphabet;           // AlphabetCode of the alphabet in use
  int mixedAlphabets[6];         // AlphabetCode of mixed alphabets 1..6, 0 not defined (SMXALF)
  int mixedAlphabetsOn;          // 1 once a mixed alphabet is defined
  int mixedShiftInCharacters[6]; // character code that enters mixed alphabet 1..6
  int mixedShiftOutCharacters[6];// character code that leaves it
  int shiftCharacters[7];        // GERM, DANI, SPAN, FREN, ACUT, GRAV, CIRC shift characters, 0 none (EUSHFT)
  int characterCoding;           // CharacterCoding: 0 STAN, 1 ISO1, 2 ISO2 (CHACOD); never reset
  int strokeFontKind;            // FontKind of the loaded stroke font
  int fontMode;                  // FontMode: 0 stroke font, 1 PostScript, 2 X11, 3 bitmap
  int fontStoreCounters[3];      // points used, alphabets loaded, record words used
  AlphabetSlot alphabetSlots[6]; // the alphabets of the loaded font
  int blankWidth;                // advance of the blank in grid units of the loaded font
  real fixedCellFactor;          // character cell of fixed spacing, in heights - 1
  AlphabetCache alphabetCache;   // the engine's per-alphabet scaling
  int postScriptMode;            // 0 NONE, 1 GREE, 2 ITAL, 3 BOTH (PSMODE)
  int texModeOn;                 // 1 after TEXMOD ("ON")
  int texLimitsOn;               // 1: limits above and below big operators (TEXOPT "LIMI")
  int texItalicOn;               // 1: letters in math mode are italic (TEXOPT "ITAL")
  int numberFormatMode;          // 0 FLOA, 1 EXP, 2 FEXP, 3 LOG (NUMFMT)
  char numberModeCharacters[4];  // decimal, grouping, sign and equal-width characters (NUMODE)
  int symbolSize;                // size of plot symbols in plot units (HSYMBL)
  real symbolAngle;              // rotation of plot symbols in degrees (SYMROT)
  int userSymbolNumber;          // symbol number of the user symbol (MYSYMB)
};

// Restores the text settings of a new plot, except height and angle.
void resetTextSettings();

// HEIGHT and ANGLE after their checks: the height (plot units) of later texts,
// with the alphabet scaling forgotten and a device font told; the text angle
// (degrees) with its cosine and sine. The string routines change the height
// inside a string through setCharacterHeight, whose value is always in range.
void setCharacterHeight(int height);
void setTextAngle(int angle);

// The public text settings.
void HEIGHT(int nh);
void ANGLE(int nang);
void CHAANG(real xang);
void CHASPC(real xspc);
void CHAWTH(real xwth);
void FIXSPC(real xfac);
void IANGLE(int nang);
void LINESP(real xfac);
void TXTJUS(FStr cjus);
void FRMESS(int nfrm);
void CHABOX();
void SHDCHA();
void GETANG(int& nang);
void GETHGT(int& nh);

}  // namespace vel
