/* The window routines of the interface: further windows, their checks and
 * titles, the size asked for by WINDOW, and the questions about the screen.
 *
 * usage: winroutines MODE
 *   open     XWIN: opens window 2, waits for a line on standard input, then
 *            the refused calls (OPNWIN 1, CLSWIN 1 and 3), closes window 2
 *   portrait the same on a portrait page (PAGMOD "PORT")
 *   window   WINDOW(10, 10, 5000, 5000), then waits for a line
 *   png      OPNWIN on a PNG device
 *   screen   GETDSP, GETSCR and GETBPP before VELINI */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void hold(const char* what) {
  char text[8];
  printf("%s\n", what);
  fflush(stdout);
  if (!fgets(text, sizeof text, stdin)) return;
}

static void call1(void (*f)(int*), int n) { f(&n); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "open";
  if (strcmp(mode, "screen") == 0) {
    char dsp[4];
    int w = -1, h = -1, bpp = -1;
    GETDSP(dsp, 4);
    GETSCR(&w, &h);
    GETBPP(&bpp);
    printf("%.4s %d %d %d\n", dsp, w, h, bpp);
    return 0;
  }
  if (strcmp(mode, "portrait") == 0) PAGMOD("PORT", 4);
  if (strcmp(mode, "window") == 0) {
    int x = 10, y = 10, w = 5000, h = 5000;
    WINDOW(&x, &y, &w, &h);
  }
  METAFL(strcmp(mode, "png") == 0 ? "PNG" : "XWIN", strcmp(mode, "png") == 0 ? 3 : 4);
  SETFIL("w.png", 5);
  VELINI();
  if (strcmp(mode, "png") == 0) {
    call1(OPNWIN, 2);
    VELFIN();
    return 0;
  }
  WINMOD("NONE", 4);
  if (strcmp(mode, "window") == 0) {
    hold("window");
    VELFIN();
    return 0;
  }
  call1(OPNWIN, 2);
  int id = 0, x, y, w, h;
  WINID(&id);
  GETWIN(&x, &y, &w, &h);
  printf("window %d %d %d %d %d\n", id, x, y, w, h);
  hold("opened");
  call1(OPNWIN, 1);
  call1(CLSWIN, 1);
  call1(CLSWIN, 3);
  call1(SELWIN, 1);
  WINID(&id);
  printf("current %d\n", id);
  call1(CLSWIN, 2);
  hold("closed");
  VELFIN();
  return 0;
}
