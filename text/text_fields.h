// State of the text routines: the string being drawn or measured, the
// character engine's per-string copies of the settings, the device font, and
// settings of the text routines that other subsystems read.
#pragma once

#include "control/types.h"

namespace vel {

constexpr int kStringBufferLength = 256;  // longer strings are cut
constexpr int kSavedPositions = 20;       // tab positions of the instruction alphabet
constexpr int kOutlineBufferPoints = 200; // page points of one outline character
constexpr int kInstructionBufferLength = 20;

struct TextFields {
  int postScriptOriginOn;     // 1 after HWORIG
  int postScriptOrigin[2];    // HWORIG origin in plot units
  int userSymbolPointCount;
  int hardwareFontSystem;     // 2: the X11 font interface

  // The string being drawn or measured.
  char stringBuffer[kStringBufferLength];  // as given, after the language shifts
  int lengthModeOn;           // 1 while measuring: nothing is drawn
  real textPositionX;         // baseline point where the next character starts
  real textPositionY;         //   (plot units, origin included, y downwards)
  real stringStartX;          // baseline start of the string
  real stringStartY;
  int stringStartHeight;      // height and colour at string start, restored at its end
  int stringStartColour;
  real savedPositions[kSavedPositions];  // tab distances from the string start

  // Per-string copies of the settings, changed inside a string by the
  // instruction alphabet.
  real stringSlant;           // tangent of the slant
  real stringSpacing;         // extra spacing, fraction of the height
  real stringWidthFactor;
  int stringFixedSpacingOn;
  real stringFixedFactor;
  int stringFontNumber;       // PostScript font number at string start
  int lastFallback;           // last reduced-alphabet lookup: 1 from slot 1, 0 found, -1 none yet
  real baselineOffset;        // the baseline is lifted by their sum (plot units)
  real baselineShift;

  // Alphabet state of the string.
  int stringBaseAlphabet;     // base alphabet at string start (the instruction M changes it)
  int mixedAlphabetActive;    // 1 inside a mixed alphabet
  int awaitedShiftOut;        // shift-out character of the mixed alphabet entered
  char instructionBuffer[kInstructionBufferLength];  // the instruction being collected
  int instructionLength;
  int instructionLetterSeen;  // 1 once a command letter was collected

  // The outline character being drawn: its contours joined into one polygon.
  real outlineBufferX[kOutlineBufferPoints];
  real outlineBufferY[kOutlineBufferPoints];

  // The device font (PostScript, X11 or bitmap font), when one is selected.
  char fontName[80];          // selected font name (for PostScript files the re-encoded name)
  char fontCharset[80];       // character-set argument of X11FNT
  char baseFontName[80];      // the font name at string start, without "-German"
  int postScriptFontNumber;   // font number - 1
  int postScriptAscender;     // ascender in 1/1000 of the font size
  int widthTable[256];        // WidthTable: entry i for code i + 31
};

}  // namespace vel
