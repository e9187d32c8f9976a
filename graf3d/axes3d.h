// The axes of the 3-D axis box: what GRAF3D draws once the box and its
// projection stand. Either each axis lies flat on a box face (STAN), or it
// is drawn along a projected box edge with upright text (HORI, PARA, OTHE).
#pragma once

#include "control/types.h"

namespace vel {

// Public routines.
void LABL3D(FStr copt);
void FLAB3D();

// Draws the three box axes of the GRAF3D scaling (start, end, first label
// and step of X, Y and Z; exponents on logarithmic axes) with the label
// method of LABL3D.
void drawAxes3D(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
                real zor, real zstp);

// The axes on the box faces, chosen by the region of the eye around the box.
void GRFLAB(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
            real zor, real zstp);
// The axes along projected box edges.
void GRFLAB2(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
             real zor, real zstp);

// One projected axis of box axis iaxis (1 X, 2 Y, 3 Z): start, end, first
// label and step as GRAF3D got them, the name, the side (0/1) of ticks,
// labels and name, the scaling mode, the two fixed user coordinates of the
// edge, and the directions of the axis and of its partner axis on the page
// (radians, counter-clockwise, y upwards).
void QQAX3D(real a, real e, real or_, real step, FStr name, int iside, int iscale, real pos1, real pos2, real angle,
            real angle2, int iaxis);
void QQMR3D(real a, real e, real or_, real step, int minorLength, int majorLength, int tickCount, int iside,
            int iscale, int tickPosition, real pos1, real pos2, real angle, real angle2, int iaxis);
// The labels; extent receives their size across the axis.
void QQLB3D(real a, real e, real or_, real step, int iside, int iscale, int& extent, real pos1, real pos2, real angle,
            real angle2, int iaxis);
void QQNM3D(FStr name, real a, real e, int iside, int iscale, int extent, real pos1, real pos2, real angle,
            real angle2, int iaxis);

}  // namespace vel
