/* Linked in front of the library into another build of each example: the
 * program runs as written, and the plot it opens as a PDF file is drawn in
 * the format named by VELUMO_FORMAT_SWITCH instead (PS or SVG), into the
 * same file name with that format's extension. Every other plot is drawn as
 * the program asks. So the PostScript and SVG pictures come from the very
 * calls that drew the PDF, without a second copy of the examples. */
#define _GNU_SOURCE
#include <ctype.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

typedef void (*text_routine)(const char*, int);
typedef void (*plain_routine)(void);

static int switched = 0;  /* the plot being opened is the program's PDF */
static char file[512] = "";

static void* next(const char* symbol) {
  void* p = dlsym(RTLD_NEXT, symbol);
  if (p == NULL) {
    fprintf(stderr, "format switch: %s not found\n", symbol);
    exit(99);
  }
  return p;
}

static const char* target(void) {
  const char* t = getenv("VELUMO_FORMAT_SWITCH");
  return t != NULL && *t != '\0' ? t : NULL;
}

void METAFL(const char* s, int n) {
  char asked[8] = "";
  int k = 0;
  for (int i = 0; i < n && k < (int)sizeof asked - 1; ++i)
    if (s[i] != ' ') asked[k++] = (char)toupper((unsigned char)s[i]);
  asked[k] = '\0';
  switched = target() != NULL && strcmp(asked, "PDF") == 0;
  const char* f = switched ? target() : s;
  ((text_routine)next("metafl"))(f, switched ? (int)strlen(f) : n);
}

void SETFIL(const char* s, int n) {
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  snprintf(file, sizeof file, "%.*s", n, s);
  ((text_routine)next("setfil"))(s, n);
}

void VELINI(void) {
  if (switched) {
    char name[600];
    char* dot = strrchr(file, '.');
    int stem = dot != NULL && strchr(dot, '/') == NULL ? (int)(dot - file) : (int)strlen(file);
    const char* ext = strcmp(target(), "SVG") == 0 ? "svg" : "ps";
    snprintf(name, sizeof name, "%.*s.%s", stem, file, ext);
    ((text_routine)next("setfil"))(name, (int)strlen(name));
  }
  ((plain_routine)next("velini"))();
}
