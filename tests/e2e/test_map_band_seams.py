"""Filled bands on map projections rendered from PDF and PostScript as viewers
render them, with smoothed edges: the cells or triangles of one band must be
filled as one area, so that no light seam shows between them along the band
edges; and the countries of one colour must join without seams at their
borders. The bands keep the colours and places of the library's PNG."""
import collections
import os
import subprocess

import harness
from harness import Image, ScratchTest
from test_filled_seams import paper, pdf_scale

RES = 150


def seam_pixels(img, colours):
    """Pixels off the colour by more than 20 in a channel while the pixels
    2 px to either side (across or along) hold one of `colours`: a light
    line through an area of one colour."""
    w, px = img.width, img.pixels
    found = 0
    for y in range(2, img.height - 2):
        row = 3 * y * w
        for i in range(row + 6, row + 3 * w - 6, 3):
            p = px[i:i + 3]
            for j, k in ((i - 6, i + 6), (i - 6 * w, i + 6 * w)):
                a = px[j:j + 3]
                if a != p and a in colours and a == px[k:k + 3] and max(abs(u - v) for u, v in zip(a, p)) > 20:
                    found += 1
                    break
    return found


def area_colours(img, n):
    """The n most frequent colours of the picture but the paper's."""
    c = collections.Counter(img.pixels[i:i + 3] for i in range(0, len(img.pixels), 21))
    return {k for k, _ in c.most_common(n + 1) if k != b"\xff\xff\xff"} if n else set()


class MapBandSeams(ScratchTest):
    def setUp(self):
        super().setUp()
        # The country outlines of SHDMAP, from the source tree.
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")

    def plot(self, fmt, projection, plot):
        ext = {"PDF": "pdf", "PS": "ps", "PNG": "png"}[fmt]
        if os.path.exists(self.path("velumo." + ext)):
            os.remove(self.path("velumo." + ext))
        r = self.run_program("map_band_seams", fmt, projection, plot)
        self.assertNotIn("<<<< Warning", r.stdout)
        page, probes = None, []
        for line in r.stdout.splitlines():
            f = line.split()
            if f and f[0] == "PAGE":
                page = (int(f[1]) - 1, int(f[2]) - 1)
            elif f and f[0] == "PROBE":
                probes.append((float(f[1]), float(f[2])))
        return page, probes

    def rendered(self, fmt):
        """The page of the last plot in fmt, smoothed as viewers show it."""
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-r", str(RES), "-singlefile", self.path("velumo.pdf"), self.path("page")],
                           check=True, timeout=60)
        else:
            subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{RES}",
                            "-dGraphicsAlphaBits=4", "-sPAPERSIZE=a4", "-sOutputFile=" + self.path("page.ppm"),
                            self.path("velumo.ps")], check=True, timeout=60, capture_output=True)
        return Image(self.path("page.ppm"))

    def seams(self, fmt, projection, plot, colours=3):
        self.plot(fmt, projection, plot)
        img = self.rendered(fmt)
        return seam_pixels(img, area_colours(img, colours))

    def test_bands_without_seams(self):
        # Pseudo-cylindrical, conical and azimuthal maps, CONSHD by cells and
        # CONFLL by triangles, and a map on a 3-D plane. Band tips and
        # corners of the map's outline leave a few such pixels; a seam along
        # the band edges left thousands, and cells filled as scan lines on
        # azimuthal maps dozens.
        for projection, plot in (("MOLL", "cell"), ("CONF", "cell"), ("LAMB", "cell"), ("LAMB", "confll"),
                                 ("MOLL", "plane")):
            for fmt in ("PDF", "PS"):
                with self.subTest(projection=projection, plot=plot, fmt=fmt):
                    self.assertLess(self.seams(fmt, projection, plot), 25)

    def test_countries_without_seams(self):
        # Countries without outlines show no more light lines through the
        # land (coasts of narrow bays, straits) than with outlines in their
        # colour, which cover the borders between them.
        for fmt in ("PDF", "PS"):
            outlined = self.seams(fmt, "MOLL", "shdmap", 1)
            self.assertGreater(outlined, 500, fmt)  # the map is there
            bare = self.seams(fmt, "MOLL", "shdmapbare", 1)
            self.assertLess(bare, outlined * 1.1 + 20, fmt)

    def test_bands_keep_the_colours_of_the_png(self):
        # In the middle of cells, away from the band edges, the PDF shows the
        # colour the PNG shows there.
        for projection, plot in (("MOLL", "cell"), ("LAMB", "confll")):
            page, _ = self.plot("PNG", projection, plot)
            with open(self.path("png.ppm"), "wb") as out:
                subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=out, check=True, timeout=60)
            raster = Image(self.path("png.ppm"))
            r = raster.width / (page[0] + 1)
            page, probes = self.plot("PDF", projection, plot)
            vector, s = self.rendered("PDF"), pdf_scale(page, RES)
            inside = [(x, y) for x, y in probes if paper(raster.rgb(x * r, y * r)) != (255, 255, 255)]
            self.assertGreater(len(inside), 100, projection)
            differ = [(x, y) for x, y in inside
                      if max(abs(p - q) for p, q in zip(vector.rgb(x * s, y * s), raster.rgb(x * r, y * r))) > 3]
            self.assertLess(len(differ), len(inside) // 20, f"{projection} {plot}: {differ[:3]}")


if __name__ == "__main__":
    harness.main()
