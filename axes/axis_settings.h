// The settings of two-dimensional axis systems that every plot starts from:
// per-axis tick, label and name settings, date labels, titles, legends, the
// axis-system options and the label settings of contours.
#pragma once

#include "control/types.h"

namespace vel {

struct AxisSettingFields {
  // Per-axis settings, X, Y and Z.
  int scalingModes[3];           // 0 linear, 1 logarithmic (SCALE, AXSSCL)
  int autoScalingFlags[3];       // 1 while SETSCL stored a data range for the axis
  real autoScaleMinima[3];       // the stored data range of SETSCL
  real autoScaleMaxima[3];
  int tickCounts[3];             // tick intervals per label interval, 0 no ticks (TICKS)
  int tickPositionModes[3];      // 0 LABE, 1 REVE, 2 CENT (TICPOS)
  int axisLineSwitches[3];       // 1 draw the axis line, 0 after NOLINE
  int labelTypes[3];             // LabelType, 0 no labels (LABELS)
  int labelClasses[3];           // LabelClass: 0 numbers, 1 times, 2 map degrees, 3 dates
  int exponentLabelFlags[3];     // 1 for EXP and CLOG labels
  int logLabelForms[3];          // 1 power of ten, 2 the value, 3 the exponent
  int labelDigits[3];            // decimals of number labels, -1 integers (LABDIG)
  int labelDistances[3];         // distance of labels from the ticks, plot units (LABDIS)
  int labelPositionModes[3];     // 0 TICK, 1 CENT, 2 SHIF (LABPOS)
  int labelDirectionModes[3];    // 0 horizontal, 1 vertical, 2 turned by 270 degrees (LABTYP)
  int labelJustModes[3];         // 0 AUTO, 1 LEFT, 2 RIGH, 3 OUTW, 4 INWA (LABJUS)
  int axisEndModes[3];           // AxisEndMode: which labels at the axis ends are drawn (AXENDS)
  int nameDistances[3];          // distance of the name from the labels, plot units (NAMDIS)
  int nameJustModes[3];          // 0 CENT, 1 LEFT, 2 RIGH (NAMJUS)
  char axisNames[3][132];        // axis names, blank for none (NAME)
  char userLabels[3][20][32];    // the texts of MYLAB labels
  int userLabelCounts[3];        // highest MYLAB slot defined
  int axisColoursX[4];           // colours of line, ticks, labels and name, -1 current (AXCLRS)
  int axisColoursY[4];
  int axisColoursZ[4];

  // Date labels, X, Y and Z (LABMOD, TICMOD).
  int dateDayForms[3];           // 0 NAME, 1 SHOR, 2 NONE, 3 FULL, 4 LONG
  int dateMonthForms[3];         // 0 NAME, 1 SHOR, 2 NONE, 3 FULL, 4 LONG, 5 TINY
  int dateYearForms[3];          // 0 FULL, 1 SHOR, 2 NONE
  int dateOrderForms[3];         // 0 DMY, 1 DYM, 2 MDY, 3 MYD, 4 YDM, 5 YMD
  int dateLanguages[3];          // 0 ENGL, 1 GERM
  int dateCaseModes[3];          // 0 NONE, 1 UPPE
  int dateSeparators[3];         // character code of the separator
  int dateLabelStepModes[3];     // 0 DAYS, 1 MONT, 2 QUAR, 3 HALF, 4 YEAR, 5 DMON
  int dateTickModes[3];          // DateTickMode, 0 NONE

  // Settings common to all axes.
  int majorTickLength;           // plot units (TICLEN)
  int minorTickLength;
  int logTickMode;               // 0 AUTO, 1 FULL (LOGTIC)
  int nameHeight;                // character height of axis names (HNAME)
  int reversedYNameOn;           // 1 after RVYNAM
  int rightJustifiedLabelsOn;    // 1 after RGTLAB
  int timeOptionOn;              // 1 after TIMOPT
  int timeLabelForm;             // form of time labels
  int mapLabelForm;              // form of map labels
  int polarLabelOption;          // label option of polar axes
  real scriptShiftFactor;        // raise of exponents in character heights (SETBAS)
  real scriptSizeFactor;         // size of exponents in character heights (SETEXP)

  // The axis system.
  int axisTypeMode;              // 0 RECT, 1 CROS (AXSTYP)
  int userOriginSetOn;           // 1 after AXSORG, 0 after AXSPOS
  int centringState;             // 0 none, 1 CENTER requested, 2 centred
  int noAxesOn;                  // 1 after NOGRAF: scaling only, no axes
  int twoAxesOnlyOn;             // 1 after AX2GRF
  int axisSideModes[4];          // AxisSideMode of bottom, right, top and left (SETGRF)
  int graceMargin;               // widening of the axis clipping window, plot units (GRACE)
  int axisBackgroundColour;      // fill colour of the axis rectangle, -1 none (AXSBGD)
  int frameColour;               // colour of frames, -1 current (FRMCLR)
  int polarZeroMode;             // where angle 0 lies: 0 RIGH, 1 TOP, 2 LEFT, 3 BOTT (POLMOD)
  int polarDirectionMode;        // 0 ANTI, 1 CLOC (POLMOD)

  // Titles.
  char titleLines[4][132];       // title lines 1..4, blank lines are not drawn (TITLIN)
  char titleUnderlineFlags[4];   // '1' the title line is underlined, '0' not (TITLIN)
  int titleHeight;               // character height of titles, 0 the current height (HTITLE)
  int titleJustifyMode;          // 0 CENT, 1 LEFT, 2 RIGH (TITJUS)
  int titlePositionMode;         // 0 ABOV, 1 BELO (TITPOS)
  int titleShift;                // upward shift of the title lines (VKYTIT)

  // Legends.
  int legendEntryCount;          // highest legend entry recorded in the axis system
  int legendColourOn;            // 1: legend texts in their entries' colours (LEGCLR)
  int multiLineLegendOn;         // 1: legend lines split at the LEG character (MIXLEG)
  int legendPatternOn;           // 1: the item being plotted records a pattern sample
  int legendLineCount;           // lines of the legend buffer, 1..30 (LEGINI)
  int legendLineLength;          // characters per legend line, 1..80 (LEGINI)

  // Contour labels.
  int contourLabelMode;          // 0 no labels, 1 labels (LABELS "CON")
  int contourUserLabelsOn;       // 1: labels are the CONLAB text
  int contourLabelDigits;        // decimals of contour labels, -1 integers
  real contourLabelDistance;     // arc length between contour labels, plot units (LABDIS "CON")
  int contourLabelColour;        // colour of contour labels, -1 current (LABCLR "CON")
};

// Restores the axis settings of a new plot.
void resetAxisSettings();

// Thickness of frames in plot units (negative: inwards, 0: none).
void FRAME(int n);
// Colour of frames, -1 the current colour.
void FRMCLR(int colour);

}  // namespace vel
