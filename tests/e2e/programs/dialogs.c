/* Dialogs through the exported routines, in terminal and window mode.
 *
 * usage: dialogs SCENARIO
 *   terminal   every creator's question in terminal mode (SWGMOD "ASCI"),
 *              then the values the queries return
 *   auto       the same dialog in mode AUTO (without a display: terminal)
 *   xwin       mode XWIN: a dialog that needs the display
 *   layout     a VERT dialog titled "Layout" with three labels; ends with OK
 *   callback   a push button whose routine gets the ID and an array and
 *              calls SENDOK; a toggle whose routine gets the ID alone
 *   nested     a push button that opens a second dialog with an OK button
 *   box        a box of three buttons whose routine gets the box's ID
 *   msgbox     a push button that shows MSGBOX("Line 1|Line 2")
 *   quit       during a PostScript plot, a command button that writes the
 *              file cmd.txt and a Quit button
 *   drawplot   a line drawn into a draw widget, the dialog ended, then a
 *              line in a window of the window output
 * Lines starting with "=" report what the program saw. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define L(x) (int)strlen(x)

static char* trim(char* s) {
  size_t n = strlen(s);
  while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
  return s;
}

static void report_values(int toggle, int text, int ltext, int file, int scale, int list, int dlist, int box) {
  int b, l, dl, bx;
  vel_real x;
  char t[100], lt[100], f[100];
  GWGBUT(&toggle, &b);
  GWGTXT(&text, t, (int)sizeof t - 1);
  GWGTXT(&ltext, lt, (int)sizeof lt - 1);
  GWGFIL(&file, f, (int)sizeof f - 1);
  GWGSCL(&scale, &x);
  GWGLIS(&list, &l);
  GWGLIS(&dlist, &dl);
  GWGBOX(&box, &bx);
  t[sizeof t - 1] = lt[sizeof lt - 1] = f[sizeof f - 1] = 0;
  printf("= toggle %d text [%s] ltext [%s] file [%s] scale %.3f list %d dlist %d box %d\n", b, trim(t), trim(lt),
         trim(f), (double)x, l, dl, bx);
}

static void terminal_dialog(const char* mode) {
  int ip, id[8], zero = 0, one = 1, two = 2, three = 3, fifty = 50;
  vel_real lo = 0, hi = 1, val = (vel_real)0.5;
  SWGMOD(mode, L(mode));
  WGINI("VERT", &ip, 4);
  printf("= main %d\n", ip);
  WGLAB(&ip, "Settings", &id[0], 8);
  WGBUT(&ip, "Grid", &one, &id[0], 4);
  WGTXT(&ip, "abc", &id[1], 3);
  WGLTXT(&ip, "Name", "", &fifty, &id[2], 4, 0);
  WGFIL(&ip, "Open", "in.dat", "*.dat", &id[3], 4, 6, 5);
  WGSCL(&ip, "Size", &lo, &hi, &val, &two, &id[4], 4);
  WGLIS(&ip, "A|B", &two, &id[5], 3);
  WGDLIS(&ip, "X|Y|Z", &zero, &id[6], 5);
  WGBOX(&ip, "P|Q|R", &three, &id[7], 5);
  WGFIN();
  report_values(id[0], id[1], id[2], id[3], id[4], id[5], id[6], id[7]);
}

/* Window scenarios */

static int array[2] = {7, 8};

static void press(int* id, int* iray) {
  printf("= push %d array %d %d\n", *id, iray[0], iray[1]);
  fflush(stdout);
  SENDOK();
}

static void toggled(int* id) {
  printf("= toggle %d\n", *id);
  fflush(stdout);
}

static void open_second(int* id, int* iray) {
  int ip, ok;
  (void)id, (void)iray;
  SWGTIT("Level 2", 7);
  WGINI("VERT", &ip, 4);
  WGOK(&ip, &ok);
  printf("= level 2 main %d ok %d\n", ip, ok);
  fflush(stdout);
  WGFIN();
  printf("= level 2 ended\n");
  fflush(stdout);
}

