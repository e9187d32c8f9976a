/* Where dialogs appear on the screen, through the exported routines.
 *
 * usage: dialog_places SCENARIO [ARGS]
 *   tall N        a centred VERT dialog titled "Tall" of N labels and an OK
 *                 button below them
 *   wide          a centred dialog titled "Wide" whose widgets are as wide
 *                 as the screen
 *   pos X Y       a dialog titled "Pos" of one label and OK, at SWGPOS(X, Y)
 *   win X Y W H   the same dialog at SWGWIN(X, Y, W, H)
 *   nested        a dialog titled "Outer" at the bottom right corner of the
 *                 screen whose button opens the dialog "Inner", placed as
 *                 nested dialogs are
 *   msgbox N      a dialog titled "Box" whose button shows MSGBOX of N lines
 *   message N     DWGMSG of N lines, titled "Ask"
 *   file          DWGFIL, titled "Ask"
 * Lines starting with "=" report what the program saw. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define L(x) (int)strlen(x)

static char lines[4000];

/* N lines "Line 1|Line 2|...". */
static const char* some_lines(int n) {
  int i, at = 0;
  lines[0] = 0;
  for (i = 1; i <= n && at < (int)sizeof lines - 16; ++i) at += snprintf(lines + at, sizeof lines - at, "%sLine %d", i > 1 ? "|" : "", i);
  return lines;
}

static int box_lines = 0;

static void show_message(int* id, int* iray) {
  (void)id, (void)iray;
  some_lines(box_lines);
  MSGBOX(lines, L(lines));
  printf("= msgbox returned\n");
  fflush(stdout);
  SENDOK();
}

static void open_inner(int* id, int* iray) {
  int ip, ok;
  (void)id, (void)iray;
  SWGTIT("Inner", 5);
  WGINI("VERT", &ip, 4);
  WGLAB(&ip, "Inside", &ok, 6);
  WGOK(&ip, &ok);
  WGFIN();
  printf("= inner ended\n");
  fflush(stdout);
}

static int small_dialog(const char* title) {
  int ip, id;
  SWGTIT(title, L(title));
  WGINI("VERT", &ip, 4);
  WGLAB(&ip, "Label", &id, 5);
  WGOK(&ip, &id);
  return ip;
}

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "tall";
  int ip, id, i, n = argc > 2 ? atoi(argv[2]) : 1;
  static int array[2] = {0, 0};

  if (strcmp(scenario, "tall") == 0) {
    char text[20];
    SWGOPT("CENT", "POSI", 4, 4);
    SWGTIT("Tall", 4);
    WGINI("VERT", &ip, 4);
    for (i = 1; i <= n; ++i) {
      snprintf(text, sizeof text, "Label %d", i);
      WGLAB(&ip, text, &id, L(text));
    }
    WGOK(&ip, &id);
    WGFIN();
  } else if (strcmp(scenario, "wide") == 0) {
    int full = -100;
    SWGOPT("CENT", "POSI", 4, 4);
    SWGWTH(&full);
    small_dialog("Wide");
    WGFIN();
  } else if (strcmp(scenario, "pos") == 0 && argc > 3) {
    int x = atoi(argv[2]), y = atoi(argv[3]);
    SWGPOS(&x, &y);
    small_dialog("Pos");
    WGFIN();
  } else if (strcmp(scenario, "win") == 0 && argc > 5) {
    int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
    SWGWIN(&x, &y, &w, &h);
    small_dialog("Pos");
    WGFIN();
  } else if (strcmp(scenario, "nested") == 0) {
    int x = 100000, y = 100000;
    SWGPOS(&x, &y);
    SWGTIT("Outer", 5);
    WGINI("VERT", &ip, 4);
    WGPBUT(&ip, "Open", &id, 4);
    SWGCB(&id, (vel_routine)open_inner, array);
    WGOK(&ip, &id);
    WGFIN();
  } else if (strcmp(scenario, "msgbox") == 0) {
    box_lines = n;
    SWGTIT("Box", 3);
    WGINI("VERT", &ip, 4);
    WGPBUT(&ip, "Show", &id, 4);
    SWGCB(&id, (vel_routine)show_message, array);
    WGFIN();
  } else if (strcmp(scenario, "message") == 0) {
    SWGTIT("Ask", 3);
    some_lines(n);
    DWGMSG(lines, L(lines));
  } else if (strcmp(scenario, "file") == 0) {
    char fil[20];
    memset(fil, ' ', sizeof fil);
    memcpy(fil, "in.dat", 6);
    SWGTIT("Ask", 3);
    DWGFIL("File", fil, "*.dat", 4, (int)sizeof fil, 5);
  }
  printf("= ended\n");
  return 0;
}
