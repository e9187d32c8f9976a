// The edges by which the raster file's driver keeps fills off the lines
// along the frame of an axis system on a 3-D plane.
#pragma once

namespace vel {

// On a 3-D plane the frame of an axis system lands slanted, and no
// rectangle of pixels keeps a fill off its lines: there the raster file's
// driver keeps off the pixels that a line along a side of the frame's image
// rounds to, as its rectangle keeps off the frame's own pixels on the page.
// A pixel (x, y) is drawn only where a x + b y > c for each of the n edges,
// which lie along the sides (kEdgeTop ...) of the frame. An edge with a
// reach takes the pixels between two planes that meet there: a row or a
// column that comes within one pixel of a x + b y <= c + reach is drawn
// on to the edge. `left` tells the sides where the fills keep off pixels
// that no line of the axis system holds.
struct PixelClipEdge {
  long long a, b, c, reach;
};
struct PixelClipEdges {
  int n, sides, left;
  PixelClipEdge edge[4];
};
extern PixelClipEdges pixelClipEdges;

}  // namespace vel
