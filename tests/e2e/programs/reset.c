/* RESET through the exported names: every keyword of both builds, and a few
 * groups seen through their getters. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

/* Four-letter keywords split by single spaces, which the stepping in resetAll depends on; the
   extra space after ALL is taken up by the five-character step over it. */
static const char* const kAllBuilds =
    "ALL  ORIG AXSP AXSL AX3L NAME TICK DIGI INTA LABE NOLI SETG TICL LABD NAMD LABP LABT LABJ RVYN MIXA SETR COLR "
    "SCAL LFTT VKYT IMGC MYLA NOCH HEIG KZLC KZLS KZLA NOFI COLK RGTL TITL HNAM SETB SETC COLO UNIT VKXB VKYB WIDB "
    "NOBA CENT TIMO ANGL AXEN TICP GRAC FRAM LINS CHNC HTIT IANG BASA MXAL SMXA EXPZ SETS POLC BARW SHDP NOAR CHAB "
    "SETE SETM NEWM THKC BARP BARG BARD BART NOGR PIEE PIEL PIEV CHNP LINC CLRC PATC NOHI SURV SHLS AXIS PROJ MAPP "
    "MAPR MAPM MAPS NOCL CLPM CLPB CLPW VIEW CHAW CHAS NUMO SHDC MDFM CHAA FIXS SYMR AUTR SURS SURC ZSCA LEGC MIXL "
    "FLAB AXCL NUMF SHIE FRME CIRC SPLM EUSH MIXC CONC CONM CONG NOBG NEGL LOGT LABC FILB FILC WIND WINS WINM GAPC";
static const char* const kFortran77 =
    "VFOC PHYS AX2L XNAM YNAM ZNAM XTIC YTIC ZTIC XDEZ YDEZ ZDEZ XNON YNON ZNON XNOA YNOA ZNOA TIC1 TIC2 NUMS NAMS "
    "NUMX NUMY NUMZ NAMX NAMY NAMZ XLGC YLGC ZLGC XLOG YLOG ZLOG XLGN XLGL YLGN YLGL ZLGN ZLGL MYXL MYYL MYZL XAXT "
    "YAXT ZAXT HEAD TIML XAXE YAXE ZAXE XREV YREV ZREV AX2G CENB BASB CLUS PIEP PIED PIEJ BLSU VOLM NOPM MAPL CONA "
    "COND CONL VUAB";

/* Resets with each keyword of the list (ALL skipped); returns the count. */
static int resetAll(const char* list) {
  int n = 0;
  /* Steps five characters past a keyword and its following space, but four at the last one, where
     p[4] is the terminator; "ALL  ORIG" thus lands on ORIG. */
  for (const char* p = list; *p; p += p[4] ? 5 : 4) {
    /* The length of 4 makes RESET read one keyword straight out of the list, with no copy or
       terminator; ALL is left out of the resets but still counted. */
    if (strncmp(p, "ALL ", 4) != 0) RESET((char*)p, 4);
    ++n;
  }
  return n;
}

int main(void) {
  int nx, ny, nz, first, last;
  RESET("ORIG", 4); /* level 0: warns and acts */
  METAFL("POST", 4);
  SETFIL("reset.ps", 8);
  VELINI();
  printf("all builds %d\n", resetAll(kAllBuilds));
  printf("fortran-77 %d\n", resetAll(kFortran77));

  /* Each group below is set, reset and then read back through its getter, so the printed values
     show what the reset did. */
  nx = 3;
  LABDIG(&nx, "XYZ", 3);
  /* A lower-case Fortran-77 keyword, passed after the digits were set for all three axes. */
  RESET("xdez", 4);
  GETDIG(&nx, &ny, &nz);
  printf("digits %d %d %d\n", nx, ny, nz);

  nx = 50;
  ny = 60;
  ORIGIN(&nx, &ny);
  RESET("origin", 6);
  GETOR(&nx, &ny);
  printf("origin %d %d\n", nx, ny);

  SETVLT("SMAL", 4);
  first = 3;
  last = 5;
  COLRAN(&first, &last);
  RESET("COLR", 4);
  GETRAN(&first, &last);
  printf("range %d %d\n", first, last);

  /* A keyword found in neither list, just before the plot ends. */
  RESET("zzzz", 4);
  VELFIN();
  return 0;
}
