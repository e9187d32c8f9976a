/* Loaded into every end-to-end test program (LD_PRELOAD, see harness.py): at
 * exit, a program that has one of the libraries loaded writes to standard
 * error the floating-point exceptions that are raised, the ones gfortran's
 * STOP reports (invalid, division by zero, overflow, underflow, denormal), so
 * that C programs and Fortran programs that end without STOP are held to
 * what a Fortran program that ends with STOP shows its user. */
#define _GNU_SOURCE
#include <fenv.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int library_found(struct dl_phdr_info *info, size_t size, void *data) {
  (void)size;
  (void)data;
  const char *slash = strrchr(info->dlpi_name, '/');
  return strncmp(slash ? slash + 1 : info->dlpi_name, "libvela", 7) == 0;
}

static unsigned raised(void) {
  unsigned flags = 0;
#if defined(__x86_64__) || defined(__i386__)
  /* Both units, as gfortran reads them: fetestexcept leaves out denormal. */
  unsigned short x87 = 0;
  unsigned sse = 0;
  __asm__ volatile("fnstsw %0" : "=m"(x87));
  __asm__ volatile("stmxcsr %0" : "=m"(sse));
  const unsigned bits = (x87 | sse) & 0x3f;
  if (bits & 0x01) flags |= 1;
  if (bits & 0x04) flags |= 2;
  if (bits & 0x08) flags |= 4;
  if (bits & 0x10) flags |= 8;
  if (bits & 0x02) flags |= 16;
#else
  const int bits = fetestexcept(FE_ALL_EXCEPT);
  if (bits & FE_INVALID) flags |= 1;
  if (bits & FE_DIVBYZERO) flags |= 2;
  if (bits & FE_OVERFLOW) flags |= 4;
  if (bits & FE_UNDERFLOW) flags |= 8;
#endif
  return flags;
}

static void report(void) {
  const unsigned flags = raised();
  if (flags == 0 || !dl_iterate_phdr(library_found, NULL)) return;
  static const char *const names[] = {" IEEE_INVALID_FLAG", " IEEE_DIVIDE_BY_ZERO", " IEEE_OVERFLOW_FLAG",
                                      " IEEE_UNDERFLOW_FLAG", " IEEE_DENORMAL"};
  char line[200] = "Floating-point exceptions raised at exit:";
  for (int k = 0; k < 5; ++k)
    if (flags & (1u << k)) strcat(line, names[k]);
  strcat(line, "\n");
  ssize_t written = write(STDERR_FILENO, line, strlen(line));
  (void)written;
}

/* A destructor runs after every exit handler, the library's own (which may
 * still end an open plot) among them. */
__attribute__((destructor)) static void watch(void) { report(); }
