// Isosurfaces W(x, y, z) = level of a function given on a rectilinear 3-D
// grid, cell by cell with the case table of iso_cases.h, drawn with the
// shading, mesh and lighting rules of the shaded surfaces.
#pragma once

#include "control/types.h"

namespace vel {

// Public routine.
void SURISO(real* xray, int nx, real* yray, int ny, real* zray, int nz, real* wmat,
            real wlev);

// 0 when a(0..n-1) is strictly increasing or strictly decreasing, else 1
// after warning 101 (NaN is not monotonic).
int JQQCMO(const real* a, int n);
// Triangles of all cells of the grid, before cutting to the axis box.
long long JQQCU0(const real* xray, int nx, const real* yray, int ny, const real* zray, int nz, const real* wmat,
                 real wlev);
// Cuts a cell (corner coordinates and values, corner order of iso_cases.h)
// to the axis box; iout 1 when it lies outside.
void QQCUB0(real* x8, real* y8, real* z8, real* w8, int& iout);
// The point of level wlev on the edge p1-p2 (x, y, z of each, values w1, w2).
void QQCUB2(real x1, real y1, real z1, real w1, real x2, real y2, real z2, real w2, real wlev, real& x, real& y,
            real& z);
// Triangulates a cut cell: ntri triangles, vertices 3t..3t+2 of triangle t
// in xt, yt, zt (user coordinates); with lit, the lit colour of each vertex
// (normal from the corner gradients g8) in rt, gt, bt. countOnly returns
// ntri alone.
void QQCUB1(const real* x8, const real* y8, const real* z8, const real* w8, real wlev, bool countOnly,
            const real (*g8)[3], bool lit, real* xt, real* yt, real* zt, real* rt, real* gt, real* bt, int& ntri);
// The case of a cell: bit m-1 set for every corner m below the level,
// complemented when corner 8 is; 0..127.
int isoCase(const real* w8, real wlev);

}  // namespace vel
