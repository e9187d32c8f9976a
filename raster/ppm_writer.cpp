// Binary PPM files: the header as text, then the r, g, b triples.
#include <string>

#include "control/fortran_io.h"
#include "raster/image_writers.h"

namespace vel {

int QQPPPM(const char* name, const ImageRequest& r) {
  fio::OutFile f;
  if (!f.open(name, fio::OutFile::Mode::Create)) return kImageFileError;
  ImagePixels pixels;
  if (!pixels.load(r, true)) {
    f.close();
    return kImageNoMemory;
  }
  const std::string head =
      "P6\n" + std::to_string(pixels.width()) + " " + std::to_string(pixels.height()) + "\n255\n";
  f.write(head.data(), head.size());
  f.write(pixels.data(), pixels.rowBytes() * static_cast<size_t>(pixels.height()));
  return f.close() ? kImageOk : kImageFileError;
}

}  // namespace vel
