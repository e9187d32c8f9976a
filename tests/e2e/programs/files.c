/* Binary files, file inclusion, PDF bookmarks and the memory buffer, and the
 * printer helpers, through the public routines.
 *
 *   files binary                 byte files: transfers and positions
 *   files write FORMAT NAME      a picture on GKSM or CGM into NAME
 *   files include NAME [box]     NAME included into a PostScript page
 *   files replay NAME OUT        NAME included into the PNG file OUT
 *   files self FORMAT NAME INC   a picture on FORMAT into NAME that includes
 *                                INC, a name of its own open file, midway
 *                                (nothing for "-")
 *   files slot NAME              a picture that includes NAME while a byte
 *                                file of that name is open for writing
 *   files bookmarks              a PDF with bookmarks over three pages
 *   files title                  a bookmark title with parentheses, then
 *                                a PostScript plot with one and next.pdf
 *   files buffer                 a PDF in memory, copied into copy.pdf
 *   files symfil NAME DEV STAT   a PostScript plot to NAME, then SYMFIL
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "velumo.h"

static void segment(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

static void picture(void) {
  int red = 0;
  vel_real one = 1, zero = 0;
  segment(300, 300, 2600, 300);
  SETRGB(&one, &zero, &zero);
  segment(300, 1800, 2600, 1800);
  red = 1;
  SETCLR(&red);
  segment(300, 300, 300, 1800);
}

static void binary(void) {
  int iret = -9, n = -9, slot = 7, mode = 1, pos = -9;
  char buf[100];
  memset(buf, 'x', 40);
  OPENFL("data.bin", &slot, &mode, &iret, 8);
  n = 40;
  WRITFL(&slot, buf, &n, &iret);
  printf("written %d\n", iret);
  CLOSFL(&slot);
  mode = 0;
  OPENFL("data.bin", &slot, &mode, &iret, 8);
  OPENFL("data.bin", &slot, &mode, &iret, 8);
  printf("second open %d\n", iret);
  n = 100;
  READFL(&slot, buf, &n, &iret);
  printf("read %d", iret);
  READFL(&slot, buf, &n, &iret);
  printf(" then %d\n", iret);
  pos = 10;
  POSIFL(&slot, &pos, &iret);
  pos = 5;
  SKIPFL(&slot, &pos, &iret);
  TELLFL(&slot, &pos);
  printf("position %d\n", pos);
  CLOSFL(&slot);
  CLOSFL(&slot);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "binary";
  if (strcmp(mode, "binary") == 0) {
    binary();
  } else if (strcmp(mode, "write") == 0 && argc > 3) {
    METAFL(argv[2], (int)strlen(argv[2]));
    SETFIL(argv[3], (int)strlen(argv[3]));
    VELINI();
    picture();
    VELFIN();
  } else if (strcmp(mode, "include") == 0 && argc > 2) {
    METAFL("PS", 2);
    VELINI();
    if (argc > 3) {
      int nx = 1000, ny = 500, nw = 1000, nh = 1000;
      FILBOX(&nx, &ny, &nw, &nh);
    }
    INCFIL(argv[2], (int)strlen(argv[2]));
    VELFIN();
  } else if (strcmp(mode, "replay") == 0 && argc > 3) {
    METAFL("PNG", 3);
    SETFIL(argv[3], (int)strlen(argv[3]));
    VELINI();
    INCFIL(argv[2], (int)strlen(argv[2]));
    VELFIN();
  } else if (strcmp(mode, "self") == 0 && argc > 4) {
    /* A replay that wrote into the file it reads would never end: the
       watchdog stops the program before it fills the disk. */
    int fifty = 50;
    alarm(5);
    METAFL(argv[2], (int)strlen(argv[2]));
    SETFIL(argv[3], (int)strlen(argv[3]));
    VELINI();
    PAGFLL(&fifty);
    picture();
    if (strcmp(argv[4], "-") != 0) INCFIL(argv[4], (int)strlen(argv[4]));
    segment(300, 1000, 2600, 1000);
    VELFIN();
  } else if (strcmp(mode, "slot") == 0 && argc > 2) {
    int slot = 3, write = 1, iret = -9, n = 0;
    char line[81];
    alarm(5);
    OPENFL(argv[2], &slot, &write, &iret, (int)strlen(argv[2]));
    snprintf(line, sizeof line, "%10.1f%10.1f", 29.7, 21.0);
    n = (int)strlen(line);
    WRITFL(&slot, line, &n, &iret);
    METAFL("PS", 2);
    VELINI();
    INCFIL(argv[2], (int)strlen(argv[2]));
    VELFIN();
    CLOSFL(&slot);
  } else if (strcmp(mode, "bookmarks") == 0) {
    METAFL("PDF", 3);
    VELINI();
    PDFMRK("SECT first", "SECT", 10, 4);
    PDFMRK("A", "CHAP", 1, 4);
    PDFMRK("a1", "SECT", 2, 4);
    NEWPAG();
    PDFMRK("a2", "SECT", 2, 4);
    PDFMRK("B", "CHAP", 1, 4);
    NEWPAG();
    PDFMRK("b1", "SECT", 2, 4);
    VELFIN();
  } else if (strcmp(mode, "title") == 0) {
    METAFL("PDF", 3);
    VELINI();
    PDFMRK("a(b)\\c", "chap", 6, 4);
    VELFIN();
    /* Bookmarks of a PostScript plot do not reach the next PDF document. */
    METAFL("PS", 2);
    VELINI();
    PDFMRK("PostScript", "CHAP", 10, 4);
    VELFIN();
    METAFL("PDF", 3);
    SETFIL("next.pdf", 8);
    VELINI();
    VELFIN();
  } else if (strcmp(mode, "buffer") == 0) {
    int zero = 0, size = -9, small, got = -9;
    char* buf;
    METAFL("PDF", 3);
    PDFMOD("ON", "BUFF", 2, 4);
    VELINI();
    picture();
    VELFIN();
    PDFBUF(NULL, &zero, &size);
    buf = malloc((size_t)size);
    small = size - 1;
    PDFBUF(buf, &small, &got);
    printf("size %d short %d\n", size, got);
    PDFBUF(buf, &size, &got);
    printf("copied %d\n", got);
    FILE* f = fopen("copy.pdf", "wb");
    fwrite(buf, 1, (size_t)got, f);
    fclose(f);
    PDFBUF(buf, &size, &got);
    printf("again %d\n", got);
    free(buf);
  } else if (strcmp(mode, "symfil") == 0 && argc > 4) {
    METAFL("POST", 4);
    SETFIL(argv[2], (int)strlen(argv[2]));
    VELINI();
    picture();
    VELFIN();
    SYMFIL(argv[3], argv[4], (int)strlen(argv[3]), (int)strlen(argv[4]));
    SYMFIL(argv[3], argv[4], (int)strlen(argv[3]), (int)strlen(argv[4]));
  }
  return 0;
}
