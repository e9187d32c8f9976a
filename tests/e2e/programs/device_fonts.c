/* Text in device fonts: PostScript fonts in PostScript and PDF files, bitmap
 * fonts in a PNG file, an X11 font in a window; the warnings of the font
 * routines go to standard output.
 *
 * usage: device_fonts MODE
 *   ps     PostScript: Helvetica-Bold, then "A" at (100, 200) in Times-Roman,
 *          NLMESS of "AB" in Courier (printed), an unknown font, HWFONT and a
 *          refused X11FNT, then "HELLO" at (500, 1000)
 *   meta   the own metafile: PSFONT refused, HWFONT
 *   pdf    PDF: "Hello PDF" at (300, 400) in Times-Roman, then PSMODE("GREE")
 *          and "{abg}" in a mixed Greek alphabet at (300, 800)
 *   png    PNG: BMPFNT("COMP"), "HELLO" at (300, 600), height 60; then
 *          BMPFNT("XYZ") and WINFNT
 *   xwin   window: X11FNT of Times-Bold, "HELLO" at (300, 600), height 80
 *   turned DEV   the landscape page of DEV (PS, EPS or PDF): HWFONT, height
 *          80, "L" at (600, 600) at the angle 2147483647, then at (1400, 600)
 *          at the angle 127 */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void message(const char* s, int x, int y) { MESSAG(s, &x, &y, (int)strlen(s)); }
static void set_height(int h) { HEIGHT(&h); }
static void ps_font(const char* s) { PSFONT(s, (int)strlen(s)); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "ps";
  if (strcmp(mode, "ps") == 0) {
    METAFL("PS", 2);
    VELINI();
    ps_font("helvetica-bold");
    ps_font("Times-Roman");
    message("A", 100, 200);
    ps_font("Courier");
    printf("AB %d\n", NLMESS("AB", 2));
    ps_font("Foo");
    HWFONT();
    X11FNT("-*-Times-Bold-R-Normal-", "STAN", 23, 4);
    set_height(60);
    message("HELLO", 500, 1000);
    VELFIN();
  } else if (strcmp(mode, "meta") == 0) {
    METAFL("GKSM", 4);
    VELINI();
    ps_font("Times-Roman");
    HWFONT();
    printf("after HWFONT\n");
    VELFIN();
  } else if (strcmp(mode, "pdf") == 0) {
    int three = 3;
    METAFL("PDF", 3);
    VELINI();
    ps_font("Times-Roman");
    set_height(60);
    message("Hello PDF", 300, 400);
    PSMODE("GREE", 4);
    SMXALF("GREEK", "{", "}", &three, 5, 1, 1);
    message("x{abg}y", 300, 800);
    PSMODE("XYZ", 3);
    VELFIN();
  } else if (strcmp(mode, "png") == 0) {
    METAFL("PNG", 3);
    VELINI();
    set_height(60);
    BMPFNT("COMP", 4);
    message("HELLO", 300, 600);
    printf("HELLO %d\n", NLMESS("HELLO", 5));
    BMPFNT("XYZ", 3);
    WINFNT("Arial", 5);
    VELFIN();
  } else if (strcmp(mode, "turned") == 0 && argc > 2) {
    int degrees = 2147483647;
    METAFL(argv[2], (int)strlen(argv[2]));
    VELINI();
    HWFONT();
    set_height(80);
    ANGLE(&degrees);
    message("L", 600, 600);
    degrees = 127;
    ANGLE(&degrees);
    message("L", 1400, 600);
    VELFIN();
  } else if (strcmp(mode, "xwin") == 0) {
    METAFL("XWIN", 4);
    VELINI();
    set_height(80);
    X11FNT("-*-Times-Bold-R-Normal-", "STAN", 23, 4);
    message("HELLO", 300, 600);
    printf("HELLO %d\n", NLMESS("HELLO", 5));
    fflush(stdout);
    VELFIN();
  }
  return 0;
}
