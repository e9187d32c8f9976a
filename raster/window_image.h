// The client-side copy of the current window that pixel access works on:
// fetched by QQWIMG, written and read by the pixel and span routines, and put
// back into the window by QQWIMG. One at a time.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace vel {

struct WindowImage {
  XImage* image = nullptr;  // held between a fetch and a put-back
  int bgr = 0;              // 1 once a true-colour image had red in its lowest byte
};
extern WindowImage windowImage;

// Pixel values of the image. Images of 8, 16, 24 and 32 bits per pixel are
// read and written in place, others through Xlib's functions; positions
// outside the image read as 0 and are not written.
unsigned long imagePixel(const XImage* im, int x, int y);
void setImagePixel(XImage* im, int x, int y, unsigned long pixel);

// The pixel value of r, g, b and of a colour index on the window, and back.
unsigned long windowPixelOfRgb(int r, int g, int b);
unsigned long windowPixelOfIndex(int index);
void windowRgbOfPixel(unsigned long pixel, unsigned char* rgb);
int windowIndexOfPixel(unsigned long pixel);

}  // namespace vel
