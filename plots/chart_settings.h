// The settings of curves, bar graphs and pie charts that every plot starts
// from, and the value labels of bars and pies.
#pragma once

#include "control/types.h"

namespace vel {

struct ChartSettingFields {
  // Curves.
  int curveInterpolationMode;    // PolcrvMode: 0 LINE ... 7 FBARS (POLCRV)
  int curveCycleMode;            // attributes taken from the cycle: 0 NONE, 1 COLOR, 2 LINE, 3 BOTH (CHNCRV)
  int curvesPerChangeCount;      // curves per attribute group (INCCRV)
  int markerIncrement;           // 0 lines only, n > 0 a symbol on every n-th point, n < 0 symbols only (INCMRK)
  int maxSymbolNumber;           // largest built-in symbol number
  int curveGapsOn;               // 1 after GAPCRV
  int legendCurveNumber;         // number of the next curve legend entry
  int shadedCurveCount;          // SHDCRV calls in the current axis system
  int splineOrder;               // degree of the splines (SPLMOD)
  int splinePointCount;          // intervals of a drawn spline (SPLMOD)

  // Bar graphs.
  int barTypeMode;               // 0 VERT, 1 HORI, 2 3DVERT, 3 3DHORI (BARTYP)
  real barWidth;                 // > 0 fraction of the position spacing, < 0 plot units (BARWTH)
  int barWidthMode;              // 0 FIXED, 1 VARIABLE (BARMOD)
  int barGroupCount;             // bars per group (BARGRP)
  real barGroupGap;              // gap in a group: > 0 factor of a bar's width, <= 0 plot units (BARGRP; never reset)
  real barViewAngle;             // direction of the depth of 3-D bars, degrees (BAROPT)
  real barDepth;                 // depth of 3-D bars, plot units; below epsilon one bar width (BAROPT)
  int barColours[3];             // colours of front, side and end face, -1 current (BARCLR)
  int barBorderColour;           // colour of bar outlines (BARBOR)
  int barsFromAxisOn;            // 1: bars start at the value axis (BARPOS)
  int barsAtTicksOn;             // 1: bars at the label positions (BARPOS)
  int barCycleMode;              // attributes taken from the cycle: 0 NONE, 1 COLOR, 2 PATTERN, 3 BOTH (CHNBAR)
  int barSetCount;               // bar sets drawn in the current axis system

  // Pie charts.
  int pieTypeMode;               // 0 2D, 1 3D (PIETYP)
  real pieViewAngle;             // elevation of 3-D pies, degrees (PIEOPT)
  real pieHeightFactor;          // height of 3-D slices as a factor of the radius (PIEOPT)
  int pieCycleMode;              // attributes taken from the cycle: 0 NONE, 1 COLOR, 2 PATTERN, 3 BOTH (CHNPIE)
  int pieExplodeAllOn;           // 1: every segment is exploded (PIEEXP)
  int pieColourCount;            // segments coloured by the last PIECLR, 0 none
  int pieTopColours[30];         // top face (flat pies: whole segment) colour of segment i, -1 current (PIECLR)
  int pieSideColours[30];        // side wall colour of 3-D segment i, -1 current (PIECLR)
  int pieBorderColour;           // colour of segment outlines (PIEBOR)
  int pieVectorMode;             // 0 BROKEN, 1 STRAIGHT, 2 NONE (PIEVEC)
  int pieVectorPosition;         // arrow code of the label lines (PIEVEC)
  char pieLabelTexts[2][20];     // texts left and right of the value in segment labels (PIELAB)

  // Value labels of bars and pies.
  int barLabelMode;              // 0 NONE, 1 SECO, 2 FIRS, 3 MAXI, 4 MINI, 5 DELT, 6 POSI (LABELS "BAR")
  int barLabelPositionMode;      // along * 10 + across code of LABPOS "BAR", 0 AUTO
  int barLabelDigits;            // decimals of bar labels, -1 integers
  int barLabelColour;            // colour of bar labels, -1 current
  int pieLabelMode;              // 0 NONE, 1 PERC, 2 DATA, 3 BOTH (LABELS "PIE")
  int pieLabelPositionMode;      // 0 INTERNAL, 1 EXTERNAL, 2 ALIGNED (LABPOS "PIE")
  int pieLabelAlignMode;         // 0 CENT, 1 LEFT, 2 RIGH, 3 TYPS, 4 OUTW, 5 INWA (LABTYP "PIE")
  int pieDataDigits;             // decimals of data labels, -1 integers
  int piePercentDigits;          // decimals of percentage labels, -1 integers
  int pieLabelColour;            // colour of pie labels, -1 current
};

// Restores the curve, bar and pie settings of a new plot.
void resetChartSettings();

}  // namespace vel