static void box_chosen(int* id, int* iray) {
  int sel;
  (void)iray;
  GWGBOX(id, &sel);
  printf("= box %d selected %d\n", *id, sel);
  fflush(stdout);
  SENDOK();
}

static void show_message(int* id, int* iray) {
  (void)id, (void)iray;
  MSGBOX("Line 1|Line 2", 13);
  printf("= msgbox returned\n");
  fflush(stdout);
  SENDOK();
}

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "terminal";
  int ip, id, id2;

  if (strcmp(scenario, "terminal") == 0 || strcmp(scenario, "auto") == 0) {
    terminal_dialog(strcmp(scenario, "terminal") == 0 ? "ASCI" : "AUTO");
    return 0;
  }
  if (strcmp(scenario, "xwin") == 0) SWGMOD("XWIN", 4);

  if (strcmp(scenario, "layout") == 0 || strcmp(scenario, "xwin") == 0) {
    SWGTIT("Layout", 6);
    WGINI("VERT", &ip, 4);
    WGLAB(&ip, "First", &id, 5);
    WGLAB(&ip, "Second", &id, 6);
    WGLAB(&ip, "Third", &id, 5);
    WGFIN();
  } else if (strcmp(scenario, "callback") == 0) {
    SWGTIT("Callback", 8);
    int off = 0;
    WGINI("HORI", &ip, 4);
    WGBUT(&ip, "Toggle", &off, &id2, 6);
    SWGCBK(&id2, (vel_routine)toggled);
    WGPBUT(&ip, "Press", &id, 5);
    SWGCB(&id, (vel_routine)press, array);
    WGFIN();
  } else if (strcmp(scenario, "nested") == 0) {
    SWGTIT("Level 1", 7);
    WGINI("VERT", &ip, 4);
    WGPBUT(&ip, "Open", &id, 4);
    SWGCB(&id, (vel_routine)open_second, array);
    WGOK(&ip, &id2);
    WGFIN();
  } else if (strcmp(scenario, "box") == 0) {
    int sel = 1;
    SWGTIT("Box", 3);
    WGINI("VERT", &ip, 4);
    WGBOX(&ip, "One|Two|Three", &sel, &id, 13);
    SWGCB(&id, (vel_routine)box_chosen, array);
    printf("= box id %d\n", id);
    fflush(stdout);
    WGFIN();
  } else if (strcmp(scenario, "msgbox") == 0) {
    SWGTIT("Message", 7);
    WGINI("VERT", &ip, 4);
    WGPBUT(&ip, "Show", &id, 4);
    SWGCB(&id, (vel_routine)show_message, array);
    WGFIN();
  }
  else if (strcmp(scenario, "quit") == 0) {
    int x1 = 100, y1 = 100, x2 = 2000, y2 = 1500;
    METAFL("POST", 4);
    SETFIL("quit.ps", 7);
    VELINI();
    LINE(&x1, &y1, &x2, &y2);
    SWGTIT("Quit", 4);
    WGINI("HORI", &ip, 4);
    WGCMD(&ip, "Command", "echo ran > cmd.txt", &id, 7, 18);
    WGQUIT(&ip, &id2);
    WGFIN();
  }
  else if (strcmp(scenario, "drawplot") == 0) {
    int x1 = 100, y1 = 100, x2 = 2000, y2 = 1500;
    SWGTIT("Draw", 4);
    WGINI("VERT", &ip, 4);
    WGDRAW(&ip, &id);
    REAWGT();
    METAFL("XWIN", 4);
    SETXID(&id, "WIDG", 4);
    VELINI();
    WINMOD("NONE", 4);
    LINE(&x1, &y1, &x2, &y2);
    VELFIN();
    SENDOK();
    WGFIN();
    printf("= dialog ended\n");
    fflush(stdout);
    METAFL("XWIN", 4);
    VELINI();
    WINMOD("NONE", 4);
    LINE(&x1, &y1, &x2, &y2);
    VELFIN();
  }
  printf("= ended\n");
  return 0;
}
