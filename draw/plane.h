// Projection of 2-D drawing onto a plane in the 3-D axis system.
#pragma once

#include "control/types.h"

namespace vel {

// Replaces a plot point by the plot point of its image on the plane: the 2-D
// axis frame is mapped onto the plane, which is seen in central projection.
void PROJ3D(real& x, real& y);
// Whether the plot point (origin added) lands in front of the viewer of the
// plane, where its image is a point of the picture.
bool landsBeforeViewer(real x, real y);

// While 2-D drawing lands on a plane, the clipping rectangle is the
// rectangle of the 2-D plot: what is drawn there is clipped to its image, a
// convex polygon (the quadrilateral cut to the page), whose corners in order
// go to qx, qy (room for kPlaneWindowCorners). Returns their number; 0 when
// the flat rectangle clips: no plane is in force, the rectangle covers the
// page, or a corner does not lie in front of the viewer.
constexpr int kPlaneWindowCorners = 8;
int planeWindow(real* qx, real* qy);
// Whether the placed plot point (origin added) lies in that window.
bool insidePlaneWindow(const real* qx, const real* qy, int n, real x, real y);

}  // namespace vel
