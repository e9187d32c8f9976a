// The depth-sort buffer: flat-shaded 3-D polygons are projected, kept with a
// depth key, and filled from the farthest to the nearest (the painter's
// method), so that they can be drawn on every device.
#pragma once

#include "control/types.h"

namespace vel {

// Opens the buffer for polygons of nvert (3 or 4) vertices, sized for nmax of
// them; it grows beyond that when needed. ierr 1 after warning 53 when memory
// is short. A buffer still open is released first.
void DBFINI(int nvert, int nmax, int& ierr);
// Projects the polygon of n (3 or 4) absolute points and stores it with the
// mean depth of its vertices as key, unless a vertex fails the 3-D clip test
// of the current clip mode. n = 5: the first four points are stored with
// z[4] as key, without a clip test.
void QQDS3D(const real* x, const real* y, const real* z, int n, int iclr);
// Sorts the stored polygons, fills them far to near, each outlined in the
// current colour at entry when the surface mesh is on (or as the surface
// that stored it asked), and frees the buffer. DBFINI first draws the faces
// that wait.
void DBFFIN(int nvert);

// Flat surfaces of one 3-D axis system share one depth order, whatever the
// number of calls: a surface opens the buffer with openSharedDepthSort,
// which keeps the faces still waiting from the surfaces before, and ends
// with keepDepthSorted instead of DBFFIN. The faces wait until another
// public routine runs (one that only sets colours or shading options lets
// them wait, as do the queries), or until DBFINI opens the buffer afresh.
void openSharedDepthSort(int nvert, int nmax, int& ierr);
// Marks the faces stored since they were opened with their outline colour
// (-1 none) and leaves them waiting.
void keepDepthSorted(int outline);
// Draws the waiting faces, if any, far to near, and frees the buffer.
void drawWaitingFaces();
// Held by a surface routine for the whole of its run: the routines it calls
// on its way leave the faces waiting. A surface that draws at once (smooth
// into the z-buffer) draws them first.
class SharedDepthSortCall {
 public:
  explicit SharedDepthSortCall(bool drawsAtOnce);
  ~SharedDepthSortCall();
  SharedDepthSortCall(const SharedDepthSortCall&) = delete;
  SharedDepthSortCall& operator=(const SharedDepthSortCall&) = delete;
};

// The store. op 0 allocates for nvert vertices and n polygons (iret 1 when
// memory is short), 1 frees, 2 sorts, 3 returns the number stored in iret.
void QQSINI(int op, int nvert, int n, int& iret);
// Appends one polygon of plot coordinates, each rounded half up to a whole
// plot unit. ierr 1 when it cannot be stored (no buffer, or no memory after
// warning 53); a polygon with a coordinate or key that is not finite is
// dropped.
void QQSPUT(const real* xs, const real* ys, real zkey, int iclr, int& ierr);
// After the sort, the polygon with the k-th largest key (k = 0 the
// farthest); ierr 1 when k is not below the number stored.
void QQSGET(real* xs, real* ys, int k, int& iclr, int& ierr);

// Reorders idx[0..n-1] (indices into keys) so that the keys ascend: a
// quicksort down to parts of 12, then one insertion pass.
void qquick(const real* keys, int* idx, int n);

}  // namespace vel
