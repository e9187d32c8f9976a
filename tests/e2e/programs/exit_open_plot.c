/* A program that ends while its plot is open, without VELFIN: the library
 * ends the plot file when the process exits.
 *
 *   exit_open_plot DEVICE HOW [POINTS [PAGES]]
 *
 * draws PAGES pages (default 1) with a curve of POINTS points each
 * (default 400,000) and a warning into the error file, then by HOW:
 * velfin ends the plot itself (the file to compare with), return returns
 * from main, exit calls exit(0), quick calls quick_exit(0), fork makes a
 * child that exits at once (the parent says "child N" with its status and
 * then returns from main), _exit ends without any exit handler; break gives
 * its warning only after the pages under the file mode BREAK, so that an
 * existing error file stops the program there. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "velumo.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* device = argv[1];
  const char* how = argv[2];
  const int points = argc > 3 ? atoi(argv[3]) : 400000;
  const int pages = argc > 4 ? atoi(argv[4]) : 1;
  if (points < 2 || pages < 1) return 2;
  vel_real* xs = malloc(sizeof(vel_real) * (size_t)points);
  vel_real* ys = malloc(sizeof(vel_real) * (size_t)points);
  if (!xs || !ys) return 3;
  for (int i = 0; i < points; ++i) {
    const double t = (double)i / (points - 1), u = 63.7 * t - (int)(63.7 * t);
    xs[i] = (vel_real)t;
    ys[i] = (vel_real)((1 - 0.6 * t) * (8 * u * (1 - u) - 1));
  }
  const int stop = strcmp(how, "break") == 0;
  METAFL(device, (int)strlen(device));
  ERRDEV("FILE", 4);
  if (stop) FILMOD("BREAK", 5);
  VELINI();
  WINMOD("NONE", 4);
  if (!stop) SETPAG("DA4L", 4); /* level 0 only: a warning into the error file */
  for (int p = 0; p < pages; ++p) {
    if (p > 0) NEWPAG();
    vel_real xa = 0, xe = 1, xor_ = 0, xstp = 0.1, ya = -1.5, ye = 1.5, yor = -1.5, ystp = 0.5;
    GRAF(&xa, &xe, &xor_, &xstp, &ya, &ye, &yor, &ystp);
    int n = points;
    CURVE(xs, ys, &n);
    ENDGRF();
  }
  free(xs);
  free(ys);
  if (stop) SETPAG("DA4L", 4);

  if (strcmp(how, "velfin") == 0) {
    VELFIN();
  } else if (strcmp(how, "exit") == 0) {
    exit(0);
  } else if (strcmp(how, "quick") == 0) {
    quick_exit(0);
  } else if (strcmp(how, "_exit") == 0) {
    _exit(0);
  } else if (strcmp(how, "fork") == 0) {
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) exit(0);
    int status = -1;
    waitpid(pid, &status, 0);
    printf("child %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return 0;
}
