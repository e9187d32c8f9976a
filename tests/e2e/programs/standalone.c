/* Stand-alone dialogs and the settings' own messages through the exported
 * routines.
 *
 * usage: standalone SCENARIO
 *   refusal    DWGMSG between WGINI and WGFIN and after it (terminal mode)
 *   terminal   DWGBUT, DWGTXT, DWGLIS and DWGFIL asked on the terminal
 *   setters    the lines of SWGCLR and SWGWTH that the bindings write
 *   xwin       DWGMSG in mode XWIN (needs the display)
 *   message, question, file, list, text
 *              one dialog on the display, titled "Ask"; the answer is
 *              printed when it returns
 * Lines starting with "=" report what the program saw. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define L(x) (int)strlen(x)

static void print_field(const char* name, const char* s, int n) {
  printf("= %s [%.*s]\n", name, n, s);
}

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "terminal";
  char txt[10], fil[20];
  int ival, isel, ip;

  if (strcmp(scenario, "refusal") == 0) {
    SWGMOD("ASCI", 4);
    WGINI("VERT", &ip, 4);
    DWGMSG("Hello", 5);
    WGFIN();
    DWGMSG("Line 1|Line 2", 13);
  } else if (strcmp(scenario, "terminal") == 0) {
    SWGMOD("ASCI", 4);
    ival = 0;
    DWGBUT("Go on?", &ival, 6);
    printf("= but %d\n", ival);
    memset(txt, ' ', sizeof txt);
    memcpy(txt, "abc", 3);
    DWGTXT("Name", txt, 4, (int)sizeof txt);
    print_field("txt", txt, (int)sizeof txt);
    isel = 5;
    DWGLIS("Pick", "A|B|C", &isel, 4, 5);
    printf("= lis %d\n", isel);
    memset(fil, ' ', sizeof fil);
    memcpy(fil, "in.dat", 6);
    DWGFIL("File", fil, "*.dat", 4, (int)sizeof fil, 5);
    print_field("fil", fil, (int)sizeof fil);
  } else if (strcmp(scenario, "setters") == 0) {
    vel_real r = (vel_real)-0.00002, z = 0;
    int w0 = 0, w1 = -100;
    SWGCLR(&r, &z, &z, "BACK", 4);
    SWGWTH(&w0);
    SWGWTH(&w1);
  } else {
    int window = 1;
    if (strcmp(scenario, "xwin") == 0) SWGMOD("XWIN", 4);
    SWGTIT("Ask", 3);
    if (strcmp(scenario, "message") == 0 || strcmp(scenario, "xwin") == 0) {
      DWGMSG("Line 1|Line 2", 13);
    } else if (strcmp(scenario, "question") == 0) {
      ival = 7;
      DWGBUT("Go on?", &ival, 6);
      printf("= but %d\n", ival);
    } else if (strcmp(scenario, "file") == 0) {
      memset(fil, ' ', sizeof fil);
      memcpy(fil, "in.dat", 6);
      DWGFIL("File", fil, "*.dat", 4, (int)sizeof fil, 5);
      print_field("fil", fil, (int)sizeof fil);
    } else if (strcmp(scenario, "list") == 0) {
      char items[400];
      char item[151];
      memset(item, 'x', 150);
      item[150] = 0;
      snprintf(items, sizeof items, "Short|%s|Other", item);
      isel = 1;
      DWGLIS("Pick", items, &isel, 4, L(items));
      printf("= lis %d\n", isel);
    } else if (strcmp(scenario, "text") == 0) {
      memset(txt, ' ', sizeof txt);
      memcpy(txt, "abc", 3);
      DWGTXT("Name", txt, 4, (int)sizeof txt);
      print_field("txt", txt, (int)sizeof txt);
    } else {
      window = 0;
    }
    if (window) printf("= returned\n");
  }
  printf("= ended\n");
  return 0;
}
