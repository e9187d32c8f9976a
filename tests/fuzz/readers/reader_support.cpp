// The scratch directory of the reader targets.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "readers/reader_target.h"

namespace fuzzreader {

void enterScratchDirectory() {
  char tmpl[] = "/tmp/velumo-fuzz-reader-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir || chdir(dir) != 0) {
    std::perror("scratch directory");
    std::exit(2);
  }
  setenv("VELUMO", dir, 1);
}

}  // namespace fuzzreader
