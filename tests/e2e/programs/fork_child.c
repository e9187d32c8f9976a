/* A program that forks while its files are being written, as a program that
 * starts a helper process does: the plot file (a long page of 400,000
 * points; for PDF and PostScript a new page begun), the error file and a
 * binary file all hold bytes not yet written when the child is made. The
 * child exits at once through exit(), which runs the library's static
 * destructors; the parent waits for it and finishes every file.
 *
 *   fork_child DEVICE fork|plain [draw]
 *
 * plain writes the same files without forking. With draw the child first
 * draws a line and ends the plot (the window devices: in the parent's
 * window, whose connection it shares). The parent says "child N" with the
 * child's exit status. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "velumo.h"

enum { kPoints = 400000 };

static void warn(void) { SETPAG("DA4L", 4); /* level 0 only: a warning into the error file */ }

static void bytes(int slot, char first) {
  char block[3000];
  for (int i = 0; i < (int)sizeof block; ++i) block[i] = (char)(first + i % 26);
  int n = (int)sizeof block, nret = 0;
  WRITFL(&slot, block, &n, &nret);
}

static void axes(void) {
  vel_real xa = 0, xe = 1, xor_ = 0, xstp = 0.1, ya = -1.5, ye = 1.5, yor = -1.5, ystp = 0.5;
  GRAF(&xa, &xe, &xor_, &xstp, &ya, &ye, &yor, &ystp);
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* device = argv[1];
  const int forking = strcmp(argv[2], "fork") == 0;
  static vel_real xs[kPoints], ys[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    const double t = (double)i / (kPoints - 1), u = 63.7 * t - (int)(63.7 * t);
    xs[i] = (vel_real)t;
    ys[i] = (vel_real)((1 - 0.6 * t) * (8 * u * (1 - u) - 1));
  }
  METAFL(device, (int)strlen(device));
  ERRDEV("FILE", 4);
  VELINI();
  WINMOD("NONE", 4); /* a window plot ends without waiting for the user */
  int slot = 3, mode = 1, iret = -1;
  OPENFL("data.bin", &slot, &mode, &iret, 8);
  bytes(slot, 'a');
  warn();
  axes();
  int n = kPoints;
  CURVE(xs, ys, &n);
  if (strcmp(device, "PDF") == 0 || strcmp(device, "PS") == 0) NEWPAG();

  if (forking) {
    fflush(stdout); /* the program's own buffers are its own business */
    const pid_t pid = fork();
    if (pid == 0) {
      if (argc > 3 && strcmp(argv[3], "draw") == 0) {
        int x1 = 100, y1 = 100, x2 = 2800, y2 = 2000;
        LINE(&x1, &y1, &x2, &y2);
        VELFIN();
      }
      exit(0);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    printf("child %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }

  bytes(slot, 'A');
  CLOSFL(&slot);
  warn();
  ENDGRF();
  axes();
  n = 1000;
  CURVE(xs, ys, &n);
  VELFIN();
  return 0;
}
