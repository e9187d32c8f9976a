/* Axis-system settings, label settings, calendar dates and number strings
   through the exported names, before any axis system is drawn. */
#include <stdio.h>

#include "velumo.h"

/* Prints exactly n characters, so buffers filled by the library need no terminating null. */
static void show(const char* what, const char* s, int n) { printf("%s [%.*s]\n", what, n, s); }

int main(void) {
  int d = 1, m = 1, y = 2000, n, nl, a, b, c, ndig;
  int nx = 1200, ny = 900, px = 400, py = 1600;
  vel_real x, data[4] = {3.2f, 7.9f, 5.0f, 4.0f};
  char buf[40], cx[8], cy[8], cz[8];

  BASDAT(&d, &m, &y); /* level 0 is enough for dates */
  d = 29, m = 2;
  /* 29 February is a valid date here because 2000 is a leap year. */
  printf("incdat %d\n", INCDAT(&d, &m, &y));
  n = -1;
  /* A negative day number is turned back into d, m and y, overwriting the date above; NWKDAY then
     reads that result. */
  TRFDAT(&n, &d, &m, &y);
  printf("trfdat %d.%d.%d nwkday %d\n", d, m, y, NWKDAY(&d, &m, &y));

  METAFL("POST", 4);
  VELINI();
  AXSLEN(&nx, &ny);
  AXSPOS(&px, &py);
  GETLEN(&a, &b, &c);
  printf("getlen %d %d %d\n", a, b, c);
  GETPOS(&a, &b);
  printf("getpos %d %d\n", a, b);
  n = 4;
  SETSCL(data, &n, "X", 1);
  /* Repeats the call with a zero count to check how an empty data set is handled. */
  n = 0;
  SETSCL(data, &n, "X", 1);
  LABELS("SECO", "X", 4, 1);
  LABELS("DATE", "Y", 4, 1);
  GETLAB(cx, cy, cz, 8, 8, 8);
  show("getlab x", cx, 8);
  show("getlab y", cy, 8);
  show("getlab z", cz, 8);
  ndig = 100;
  LABDIG(&ndig, "Z", 1);
  /* 100 and then 101 test the edge of the range LABDIG accepts; GETDIG reads back whichever
     setting was kept. */
  ndig = 101;
  LABDIG(&ndig, "Z", 1);
  GETDIG(&a, &b, &c);
  printf("getdig %d %d %d\n", a, b, c);
  CENTER();
  GETAXC(&a);
  printf("getaxc %d\n", a);

  x = 2.5f;
  ndig = 0;
  FCHA(&x, &ndig, &nl, buf, (int)sizeof buf);
  /* Only nl characters are shown, since that count is the length FCHA reports. */
  show("fcha", buf, nl);
  x = -1234.5f;
  ndig = 1;
  FLEN(&x, &ndig, &nl);
  printf("flen %d\n", nl);
  n = -42;
  INTCHA(&n, &nl, buf, 10);
  /* Prints all 10 characters regardless of nl, so any padding around "-42" shows. */
  show("intcha", buf, 10);
  NUMODE("COMM", "POIN", "PLUS", "NOEQ", 4, 4, 4, 4);
  NUMFMT("WHAT", 4);
  VELFIN();
  return 0;
}
